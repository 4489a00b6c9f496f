// The pattern window's files: the pattern file opened and saved, a measuring machine's CSV
// imported through the mapping dialog, the results exported, and the report saved and printed.

#include "forms/PatternWindow.h"

#include "core/regtypes.h"
#include "forms/CsvMappingDialog.h"
#include "forms/HoleTableModel.h"
#include "forms/PatternPlot.h"
#include "forms/PatternReport.h"
#include "forms/ReportFile.h"
#include "tolerance/PatternFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Vornik Pattern");

} // namespace

void PatternWindow::setModified(bool modified)
{
    setWindowModified(modified);
    updateTitle();
}

void PatternWindow::updateTitle()
{
    setWindowTitle(m_fileName.isEmpty() ? Title + QStringLiteral("[*]")
                                        : Title + QStringLiteral(" - ") + QFileInfo(m_fileName).fileName()
                                              + QStringLiteral("[*]"));
}

bool PatternWindow::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool PatternWindow::mayDiscard()
{
    if (!isModified() || (m_model->rowCount() == 0 && m_model->pattern().partName.isEmpty()))
        return true;
    QMessageBox box(QMessageBox::Warning, Title,
                    QStringLiteral("The pattern has changes that are not saved. Discard them?"),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("DiscardChangesBox"));
    QPushButton *discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("DiscardButton"));
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    runDialog(&box);
    return box.clickedButton() == discard;
}

int PatternWindow::askReplaceOrAdd(int imported)
{
    QMessageBox box(QMessageBox::Question, Title,
                    QStringLiteral("The table holds %1 holes. Replace them with the %2 imported, or add "
                                   "these after them?")
                        .arg(m_model->rowCount())
                        .arg(imported),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("ReplaceOrAddBox"));
    QPushButton *replace = box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
    replace->setObjectName(QStringLiteral("ReplaceButton"));
    QPushButton *add = box.addButton(QStringLiteral("Add"), QMessageBox::AcceptRole);
    add->setObjectName(QStringLiteral("AddButton"));
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(replace);
    runDialog(&box);
    return box.clickedButton() == replace ? 0 : box.clickedButton() == add ? 1 : -1;
}

QString PatternWindow::suggestedName(const QString &suffix) const
{
    const QString base = m_fileName.isEmpty()
                             ? (m_model->pattern().partName.trimmed().isEmpty() ? QStringLiteral("pattern")
                                                                                : m_model->pattern().partName.trimmed())
                             : QFileInfo(m_fileName).completeBaseName();
    return base + suffix;
}

QString PatternWindow::chooseFile(const QString &title, const char *objectName, bool save,
                                  const QStringList &filters, const QString &suffix, const QString &suggested)
{
    QFileDialog dialog(this, title);
    dialog.setObjectName(QLatin1String(objectName));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    dialog.setDirectory(m_fileName.isEmpty() ? DataFolder : QFileInfo(m_fileName).absolutePath());
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    if (!runDialog(&dialog) || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool PatternWindow::openFile(const QString &fileName)
{
    m_error.clear();
    QByteArray text;
    QString reason;
    if (!ReadTextFile(fileName, text, reason))
        return fail(QStringLiteral("Unable to read %1: %2").arg(fileName, reason));
    if (!IsPatternText(std::string_view(text.constData(), std::size_t(text.size()))))
        return importCsv(fileName);
    Pattern pattern;
    pattern.holes = HoleTable(m_model->decimalComma());
    QString error;
    if (!OpenPattern(fileName, pattern, error))
        return fail(error);
    m_model->setPattern(std::move(pattern));
    m_fileName = fileName;
    showSettings();
    setModified(false);
    return true;
}

bool PatternWindow::importCsv(const QString &fileName)
{
    m_error.clear();
    QByteArray text;
    QString reason;
    if (!ReadTextFile(fileName, text, reason))
        return fail(QStringLiteral("Unable to read %1: %2").arg(fileName, reason));
    CsvMappingDialog dialog(fileName, text, m_model->decimalComma(), this);
    runDialog(&dialog);
    if (!dialog.imported())
        return false;
    const int choice = m_model->rowCount() > 0 ? askReplaceOrAdd(int(dialog.holes().size())) : 0;
    if (choice < 0)
        return false;
    if (choice == 1) {
        m_model->appendHoles(dialog.holes());
    } else {
        Pattern pattern;
        pattern.partName = m_model->pattern().partName;
        pattern.settings = m_model->settings();
        pattern.holes = dialog.takeHoles();
        m_model->setPattern(std::move(pattern));
    }
    setModified(true);
    return true;
}

bool PatternWindow::savePattern(const QString &fileName)
{
    QString error;
    if (!SavePattern(m_model->pattern(), fileName, error))
        return fail(error);
    m_error.clear();
    m_fileName = fileName;
    setModified(false);
    return true;
}

bool PatternWindow::exportResults(const QString &fileName)
{
    QString error;
    if (!ExportResults(m_model->pattern(), fileName, error))
        return fail(error);
    m_error.clear();
    return true;
}

PatternReport PatternWindow::report() const
{
    PatternReport report;
    report.model = m_model;
    report.time = QDateTime::currentDateTime();
    report.magnification = Plot->magnification();
    return report;
}

bool PatternWindow::saveReport(const QString &fileName)
{
    const PatternReport pages = report();
    const PaintPages paint = [&pages](QPainter &painter, QPagedPaintDevice &device, const QRectF &page,
                                      double dotsPerMm) {
        return PaintPatternReport(painter, device, page, dotsPerMm, pages);
    };
    if (!SaveReportPdf(fileName, QStringLiteral("Vornik pattern report"), QPageLayout::Landscape,
                       QMarginsF(12, 12, 12, 12), paint, m_error))
        return false;
    m_error.clear();
    return true;
}

void PatternWindow::OpenButtonClick()
{
    if (!mayDiscard())
        return;
    const QString name = chooseFile(QStringLiteral("Open Pattern"), "OpenPatternDialog", false,
                                    {QStringLiteral("Patterns and CSV files (*.csv *.txt *.tsv)"),
                                     QStringLiteral("All Files (*)")},
                                    QString(), QString());
    if (!name.isEmpty() && !openFile(name) && !m_error.isEmpty())
        showError(m_error);
}

void PatternWindow::ImportButtonClick()
{
    const QString name = chooseFile(QStringLiteral("Import CSV"), "ImportDialog", false,
                                    {QStringLiteral("CSV and text files (*.csv *.txt *.tsv)"),
                                     QStringLiteral("All Files (*)")},
                                    QString(), QString());
    if (!name.isEmpty() && !importCsv(name) && !m_error.isEmpty())
        showError(m_error);
}

void PatternWindow::SaveButtonClick()
{
    const QString name = chooseFile(QStringLiteral("Save Pattern"), "SavePatternDialog", true,
                                    {QStringLiteral("Pattern files (*.csv)"), QStringLiteral("All Files (*)")},
                                    QStringLiteral("csv"), suggestedName(QStringLiteral(".csv")));
    if (!name.isEmpty() && !savePattern(name))
        showError(m_error);
}

void PatternWindow::ExportButtonClick()
{
    const QString name = chooseFile(QStringLiteral("Export Results"), "ExportDialog", true,
                                    {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All Files (*)")},
                                    QStringLiteral("csv"), suggestedName(QStringLiteral("-results.csv")));
    if (!name.isEmpty() && !exportResults(name))
        showError(m_error);
}

void PatternWindow::SaveReportButtonClick()
{
    const QString name = chooseFile(QStringLiteral("Save Report"), "SaveReportDialog", true,
                                    {QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All Files (*)")},
                                    QStringLiteral("pdf"), suggestedName(QStringLiteral(".pdf")));
    if (!name.isEmpty() && !saveReport(name))
        showError(m_error);
}

void PatternWindow::PrintReportButtonClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintReportDialog"));
    if (!runDialog(&dialog))
        return;
    const PatternReport pages = report();
    const PaintPages paint = [&pages](QPainter &painter, QPagedPaintDevice &device, const QRectF &page,
                                      double dotsPerMm) {
        return PaintPatternReport(painter, device, page, dotsPerMm, pages);
    };
    if (!PrintReportPages(printer, paint, m_error))
        showError(m_error);
}

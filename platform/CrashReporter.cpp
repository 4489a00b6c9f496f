#include "CrashReporter.h"

#include "regtypes.h"
#include "vornik_config.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QSysInfo>
#include <QThread>
#include <QVBoxLayout>

#include <exception>
#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace {

QString TypeName(const std::type_info *type)
{
    if (!type)
        return QStringLiteral("unknown type");
#if defined(__GNUC__)
    int status = 0;
    char *readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    if (status == 0 && readable) {
        const QString name = QString::fromUtf8(readable);
        std::free(readable);
        return name;
    }
    std::free(readable);
#endif
    return QString::fromUtf8(type->name());
}

QString EventTypeName(QEvent::Type type)
{
    const char *key = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    const QString number = QString::number(int(type));
    return key ? QStringLiteral("%1 (%2)").arg(QLatin1String(key), number) : number;
}

ErrorReport MakeReport(QString type, QString message, const std::type_info *receiverType,
                       const QString &receiverName, QEvent::Type eventType)
{
    ErrorReport report;
    report.exceptionType = std::move(type);
    report.message = std::move(message);
    report.receiverClass = receiverType ? TypeName(receiverType) : QStringLiteral("(none)");
    report.receiverName = receiverName;
    report.eventType = EventTypeName(eventType);
    report.time = QDateTime::currentDateTime();
    return report;
}

} // namespace

QString ErrorReport::details() const
{
    const QString receiver = receiverName.isEmpty()
                                 ? receiverClass
                                 : QStringLiteral("%1 \"%2\"").arg(receiverClass, receiverName);
    QStringList lines;
    lines << QStringLiteral("Program:   %1 %2")
                 .arg(ProductTitle, QLatin1String(VORNIK_VERSION_TEXT))
          << QStringLiteral("Qt:        %1 (built with %2)")
                 .arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR))
          << QStringLiteral("System:    %1").arg(QSysInfo::prettyProductName())
          << QStringLiteral("Time:      %1").arg(time.toString(Qt::ISODateWithMs))
          << QStringLiteral("Exception: %1").arg(exceptionType)
          << QStringLiteral("Message:   %1").arg(message)
          << QStringLiteral("Receiver:  %1").arg(receiver)
          << QStringLiteral("Event:     %1").arg(eventType);
    return lines.join(QLatin1Char('\n'));
}

VornikApplication::VornikApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool VornikApplication::notify(QObject *receiver, QEvent *event)
{
    // Taken before the dispatch: the handler may have changed or destroyed the receiver by
    // the time an exception arrives here.
    const std::type_info *receiverType = receiver ? &typeid(*receiver) : nullptr;
    const QString receiverName = receiver ? receiver->objectName() : QString();
    const QEvent::Type eventType = event ? event->type() : QEvent::None;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportError(MakeReport(TypeName(&typeid(e)), QString::fromUtf8(e.what()), receiverType,
                               receiverName, eventType));
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind &) {
        // A thread being cancelled unwinds through here and must go on doing so.
        throw;
#endif
    } catch (...) {
#if defined(__GNUC__)
        const std::type_info *type = abi::__cxa_current_exception_type();
#else
        const std::type_info *type = nullptr;
#endif
        reportError(MakeReport(TypeName(type),
                               QStringLiteral("An exception of type %1 was thrown; it carries "
                                              "no message.")
                                   .arg(TypeName(type)),
                               receiverType, receiverName, eventType));
    }
    return false;
}

void VornikApplication::reportError(const ErrorReport &report)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, report] { deliver(report); },
                                  Qt::QueuedConnection);
        return;
    }
    deliver(report);
}

void VornikApplication::deliver(const ErrorReport &report)
{
    if (m_hook) {
        m_hook(report);
        return;
    }
    if (m_openDialog) {
        m_openDialog->addReport(report);
        return;
    }
    auto *dialog = new ErrorReportDialog(report);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_openDialog = dialog;
    dialog->exec();
}

ErrorReportDialog::ErrorReportDialog(const ErrorReport &report, QWidget *parent)
    : QDialog(parent), m_message(new QLabel(this)), m_details(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("ErrorReportDialog"));
    setWindowTitle(QStringLiteral("%1 - Error").arg(ProductTitle));
    setWindowModality(Qt::ApplicationModal);

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto *headline = new QLabel(QStringLiteral("An error occurred and the action was stopped."),
                                this);
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    headline->setWordWrap(true);

    m_message->setObjectName(QStringLiteral("message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_firstMessage = report.message;
    m_message->setText(m_firstMessage);

    m_details->setObjectName(QStringLiteral("details"));
    m_details->setReadOnly(true);
    m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_details->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_details->setPlainText(report.details());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *copy = buttons->addButton(QStringLiteral("&Copy to Clipboard"),
                                           QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyButton"));
    QPushButton *save = buttons->addButton(QStringLiteral("&Save..."),
                                           QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("saveButton"));
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(copy, &QPushButton::clicked, this, &ErrorReportDialog::copyDetails);
    connect(save, &QPushButton::clicked, this, &ErrorReportDialog::saveDetailsAs);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *text = new QVBoxLayout;
    text->addWidget(headline);
    text->addWidget(m_message);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("The program goes on running. These details "
                                                "can be copied or saved for a report:"),
                                 this));
    layout->addWidget(m_details, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

void ErrorReportDialog::addReport(const ErrorReport &report)
{
    ++m_reports;
    m_message->setText(QStringLiteral("%1\n\nFurther errors followed: %2. See the details.")
                           .arg(m_firstMessage)
                           .arg(m_reports - 1));
    m_details->appendPlainText(QStringLiteral("\n") + report.details());
}

QString ErrorReportDialog::detailsText() const
{
    return m_details->toPlainText();
}

void ErrorReportDialog::copyDetails()
{
    QGuiApplication::clipboard()->setText(detailsText());
}

bool ErrorReportDialog::saveDetails(const QString &fileName, QString *errorText)
{
    QSaveFile file(fileName);
    const QByteArray text = detailsText().toUtf8() + '\n';
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Text)
                       && file.write(text) == text.size() && file.commit();
    if (!saved && errorText)
        *errorText = file.errorString();
    return saved;
}

void ErrorReportDialog::saveDetailsAs()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Error Report"),
        QDir::home().filePath(QStringLiteral("vornik-error-report.txt")),
        QStringLiteral("Text files (*.txt);;All files (*)"));
    if (fileName.isEmpty())
        return;
    QString why;
    if (!saveDetails(fileName, &why))
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The error report could not be saved to \"%1\":\n%2")
                                 .arg(QDir::toNativeSeparators(fileName), why));
}

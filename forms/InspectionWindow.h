#pragma once

// The inspection window: the main window's feature judged as an inspector signs it. It follows
// every calculation of the main window and shows the tolerance zone drawn, the size verdict, the
// position against the tolerance the bonus enlarges, and ACCEPT or REJECT. Its choices, hole or
// pin and the material condition (MMC, LMC or RFS), and the part and feature names belong to the
// main window's inputs, which keep and save them; MMC is the main window's MMC check box. The
// report comes as a PDF page, on a printer, or as rows on the clipboard.

#include "forms/DialogSeam.h"

#include <QWidget>

#include <functional>

class CornerButton;
class LookLabel;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class ScaledLayout;
class TMainForm;
class ZonePlot;
struct InspectionReport;

class InspectionWindow : public QWidget, public DialogSeam
{
    Q_OBJECT

public:
    explicit InspectionWindow(TMainForm *mainForm);

    // Reads the main window's last calculation and choices and shows them.
    void refresh();
    // The report of what the window shows now.
    InspectionReport report() const;

    void CopyButtonClick();
    void SaveReportButtonClick();
    void PrintReportButtonClick();
    // Writes the report as a one-page PDF; false with errorString() when it cannot be written.
    bool saveReport(const QString &fileName);
    QString errorString() const { return m_error; }

    ScaledLayout *ScaledLayout1 = nullptr;
    ZonePlot *Plot = nullptr;
    QRadioButton *FeatureHole = nullptr;
    QRadioButton *FeaturePin = nullptr;
    QRadioButton *ModifierMMC = nullptr;
    QRadioButton *ModifierLMC = nullptr;
    QRadioButton *ModifierRFS = nullptr;
    LookLabel *SizeLabel = nullptr;
    LookLabel *PositionLabel = nullptr;
    LookLabel *BonusUsedLabel = nullptr;
    LookLabel *AllowedLabel = nullptr;
    LookLabel *MarginLabel = nullptr;
    LookLabel *ShareLabel = nullptr;
    LookLabel *VerdictLabel = nullptr;
    QLineEdit *PartName = nullptr;
    QLineEdit *FeatureName = nullptr;
    CornerButton *CopyButton = nullptr;
    CornerButton *SaveReportButton = nullptr;
    CornerButton *PrintReportButton = nullptr;
    CornerButton *CloseButton = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();

    TMainForm *m_main;
    QButtonGroup *m_features = nullptr;
    QButtonGroup *m_modifiers = nullptr;
    QString m_error;
};

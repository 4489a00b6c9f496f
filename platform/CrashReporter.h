#pragma once

// The program's reporter of unhandled errors. An exception that escapes an event handler is
// caught where the application dispatches the event and shown in a dialog with its message
// and the details of where it happened, which the user can copy or save; the program then
// goes on with the next event.

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <functional>

class ErrorReportDialog;
class QLabel;
class QPlainTextEdit;

struct ErrorReport
{
    QString exceptionType;
    QString message;
    QString receiverClass;
    QString receiverName;
    QString eventType;
    QDateTime time;

    // The report as plain text, with the program's name and version, the Qt version and the
    // system it runs on.
    QString details() const;
};

class VornikApplication : public QApplication
{
    Q_OBJECT

public:
    VornikApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Receives the reports instead of the dialog while it is set.
    using ReportHook = std::function<void(const ErrorReport &report)>;
    void setReportHook(ReportHook hook) { m_hook = std::move(hook); }

    // Hands a report to the hook or shows it; a report made in another thread is passed to the
    // application's thread first. While the dialog is open, further reports join it.
    void reportError(const ErrorReport &report);

private:
    void deliver(const ErrorReport &report);

    ReportHook m_hook;
    QPointer<ErrorReportDialog> m_openDialog;
};

class ErrorReportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ErrorReportDialog(const ErrorReport &report, QWidget *parent = nullptr);

    void addReport(const ErrorReport &report);
    QString detailsText() const;

    void copyDetails();
    // Writes the details to a file as a whole or not at all; on failure errorText says why.
    bool saveDetails(const QString &fileName, QString *errorText = nullptr);

private:
    void saveDetailsAs();

    QLabel *m_message;
    QPlainTextEdit *m_details;
    QString m_firstMessage;
    int m_reports = 1;
};

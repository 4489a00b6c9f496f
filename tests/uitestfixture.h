#pragma once

// What the window tests share: the three windows made as the program makes them, and a guard
// that fails a test when a modal dialog shows up that the test did not expect (instead of
// hanging on it).

#include "forms/AboutUnit.h"
#include "forms/HelpFormUnit.h"
#include "forms/MainUnit.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <utility>
#include <QWidget>

// The ten fields of the main window, in the order of the data file's keys.
inline const char *const FieldNames[] = {"Tolerance", "MaxHoleDia", "MinHoleDia", "MaxYDim",
                                         "MinYDim",   "MaxXDim",    "MinXDim",    "ActualHoleDia",
                                         "ActualYDim", "ActualXDim"};

// The text of a label of the main window, and the look of any of its controls.
inline QString textOf(const char *name)
{
    return MainForm->findChild<QLabel *>(name)->text();
}

inline QString lookOf(const char *name)
{
    return MainForm->findChild<QWidget *>(name)->property("styleLookup").toString();
}

// Starts the application's event loop, runs start in it, and tells whether the loop then ended
// on its own (exit code 0) within five seconds. The fallback timer goes with the call, so it
// cannot fire into a later test.
inline bool eventLoopEnds(const std::function<void()> &start)
{
    bool timedOut = false;
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    fallback.start(5000);
    QTimer::singleShot(0, &fallback, start);
    return QCoreApplication::exec() == 0 && !timedOut;
}

// Closes any modal dialog that appears while it is armed and remembers its title, and for a
// message box its text.
class ModalGuard : public QObject
{
public:
    ModalGuard()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                const auto *box = qobject_cast<QMessageBox *>(modal);
                m_seen << (box ? box->text() : modal->windowTitle());
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_timer.start(50);
    }
    QStringList unexpected() const { return m_seen; }
    // The dialogs seen so far, which a test expected; they are forgotten.
    QStringList takeSeen() { return std::exchange(m_seen, {}); }

private:
    QTimer m_timer;
    QStringList m_seen;
};

class UiFixture
{
public:
    static void createWindows()
    {
        InitVornikResources();
        QApplication::setStyle(QStringLiteral("Fusion"));
        MainForm = new TMainForm;
        HelpForm = new THelpForm;
        AboutBox = new TAboutBox;
    }

    static void destroyWindows()
    {
        delete AboutBox;
        AboutBox = nullptr;
        delete HelpForm;
        HelpForm = nullptr;
        delete MainForm;
        MainForm = nullptr;
    }

    // Ends a test: removes the guard (if any) and the windows, and returns the dialogs the
    // guard had to close. Checking the result afterwards leaves nothing behind for the next
    // test even when the check fails.
    static QStringList finish(ModalGuard *&guard)
    {
        const QStringList seen = guard ? guard->unexpected() : QStringList();
        delete guard;
        guard = nullptr;
        destroyWindows();
        return seen;
    }
};

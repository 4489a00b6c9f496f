#pragma once

// What the window tests share: the three windows made as the program makes them, and a guard
// that fails a test when a modal dialog shows up that the test did not expect (instead of
// hanging on it).

#include "AboutUnit.h"
#include "HelpFormUnit.h"
#include "MainUnit.h"
#include "Resources.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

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
};

// Closes any modal dialog that appears while it is armed and remembers its title.
class ModalGuard : public QObject
{
public:
    ModalGuard()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_seen << modal->windowTitle();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_timer.start(50);
    }
    QStringList unexpected() const { return m_seen; }

private:
    QTimer m_timer;
    QStringList m_seen;
};

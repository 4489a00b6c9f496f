// The program's own start-up, ended after the main window's first paint.

#include "FirstPaintQuit.h"
#include "MainUnit.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CreateWindows();
    FirstPaintQuit quit(MainForm);
    return app.exec();
}

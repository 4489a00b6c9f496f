// The program's own start-up, ended after the main window's first paint.

#include "CrashReporter.h"
#include "FirstPaintQuit.h"
#include "MainUnit.h"
#include "Startup.h"

int main(int argc, char **argv)
{
    VornikApplication app(argc, argv);
    CreateWindows();
    FirstPaintQuit quit(MainForm);
    return app.exec();
}

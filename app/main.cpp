#include "CrashReporter.h"
#include "Startup.h"

int main(int argc, char **argv)
{
    VornikApplication app(argc, argv);
    CreateWindows();
    return app.exec();
}

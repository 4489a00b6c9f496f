#include "Startup.h"

#include "AboutUnit.h"
#include "MainUnit.h"

void CreateWindows()
{
    MainForm = new TMainForm;
    AboutBox = new TAboutBox;
    MainForm->show();
}

#pragma once

#include <QString>

// Creates the three windows in their order (main, help, About) and shows the main window, then
// loads dataFile into it, when one is given, as the Open command does: a file that cannot be
// read is reported over the shown window, which stays empty. The QApplication must exist.
void CreateWindows(const QString &dataFile = QString());

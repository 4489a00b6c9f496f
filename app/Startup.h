#pragma once

#include <QString>

// The program's start, in two steps that the tests can take one at a time. The QApplication
// must exist.

// The application's look and identity (style, icon, desktop entry) and the three windows in
// their order (main, help, About); none is shown yet.
void CreateWindows();

// Shows the main window, then loads dataFile into it, when one is given, as the Open command
// does: a file that cannot be read is reported over the shown window, which stays empty.
void ShowMainWindow(const QString &dataFile = QString());

// Both, as the program starts.
void StartWindows(const QString &dataFile = QString());

#pragma once

// Creates the three windows in their order (main, help, About) and shows the main window.
// The QApplication must exist.
void CreateWindows();

#pragma once

// What the command line asks for. It is read before any window or display exists, so that
// --help and --version work without a display.
//
//   vornik [FILE]     the calculator, with FILE loaded as the Open command loads it
//   vornik --help     the usage, on standard output
//   vornik --version  the program's name and version, on standard output

#include <QString>
#include <QStringList>

struct CommandLine
{
    enum class Action { ShowWindow, PrintHelp, PrintVersion, Fail };

    Action action = Action::ShowWindow;
    QString dataFile; // to load at start; empty for none
    QString text;     // what to print: the usage, the version, or the error (for Fail)
};

// The arguments as main() receives them, the program's name first.
CommandLine ParseCommandLine(const QStringList &arguments);

// Exit status for a command line that cannot be used.
inline constexpr int CommandLineErrorStatus = 2;

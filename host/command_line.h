#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace paginor::host {

// The options a desktop program answers on the console without opening its window:
// --help (-h, -?) and --version (-v). Any other argument is left to the toolkit and the window
// (Qt's own options, such as -platform or the session manager's -session).
struct CommandLineAnswer
{
    int status = 0;
    QString text; // ends with a line break
};

// The answer to `arguments` (argv[0] first), or none when the window is to open.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList &arguments);

// The same from main's own arguments, printed on the standard output: the status to end with,
// or none when the window is to open. Needs no display and no application object, so call it
// first in main.
std::optional<int> answerCommandLine(int argc, char **argv);

} // namespace paginor::host

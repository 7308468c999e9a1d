#pragma once

#include <memory>

class QQuickWindow;

namespace paginor::host {
class MainWindow;
}

namespace paginor::walk {

// Starts the program as the host does (its delegate, its desktop identity, its Portuguese texts) in `program` and
// waits for its window to be shown; that window, else null.
QQuickWindow *openProgram(host::MainWindow &program);

// Closes the program's window on the screen it shows, as the close button of its title bar
// does, then lets the program go as the host's main does once the window is closed: every
// screen is torn down here, and what that prints counts for the case. `program` is empty after.
void closeProgram(std::unique_ptr<host::MainWindow> &program);

} // namespace paginor::walk

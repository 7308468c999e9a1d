#pragma once

class QQuickWindow;

namespace paginor::host {
class MainWindow;
}

namespace paginor::walk {

// Starts the program as the host does (its delegate, its desktop identity, its Portuguese texts) in `program` and
// waits for its window to be shown; that window, else null.
QQuickWindow *openProgram(host::MainWindow &program);

} // namespace paginor::walk

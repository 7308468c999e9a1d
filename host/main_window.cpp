#include "main_window.h"

#include "main.h"

namespace paginor::host {

bool MainWindow::open()
{
    return paginor::runApp(engine_);
}

} // namespace paginor::host

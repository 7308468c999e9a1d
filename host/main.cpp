#include "app_delegate.h"
#include "main_window.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    paginor::host::AppDelegate::install();

    paginor::host::MainWindow window;
    if (!window.open())
        return 1;
    // Ends with the loop's own status: 0 once the last window has closed.
    return QGuiApplication::exec();
}

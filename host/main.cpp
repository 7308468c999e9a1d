#include "main_window.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Paginor"));
    QGuiApplication::setOrganizationName(QStringLiteral("Paginor"));
    // Closing the last window ends the loop, and the process with status 0.
    QGuiApplication::setQuitOnLastWindowClosed(true);

    paginor::host::MainWindow window;
    if (!window.open())
        return 1;
    return QGuiApplication::exec();
}

#pragma once

#include <QQmlApplicationEngine>

namespace paginor::host {

// The host's main window: owns the QML engine that runs the application library.
class MainWindow
{
public:
    // Registers the platform services and the two own channels, then loads the application
    // into a new window; false when it could not be shown.
    bool open();

private:
    QQmlApplicationEngine engine_;
};

} // namespace paginor::host

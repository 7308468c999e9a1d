// The yardstick of the start-up comparison: a Qt Quick window of the program's size with
// nothing in it.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { width: 1100; height: 760; visible: true; color: \"#2563EB\"; title: \"Minimal\" }\n");
    return engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
}

#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

namespace paginor::bench {

// One offscreen GUI application for the benchmarks that need an event loop or fonts.
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "paginor-benchmarks";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

} // namespace paginor::bench

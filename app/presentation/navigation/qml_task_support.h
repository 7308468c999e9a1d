#pragma once

#include <QCoroQml>

namespace paginor {

// QML can only call `then` on a task once QCoro's QML types are known to the engine.
inline void ensureQmlTasksRegistered()
{
    static const bool registered = [] {
        QCoro::Qml::registerTypes();
        return true;
    }();
    (void)registered;
}

} // namespace paginor

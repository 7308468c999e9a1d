#pragma once

#include <QCoroTask>

#include <functional>

namespace paginor {

// Runs an action that the caller does not wait for. The action is copied into the
// coroutine, so it lives on when the screen or sheet that started it has gone.
template<typename... Arguments>
QCoro::Task<void> runDetached(std::function<QCoro::Task<void>(Arguments...)> action, Arguments... arguments)
{
    co_await action(std::move(arguments)...);
}

} // namespace paginor

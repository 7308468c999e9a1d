#pragma once

#include <QCoroTask>

namespace paginor {

// Awaits a task and drops its failure: for work whose outcome nobody reports (a settings write
// the control does not wait for, a clean-up, a refresh after a failed delete). Awaited, it
// finishes when the task does; started bare, it runs on by itself, and nothing escapes it.
// Every place a failure is meant to be dropped goes through here, so a search finds them all.
// A task's value, if it has one, is dropped with its failure.
template<typename T>
QCoro::Task<void> ignoringFailure(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) { }
}

} // namespace paginor

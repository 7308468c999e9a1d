#pragma once

#include <QCoroTask>

namespace paginor {

// A settings write that the screen does not wait for: a failure is dropped, and the control
// keeps showing the stored value, which the failed write left as it was.
inline QCoro::Task<void> runUnawaited(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) { }
}

} // namespace paginor

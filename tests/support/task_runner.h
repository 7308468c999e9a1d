#pragma once

#include <QCoroTask>

#include <utility>

namespace paginor::test {

// Runs a coroutine to completion on the test's event loop and answers its value;
// an exception thrown by the task is rethrown here.
template<typename T>
T runTask(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

inline void runTask(QCoro::Task<void> &&task)
{
    QCoro::waitFor(std::move(task));
}

} // namespace paginor::test

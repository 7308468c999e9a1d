#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace paginor::test {

namespace detail {

// QCoro's waitFor never returns when the awaited task throws, so the failure is caught
// inside a wrapping coroutine and rethrown once the loop has finished.
template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
};

struct VoidOutcome
{
    std::exception_ptr error;
};

template<typename T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<VoidOutcome> captureVoid(QCoro::Task<void> task)
{
    VoidOutcome outcome;
    try {
        co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

} // namespace detail

// Runs a coroutine to completion on the test's event loop and answers its value;
// an exception thrown by the task is rethrown here.
template<typename T>
T runTask(QCoro::Task<T> &&task)
{
    auto outcome = QCoro::waitFor(detail::capture<T>(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return std::move(*outcome.value);
}

inline void runTask(QCoro::Task<void> &&task)
{
    auto outcome = QCoro::waitFor(detail::captureVoid(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
}

} // namespace paginor::test

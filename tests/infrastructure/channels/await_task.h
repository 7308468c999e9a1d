#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace paginor::test {

// Awaits a task on the test's event loop and rethrows what it threw. QCoro 0.8's waitFor
// never returns when the task throws, so the exception is carried out by hand.
template<typename T>
T runTask(QCoro::Task<T> &&task)
{
    using Outcome = std::pair<std::optional<T>, std::exception_ptr>;
    auto settle = [](QCoro::Task<T> inner) -> QCoro::Task<Outcome> {
        try {
            co_return Outcome{co_await std::move(inner), nullptr};
        } catch (...) {
            co_return Outcome{std::nullopt, std::current_exception()};
        }
    };
    Outcome outcome = QCoro::waitFor(settle(std::move(task)));
    if (outcome.second)
        std::rethrow_exception(outcome.second);
    return std::move(*outcome.first);
}

} // namespace paginor::test

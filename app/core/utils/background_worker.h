#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace paginor {

namespace background_worker_detail {

template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr failure;
};

} // namespace background_worker_detail

// Runs `job` (plain data in, plain data out) in a one-shot worker of the global thread pool and
// resumes the awaiting coroutine on its own thread with the job's value. A failure inside the
// job reaches the caller as the very same exception object: QtConcurrent alone would keep only
// QException kinds and turn every other failure into an unknown one. The job runs once, so it
// may consume what it holds (a mutable lambda). Callers inside a coroutine pass a named job:
// GCC 12 destroys a lambda written inside a co_await expression twice.
// clang-format 14 runs a requires clause into the declaration after it.
// clang-format off
template<typename Job>
    requires std::invocable<Job &>
QCoro::Task<std::invoke_result_t<Job &>> runInBackground(Job job)
// clang-format on
{
    using T = std::invoke_result_t<Job &>;
    // The worker and its future are named locals: GCC 12 destroys temporaries inside a
    // co_await expression twice.
    if constexpr (std::is_void_v<T>) {
        auto worker = [job = std::move(job)]() mutable {
            try {
                job();
                return std::exception_ptr();
            } catch (...) {
                return std::current_exception();
            }
        };
        QFuture<std::exception_ptr> future = QtConcurrent::run(std::move(worker));
        const std::exception_ptr failure = co_await future;
        if (failure)
            std::rethrow_exception(failure);
    } else {
        using Outcome = background_worker_detail::Outcome<T>;
        auto worker = [job = std::move(job)]() mutable {
            Outcome result;
            try {
                result.value.emplace(job());
            } catch (...) {
                result.failure = std::current_exception();
            }
            return result;
        };
        QFuture<Outcome> future = QtConcurrent::run(std::move(worker));
        Outcome outcome = co_await future;
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
        co_return std::move(*outcome.value);
    }
}

} // namespace paginor

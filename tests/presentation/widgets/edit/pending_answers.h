#pragma once

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

namespace paginor::test {

// Answers of a faked asynchronous operation that the test gives one by one, in any order.
template<typename T>
class PendingAnswers
{
public:
    PendingAnswers() = default;
    PendingAnswers(const PendingAnswers &) = delete;
    PendingAnswers &operator=(const PendingAnswers &) = delete;
    // Calls still waiting get an empty answer, so that no coroutine waits on a dead promise.
    ~PendingAnswers()
    {
        for (const auto &call : calls_) {
            if (!call->future().isFinished()) {
                call->addResult(T{});
                call->finish();
            }
        }
        settle();
    }

    // One more call: its answer waits for `answer` or `fail`.
    QCoro::Task<T> next()
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        calls_.push_back(promise);
        return awaitFuture(promise->future());
    }

    int count() const { return int(calls_.size()); }

    void answer(int call, T value)
    {
        calls_.at(call)->addResult(std::move(value));
        calls_.at(call)->finish();
        settle();
    }

    void fail(int call)
    {
        calls_.at(call)->setException(std::make_exception_ptr(std::runtime_error("load failed")));
        calls_.at(call)->finish();
        settle();
    }

    // Lets resumed coroutines run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(1);
        }
    }

private:
    static QCoro::Task<T> awaitFuture(QFuture<T> future) { co_return co_await future; }

    std::vector<std::shared_ptr<QPromise<T>>> calls_;
};

} // namespace paginor::test

#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QVariant>

#include <memory>

namespace paginor {

// The answer a shown screen or dialog gives once it closes: awaited by whoever opened it and
// given once; later answers are ignored. An answer never given is none once this is dropped.
class PendingAnswer
{
public:
    PendingAnswer()
        : promise_(new QPromise<QVariant>(), [](QPromise<QVariant> *promise) {
            if (!promise->future().isFinished()) {
                promise->addResult(QVariant());
                promise->finish();
            }
            delete promise;
        })
    {
        promise_->start();
    }

    void give(const QVariant &value) const
    {
        if (isGiven())
            return;
        promise_->addResult(value);
        promise_->finish();
    }
    bool isGiven() const { return promise_->future().isFinished(); }

    // Completes with the answer (copies share it).
    QCoro::Task<QVariant> wait() const { return waitFor(promise_->future()); }

    static QCoro::Task<QVariant> none() { return waitFor(given(QVariant())); }

private:
    static QFuture<QVariant> given(const QVariant &value)
    {
        QPromise<QVariant> promise;
        promise.start();
        promise.addResult(value);
        promise.finish();
        return promise.future();
    }
    static QCoro::Task<QVariant> waitFor(QFuture<QVariant> future) { co_return co_await future; }

    std::shared_ptr<QPromise<QVariant>> promise_;
};

} // namespace paginor

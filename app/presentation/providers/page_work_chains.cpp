/*
 * Bookkeeping behind the page queues, the pending bulk runs and the render marks, where a token
 * ties each tail or run to its own entry, so that one ending late removes only what is its own.
 */
#include "presentation/providers/page_work_chains.h"

#include <QList>

namespace paginor {

std::uint64_t PageWorkChains::nextToken()
{
    static std::uint64_t token = 0;
    return ++token;
}

QFuture<void> PageWorkChains::completed()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

void PageWorkChains::release(const QString &id, std::uint64_t token)
{
    // A later operation may have replaced the tail; erasing that one would let the next operation
    // start without waiting for it.
    const auto it = chains_.constFind(id);
    if (it != chains_.cend() && it->token == token)
        chains_.erase(it);
}

PageWorkChains::BulkRun::BulkRun(PageWorkChains &chains)
    : chains_(chains)
    , token_(nextToken())
    , promise_(std::make_shared<QPromise<void>>())
{
    promise_->start();
    chains_.pendingRuns_.insert(token_, promise_->future());
}

PageWorkChains::BulkRun::~BulkRun()
{
    promise_->finish();
    chains_.pendingRuns_.remove(token_);
}

QCoro::Task<void> PageWorkChains::waitPendingRuns()
{
    while (!pendingRuns_.isEmpty()) {
        // A copy, because runs leave the hash while this waits; the outer loop then picks up
        // newcomers.
        const QList<QFuture<void>> runs = pendingRuns_.values();
        for (const QFuture<void> &run : runs)
            co_await run;
    }
}

void PageWorkChains::markRendering(const QStringList &ids)
{
    for (const QString &id : ids)
        ++renderCounts_[id];
}

void PageWorkChains::unmarkRendering(const QString &id)
{
    const auto mark = renderCounts_.find(id);
    if (mark != renderCounts_.end() && --mark.value() <= 0)
        renderCounts_.erase(mark);
}

void PageWorkChains::clear()
{
    // The pending runs stay: each leaves when its BulkRun is destroyed.
    chains_.clear();
    renderCounts_.clear();
}

} // namespace paginor

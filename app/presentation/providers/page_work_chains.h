#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>

namespace paginor {

// Where the document's page work stands. Work on one page runs in that page's chain, one
// operation at a time in call order; bulk runs are held among the pending ones so that output
// can wait for them; and the pages a bulk run still has to render are marked.
class PageWorkChains
{
public:
    // Runs `operation` (a callable giving a QCoro::Task<T>) once every operation queued before
    // on the page `id` has ended, however it ended; answers its value or its failure.
    template<typename T, typename Operation>
    QCoro::Task<T> enqueue(QString id, Operation operation);

    // Holds a bulk run among the pending ones while it lives.
    class BulkRun
    {
    public:
        explicit BulkRun(PageWorkChains &chains);
        BulkRun(const BulkRun &) = delete;
        BulkRun &operator=(const BulkRun &) = delete;
        ~BulkRun();

    private:
        PageWorkChains &chains_;
        std::uint64_t token_;
        std::shared_ptr<QPromise<void>> promise_;
    };

    // Completes once no bulk run is pending, also runs begun meanwhile. Never fails.
    QCoro::Task<void> waitPendingRuns();

    // One mark more on each page; a page is rendering while it has a mark.
    void markRendering(const QStringList &ids);
    void unmarkRendering(const QString &id);
    QStringList renderingIds() const { return renderCounts_.keys(); }
    bool isRendering() const { return !renderCounts_.isEmpty(); }

    // Forgets the chains and the marks, for a document that was reset: the operations still
    // running end on their own, and later ones no longer wait for them.
    void clear();

private:
    // The tail of a page's chain: completes once and never fails.
    struct Tail
    {
        QFuture<void> future;
        std::uint64_t token = 0;
    };

    static std::uint64_t nextToken();
    static QFuture<void> completed();
    void release(const QString &id, std::uint64_t token);

    QHash<QString, Tail> chains_;
    QHash<QString, int> renderCounts_;
    QHash<std::uint64_t, QFuture<void>> pendingRuns_;
};

template<typename T, typename Operation>
QCoro::Task<T> PageWorkChains::enqueue(QString id, Operation operation)
{
    const QFuture<void> previous = chains_.contains(id) ? chains_.value(id).future : completed();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const std::uint64_t token = nextToken();
    chains_.insert(id, Tail{promise->future(), token});

    // The tail completes with this step and never fails; the entry goes only if it is still ours.
    struct Release
    {
        PageWorkChains *chains;
        QString id;
        std::uint64_t token;
        std::shared_ptr<QPromise<void>> promise;
        ~Release()
        {
            promise->finish();
            chains->release(id, token);
        }
    } release{this, id, token, promise};

    co_await previous;
    co_return co_await operation();
}

} // namespace paginor

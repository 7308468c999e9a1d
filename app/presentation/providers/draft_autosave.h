#pragma once

#include "domain/entities/draft_session.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace paginor {

class DraftSessionService;

// The stored draft of the open document: a write some time after the last change (`due` is
// called then), a write at once, and dropping the stored draft. Whether a document has a
// draft at all is the caller's to decide.
class DraftAutosave
{
public:
    DraftAutosave(DraftSessionService &drafts, std::chrono::milliseconds delay, QObject *context,
                  std::function<void()> due);

    // (Re)starts the delay before the write.
    void schedule() { timer_.start(); }
    void cancel() { timer_.stop(); }
    bool isPending() const { return timer_.isActive(); }

    // Stores the session now, in place of a pending write. A session without pages drops the
    // stored draft (once one was written) but keeps the originals: an import may already have
    // written its page there. Throws the store's failure.
    QCoro::Task<void> write(DraftSession session);
    // Whether a draft with pages was stored for this document.
    bool wasWritten() const { return written_; }
    // The document now has (a restored draft) or has not (a new one) a stored draft.
    void setWritten(bool written) { written_ = written; }

    // The stored draft goes, with its originals unless `keepOriginals`; a pending write stays.
    // Never fails: a draft left behind is found stale later.
    QCoro::Task<void> discard(bool keepOriginals = false);
    // Once the document's PDF was saved: the draft, not the originals the pages still show, goes.
    void dropAfterOutput();

private:
    DraftSessionService &drafts_;
    QTimer timer_;
    bool written_ = false;
};

} // namespace paginor

/*
 * Times and performs the storing of one document's draft: a single-shot timer, restarted by each
 * change, calls back once the delay has passed. `written_` remembers between calls whether pages
 * were stored that a later empty session must drop.
 */
#include "presentation/providers/draft_autosave.h"

#include "core/utils/ignoring_failure.h"
#include "infrastructure/services/drafts/draft_session_service.h"

namespace paginor {

DraftAutosave::DraftAutosave(DraftSessionService &drafts, std::chrono::milliseconds delay, QObject *context,
                             std::function<void()> due)
    : drafts_(drafts)
{
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    QObject::connect(&timer_, &QTimer::timeout, context, std::move(due));
}

QCoro::Task<void> DraftAutosave::write(DraftSession session)
{
    timer_.stop();
    if (session.pages.isEmpty() && !written_)
        co_return;
    // Updated before the store is awaited, so a call arriving meanwhile already sees the new
    // state.
    written_ = !session.pages.isEmpty();
    if (!written_) {
        co_await drafts_.discard({.keepOriginals = true});
        co_return;
    }
    co_await drafts_.save(std::move(session));
}

QCoro::Task<void> DraftAutosave::discard(bool keepOriginals)
{
    co_await ignoringFailure(drafts_.discard({.keepOriginals = keepOriginals}));
}

void DraftAutosave::dropAfterOutput()
{
    timer_.stop();
    written_ = false;
    discard(true);
}

} // namespace paginor

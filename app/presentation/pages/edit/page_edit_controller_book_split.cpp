// The book split: the split screen over the shown page, and the walk and undo groups made to
// follow the page that became two.
#include "presentation/pages/edit/page_edit_controller.h"

#include "presentation/navigation/navigator.h"
#include "presentation/pages/edit/book_split_view_state.h"
#include "presentation/providers/document_provider.h"

namespace paginor {

namespace {

// The page at `split` became two: values above it move up, `split` is followed by its right half.
QList<int> withSplitIndex(const QList<int> &values, int split)
{
    QList<int> shifted;
    shifted.reserve(values.size() + 1);
    for (const int value : values) {
        if (value > split)
            shifted << value + 1;
        else if (value == split)
            shifted << split << split + 1;
        else
            shifted << value;
    }
    return shifted;
}

QCoro::Task<double> gutterOf(QPointer<DocumentProvider> session, QString id)
{
    if (!session)
        co_return 0.5;
    co_return co_await session->gutterFor(std::move(id));
}

QCoro::Task<bool> splitOf(QPointer<DocumentProvider> session, QString id, PageEdits expected, double fraction)
{
    if (!session)
        co_return false;
    co_return co_await session->splitPage(std::move(id), std::move(expected), fraction);
}

} // namespace

// ---- book split -----------------------------------------------------------------------------

QCoro::Task<void> PageEditController::openBookSplit()
{
    QPointer<PageEditController> self(this);
    if (mode_ != CropEditMode::Editing || !offersBookSplit() || !navigator_)
        co_return;
    const std::optional<DocumentPage> page = pageAt(index_);
    if (!page)
        co_return;
    const int split = index_;
    const QString id = page->id();
    QPointer<DocumentProvider> session = session_;
    BookSplitViewState::FindGutter findGutter = [session, id]() { return gutterOf(session, id); };
    BookSplitViewState::Split onSplit = [session, id](double fraction, PageEdits expected) {
        return splitOf(session, id, std::move(expected), fraction);
    };
    QPointer<BookSplitViewState> state =
        new BookSplitViewState(*page, std::move(findGutter), std::move(onSplit), images_, this);
    // The split screen shows the page with that id as the document changes.
    const DocumentPage taken = *page;
    connect(session_, &DocumentProvider::changed, state, [session, state, id, taken] {
        if (!session || !state)
            return;
        for (const DocumentPage &current : session->pages()) {
            if (current.id() == id) {
                state->setPage(current);
                return;
            }
        }
        state->setPage(taken);
    });
    Screen screen(Route::bookSplit, {{QStringLiteral("splitState"), QVariant::fromValue(state.data())}});
    const QVariant answer = co_await navigator_->push(std::move(screen));
    // The screen answers as its way out begins and still shows the state until it is gone.
    if (state)
        state->releaseWhenDismissed();
    if (!self || !answer.toBool() || !stillShown())
        co_return;
    forget(id);
    navigable_ = withSplitIndex(navigable_, split);
    pending_ = withSplitIndex(pending_, split);
    index_ = split;
    notify();
}

} // namespace paginor

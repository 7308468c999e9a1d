/*
 * Holds a page's fold line as a fraction of its width, placed by an asynchronous detection and
 * then moved by drags, steps or percentages. New positions go through set(), which clamps and
 * announces them; while gutter_ is empty the readouts use the fallback and the moving methods do
 * nothing. split() runs the caller's operation with splitting_ raised, which blocks moves and
 * cancelling until it ends. After waiting, both coroutines check that the object still exists and
 * is still shown before they touch it.
 */
#include "presentation/pages/edit/book_split_view_state.h"

#include "domain/services/book_split_rules.h"

#include <algorithm>
#include <utility>

namespace paginor {

namespace {

QString percentText(double fraction)
{
    return QString::number(BookSplitRules::percent(fraction)) + QStringLiteral("%");
}

} // namespace

BookSplitViewState::BookSplitViewState(DocumentPage page, FindGutter findGutter, Split onSplit,
                                       PageImageProvider *images, QObject *parent)
    : QObject(parent)
    , page_(std::move(page))
    , findGutter_(std::move(findGutter))
    , onSplit_(std::move(onSplit))
    , images_(images)
{
    publishImage();
    // The detection is started without being awaited, so the constructor can return while gutter_
    // is still empty.
    loadGutter();
}

BookSplitViewState::~BookSplitViewState()
{
    // The picture store is shared and may outlive this state, so the entry published for the page
    // is taken out here.
    shown_ = false;
    if (images_)
        images_->remove(page_.id(), kImageKind);
}

void BookSplitViewState::setPage(const DocumentPage &page)
{
    // The comparison must come before page_ is overwritten. A page with equal edits and image path
    // keeps the line where the user put it.
    const bool another = !(page.edits() == page_.edits()) || page.imagePath() != page_.imagePath();
    page_ = page;
    publishImage();
    if (another)
        loadGutter();
    else
        emit changed();
}

double BookSplitViewState::gutterOrFallback() const
{
    return gutter_.value_or(BookSplitRules::kFallbackFraction);
}

QString BookSplitViewState::valueText() const
{
    return percentText(gutterOrFallback());
}

int BookSplitViewState::percent() const
{
    return BookSplitRules::percent(gutterOrFallback());
}

int BookSplitViewState::minPercent()
{
    return BookSplitRules::percent(BookSplitRules::kMinFraction);
}

int BookSplitViewState::maxPercent()
{
    return BookSplitRules::percent(BookSplitRules::kMaxFraction);
}

QString BookSplitViewState::increasedValueText() const
{
    return percentText(BookSplitRules::increase(gutterOrFallback()));
}

QString BookSplitViewState::decreasedValueText() const
{
    return percentText(BookSplitRules::decrease(gutterOrFallback()));
}

QSizeF BookSplitViewState::pageSize() const
{
    return QSizeF(page_.width(), page_.height());
}

QRectF BookSplitViewState::imageRectIn(QSizeF box) const
{
    const QSizeF size = pageSize();
    // Written as a negated test so that a NaN side also ends in the empty rectangle.
    if (!(size.width() > 0 && size.height() > 0 && box.width() > 0 && box.height() > 0))
        return QRectF();
    // The smaller ratio makes both sides fit: a 2000 x 1000 page in an 800 x 600 box scales by 0.4
    // to 800 x 400 and sits 100 below the top.
    const double scale = std::min(box.width() / size.width(), box.height() / size.height());
    const QSizeF fitted(size.width() * scale, size.height() * scale);
    return QRectF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2, fitted.width(),
                  fitted.height());
}

void BookSplitViewState::set(double fraction)
{
    gutter_ = BookSplitRules::clamp(fraction);
    emit changed();
}

void BookSplitViewState::beginDrag()
{
    dragValue_ = gutterOrFallback();
}

// Each dx is the movement since the previous call, because it is added to dragValue_. From 0.5 on
// a 400 wide rectangle, +160 gives 0.9 and the line stops at 0.8; -20 then gives 0.85 and the line
// stays there.
void BookSplitViewState::dragBy(double dx, double rectWidth)
{
    if (splitting_ || !gutter_ || !(rectWidth > 0))
        return;
    // The drag value itself is not clamped: past 80 % the line waits for the pointer to return.
    dragValue_ += dx / rectWidth;
    set(dragValue_);
}

void BookSplitViewState::setPercent(double percent)
{
    if (splitting_ || !gutter_)
        return;
    set(percent / 100.0);
}

void BookSplitViewState::increase()
{
    if (splitting_ || !gutter_)
        return;
    set(BookSplitRules::increase(*gutter_));
}

void BookSplitViewState::decrease()
{
    if (splitting_ || !gutter_)
        return;
    set(BookSplitRules::decrease(*gutter_));
}

void BookSplitViewState::split()
{
    // canSplit() ensures that gutter_ holds a value, which runSplit() dereferences, and keeps a
    // second press from starting another split.
    if (!canSplit())
        return;
    runSplit();
}

bool BookSplitViewState::cancel()
{
    // Also refused once shown_ is false, so finished() is not emitted again after a split or an
    // earlier cancel.
    if (splitting_ || !shown_)
        return false;
    shown_ = false;
    emit finished(false);
    return true;
}

void BookSplitViewState::dismiss()
{
    shown_ = false;
    // shown_ also drops on cancel or a completed split, while the screen may still be reading this
    // state; only dismissed_ means the screen has gone.
    dismissed_ = true;
    if (releaseOnDismiss_)
        deleteLater();
}

void BookSplitViewState::releaseWhenDismissed()
{
    if (dismissed_)
        deleteLater();
    else
        releaseOnDismiss_ = true;
}

QCoro::Task<void> BookSplitViewState::loadGutter()
{
    // Overlapping detections are told apart by number: if setPage() starts run 2 while run 1
    // waits, run 1 finds 2 in loadGeneration_ and its result is dropped.
    const int generation = ++loadGeneration_;
    gutter_.reset();
    emit changed();
    QPointer<BookSplitViewState> self(this);
    double detected = BookSplitRules::kFallbackFraction;
    try {
        // The local copy keeps the function and its captures alive in the coroutine frame even if
        // this object is destroyed during the wait.
        if (FindGutter find = findGutter_) {
            QCoro::Task<double> detection = find();
            detected = co_await std::move(detection);
        }
    } catch (...) {
        // A failed detection still places the line at the fallback; with gutter_ left empty the
        // user could neither move it nor split.
        detected = BookSplitRules::kFallbackFraction;
    }
    if (!self || !shown_ || generation != loadGeneration_)
        co_return;
    set(detected);
}

QCoro::Task<void> BookSplitViewState::runSplit()
{
    splitting_ = true;
    emit changed();
    QPointer<BookSplitViewState> self(this);
    bool done = false;
    try {
        if (Split split = onSplit_) {
            // The fraction and edits are handed over before the wait, so a setPage() that empties
            // gutter_ meanwhile does not affect this split.
            QCoro::Task<bool> splitting = split(*gutter_, page_.edits());
            done = co_await std::move(splitting);
        }
    } catch (...) {
        // The caller reports its own failures; a thrown one must not leave the screen stuck.
        done = false;
    }
    if (!self || !shown_)
        co_return;
    if (done) {
        // Lowered before the signals, so a handler that calls cancel() or split() is refused.
        shown_ = false;
        splitting_ = false;
        emit changed();
        emit finished(true);
        co_return;
    }
    // An unsuccessful split leaves the screen open, and it can be tried again.
    splitting_ = false;
    emit changed();
}

void BookSplitViewState::publishImage()
{
    // The cached rendering through the shared picture store: its URL changes only with the
    // bytes, so the screen's rebuilds on every document change keep the decoded picture.
    QUrl source;
    if (images_ && page_.imageBytes() && !page_.imageBytes()->isEmpty()) {
        images_->setBytes(page_.id(), kImageKind, *page_.imageBytes());
        source = QUrl(images_->source(page_.id(), kImageKind));
    } else {
        // Without bytes the picture comes from the file, and a rendering published earlier is
        // removed from the store.
        if (images_)
            images_->remove(page_.id(), kImageKind);
        source = QUrl::fromLocalFile(page_.imagePath());
    }
    if (source != imageSource_) {
        imageSource_ = source;
        emit changed();
    }
}

} // namespace paginor

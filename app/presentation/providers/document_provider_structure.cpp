// Which pages the document has and in what order: removals, moves, book-spread splits and the
// extraction of a selection to a new PDF.
#include "presentation/providers/document_provider.h"

#include "domain/repositories/image_pipeline_repository.h"
#include "domain/services/book_split_rules.h"
#include "domain/services/spread_split.h"
#include "presentation/providers/pdf_generation_provider.h"

#include <QSet>
#include <QSizeF>

#include <algorithm>
#include <utility>

namespace paginor {

namespace {

const QString kBusySplitMessage = QStringLiteral("Aguarde o processamento terminar para dividir a página.");

// The indices inside a list of `count` pages, each once, ascending.
QList<int> validIndices(const QList<int> &indices, int count)
{
    QList<int> valid;
    for (const int index : indices) {
        if (index >= 0 && index < count && !valid.contains(index))
            valid.append(index);
    }
    // Sorting makes callers work in page order whatever the order of selection: {3, 1, 3, 9} among
    // 5 pages gives {1, 3}.
    std::sort(valid.begin(), valid.end());
    return valid;
}

// Compares ids only, so edited pages in the same places count as the same order. Lists of
// different length are unequal.
bool sameOrder(const QList<DocumentPage> &a, const QList<DocumentPage> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const DocumentPage &x, const DocumentPage &y) { return x.id() == y.id(); });
}

} // namespace

// ---- removals and moves ------------------------------------------------------------------

bool DocumentProvider::removePage(int index)
{
    if (historyBlocked() || index < 0 || index >= pageCount())
        return false;
    markChanged();
    // Removing the only page empties the document, and the history is cleared with it instead of
    // gaining an entry.
    if (pageCount() == 1)
        clearHistory();
    else
        recordHistory();
    QList<DocumentPage> pages = pages_;
    pages.removeAt(index);
    setPages(std::move(pages));
    scheduleSave();
    return true;
}

// Refuses a selection that covers every page, as well as one without a valid index: among 3 pages,
// both {0, 1, 2} and {5} change nothing and give false.
bool DocumentProvider::removePages(QList<int> indices)
{
    if (historyBlocked())
        return false;
    const QList<int> valid = validIndices(indices, pageCount());
    if (valid.isEmpty() || valid.size() == pageCount())
        return false;
    markChanged();
    recordHistory();
    QList<DocumentPage> pages;
    for (int index = 0; index < pageCount(); ++index) {
        if (!valid.contains(index))
            pages.append(pages_[index]);
    }
    setPages(std::move(pages));
    scheduleSave();
    return true;
}

void DocumentProvider::reorderPages(int from, int to)
{
    if (historyBlocked() || from < 0 || from >= pageCount())
        return;
    markChanged();
    // `to` is a gap counted before the page is taken out, so a move forward shifts by one: from 1
    // to 4 lands at 3, from 3 to 1 lands at 1, and from 1 to 2 stays where it is.
    const int target = std::clamp(from < to ? to - 1 : to, 0, pageCount() - 1);
    // A page that ends where it began adds no history entry.
    if (target != from) {
        recordHistory();
        QList<DocumentPage> pages = pages_;
        pages.move(from, target);
        setPages(std::move(pages));
    }
    scheduleSave();
}

// Moves the selected pages as one block, kept in document order, to the gap `target` of the
// current list.
void DocumentProvider::movePages(QList<int> indices, int target)
{
    if (historyBlocked())
        return;
    const QList<int> moved = validIndices(indices, pageCount());
    if (moved.isEmpty())
        return;
    // Each moved page before the target shifts the gap left by one. With A to F, indices {1, 3}
    // and target 5, two are before it, the rest is A C E F, and the block goes in at 3: A C E B D
    // F.
    const int before = int(std::count_if(moved.cbegin(), moved.cend(), [target](int index) { return index < target; }));
    QList<DocumentPage> block;
    QList<DocumentPage> pages;
    for (int index = 0; index < pageCount(); ++index)
        (moved.contains(index) ? block : pages).append(pages_[index]);
    const int at = std::clamp(target - before, 0, int(pages.size()));
    for (int offset = 0; offset < block.size(); ++offset)
        pages.insert(at + offset, block[offset]);
    // A block dropped where it already stood leaves no history entry and schedules no save.
    if (sameOrder(pages, pages_))
        return;
    markChanged();
    recordHistory();
    setPages(std::move(pages));
    scheduleSave();
}

// ---- book-spread splits ------------------------------------------------------------------

QString DocumentProvider::splitRunFailureMessage(int failures)
{
    if (failures == 1)
        return QStringLiteral("1 página não pôde ser dividida.");
    return QString::number(failures) + QStringLiteral(" páginas não puderam ser divididas.");
}

// Gives text only for the refusals a user can act on. A vanished page passes silently, and a
// failure is reported by the caller from its exception. All values are listed without a default,
// so that a compiler can warn when a new one is added.
std::optional<QString> DocumentProvider::splitMessage(SplitResult result)
{
    switch (result) {
    case SplitResult::changed:
        return QStringLiteral("A página mudou antes da divisão. Confira a linha e tente de novo.");
    case SplitResult::invalidCrop:
        return QStringLiteral(
            "Não foi possível dividir: o recorte da página é inválido. Reajuste o recorte e tente de novo.");
    case SplitResult::tooNarrow:
        return QStringLiteral("Não foi possível dividir: a página ficaria estreita demais.");
    case SplitResult::done:
    case SplitResult::gone:
    case SplitResult::failed:
        break;
    }
    return std::nullopt;
}

void DocumentProvider::refuseBusySplit()
{
    uiError_ = UiError{kBusySplitMessage, false};
    emit changed();
}

// An id no longer in the document gets the fallback fraction, not an error.
QCoro::Task<double> DocumentProvider::gutterFor(QString id)
{
    const int index = indexOfId(id);
    if (index < 0)
        co_return BookSplitRules::kFallbackFraction;
    co_return co_await detectGutter(pages_[index]);
}

// Takes the page by value because the list may change during the detection. If it fails the
// fallback is used, and either value goes through the same clamp.
QCoro::Task<double> DocumentProvider::detectGutter(DocumentPage page)
{
    double gutter = BookSplitRules::kFallbackFraction;
    try {
        gutter = co_await pipeline_.detectGutter(page.imagePath(), page.edits());
    } catch (...) {
        gutter = BookSplitRules::kFallbackFraction;
    }
    co_return BookSplitRules::clamp(gutter);
}

// `expectedEdits` are the edits the caller chose the gutter for. If the page has others when its
// turn comes, the split is refused, since the line would fall elsewhere.
QCoro::Task<bool> DocumentProvider::splitPage(QString id, PageEdits expectedEdits, double gutter)
{
    if (isPiedadeSession_ || indexOfId(id) < 0)
        co_return false;
    // A busy document is reported to the user, whereas a Piedade session or an unknown id is
    // refused without a message.
    if (historyBlocked()) {
        refuseBusySplit();
        co_return false;
    }
    const std::uint64_t epoch = epoch_;
    beginWork();
    SplitResult result = SplitResult::failed;
    try {
        const std::function<void()> record = [this] { recordHistory(); };
        result = co_await splitById(id, epoch, record, gutter, expectedEdits);
        if (const std::optional<QString> message = splitMessage(result))
            uiError_ = UiError{*message, false};
    } catch (...) {
        if (epoch == epoch_)
            uiError_ = UiError::from(std::current_exception(), QStringLiteral("dividir a página"));
    }
    endWork();
    co_return result == SplitResult::done;
}

QCoro::Task<int> DocumentProvider::splitPages(QList<int> indices)
{
    if (isPiedadeSession_)
        co_return 0;
    if (historyBlocked()) {
        refuseBusySplit();
        co_return 0;
    }
    // Indices become ids up front, because each split inserts a page: after splitting page 0, the
    // former page 1 stands at 2.
    QStringList ids;
    for (const int index : validIndices(indices, pageCount()))
        ids.append(pages_[index].id());
    if (ids.isEmpty())
        co_return 0;
    co_return co_await runSplitBulk(std::move(ids));
}

QCoro::Task<int> DocumentProvider::runSplitBulk(QStringList ids)
{
    // The guard must live for the whole run, which is why the bulk is awaited here and its task
    // not simply returned.
    const PageWorkChains::BulkRun tracked(work_);
    co_return co_await splitBulk(std::move(ids));
}

// Splits the pages one at a time and returns how many succeeded. All are marked as rendering at
// the start and unmarked one by one as they finish.
QCoro::Task<int> DocumentProvider::splitBulk(QStringList ids)
{
    const std::uint64_t epoch = epoch_;
    // One record function serves the whole run, unlike splitPage, which records for its single
    // split.
    const std::function<void()> recordOnce = recordHistoryOnce();
    work_.markRendering(ids);
    publishRendering();
    beginWork();

    int successes = 0;
    int failures = 0;
    bool stale = false;
    for (const QString &id : std::as_const(ids)) {
        const int index = indexOfId(id);
        double gutter = BookSplitRules::kFallbackFraction;
        // A page already gone skips the detection but still goes through splitById, which reports
        // it as gone.
        if (index >= 0)
            gutter = co_await detectGutter(pages_[index]);
        SplitResult result = SplitResult::failed;
        // An exception counts as a failure of this page only, and the run goes on with the next.
        try {
            result = co_await splitById(id, epoch, recordOnce, gutter);
        } catch (...) {
            result = SplitResult::failed;
        }
        // After a change of epoch the run stops before touching the marks or the interface, which
        // now belong to other content.
        if (epoch != epoch_) {
            stale = true;
            break;
        }
        work_.unmarkRendering(id);
        publishRendering();
        emit changed();
        // Gone pages count on neither side. Of five pages with three done, one gone and one too
        // narrow, the result is 3 and the message speaks of 1.
        if (result == SplitResult::done)
            ++successes;
        else if (result != SplitResult::gone)
            ++failures;
    }
    if (!stale && failures > 0) {
        uiError_ = UiError{splitRunFailureMessage(failures), false};
        emit changed();
    }
    endWork();
    co_return successes;
}

// Enqueues the split under the page's id. The step captures copies, and splitStep checks epoch,
// page and edits when it runs, as they may differ from those at the time of the call.
QCoro::Task<DocumentProvider::SplitResult> DocumentProvider::splitById(QString id, std::uint64_t epoch,
                                                                       std::function<void()> record, double gutter,
                                                                       std::optional<PageEdits> expectedEdits)
{
    const SplitStep step = [this, id, epoch, record, gutter, expectedEdits] {
        return splitStep(id, epoch, record, gutter, expectedEdits);
    };
    co_return co_await work_.enqueue<SplitResult>(id, step);
}

QCoro::Task<DocumentProvider::SplitResult> DocumentProvider::splitStep(QString id, std::uint64_t epoch,
                                                                       std::function<void()> record, double gutter,
                                                                       std::optional<PageEdits> expectedEdits)
{
    int index = indexOfId(id);
    if (epoch != epoch_ || index < 0)
        co_return SplitResult::gone;
    // A copy, because pages_ may change while the halves are being rendered.
    const DocumentPage page = pages_[index];
    if (expectedEdits && page.edits() != *expectedEdits)
        co_return SplitResult::changed;

    // The halves are planned from the edits and size alone, so a refusal comes before any
    // rendering.
    const std::variant<SpreadHalves, SpreadRefusal> plan =
        splitSpread(page.edits(), QSizeF(page.width(), page.height()), gutter);
    if (const SpreadRefusal *refusal = std::get_if<SpreadRefusal>(&plan))
        co_return *refusal == SpreadRefusal::invalidCrop ? SplitResult::invalidCrop : SplitResult::tooNarrow;
    const SpreadHalves halves = std::get<SpreadHalves>(plan);
    // Both halves are ready before the list is touched; if the second fails, the exception leaves
    // the document as it was.
    DocumentPage left = co_await renderHalf(page, halves.left);
    DocumentPage right = co_await renderHalf(page, halves.right);

    // During the renders the page may have moved or been removed, so the earlier index is no
    // longer valid.
    index = indexOfId(id);
    if (epoch != epoch_ || index < 0)
        co_return SplitResult::gone;
    markChanged();
    record();
    index = indexOfId(id);
    QList<DocumentPage> pages = pages_;
    // The left half takes the spread's place and the right one follows: a split at 2 fills 2 and
    // 3. Both have new ids, so the old id is no longer found.
    pages[index] = std::move(left);
    pages.insert(index + 1, std::move(right));
    setPages(std::move(pages));
    co_return SplitResult::done;
}

// Both halves point to the spread's original image and differ only in their edits, so that file
// must stay while either of them uses it.
QCoro::Task<DocumentPage> DocumentProvider::renderHalf(DocumentPage page, PageEdits edits)
{
    const RenderResult render =
        co_await pipeline_.render(page.imagePath(), edits, ImagePipelineRepository::defaultMaxSide);
    const std::int64_t size = render.jpeg.size();
    co_return DocumentPage(newId(), page.imagePath(), render.width, render.height, page.source(), size, size,
                           {.edits = edits, .imageBytes = render.jpeg, .thumbnailBytes = render.thumbnail});
}

// ---- extraction --------------------------------------------------------------------------

QCoro::Task<QStringList> DocumentProvider::extractToNewPdf(QList<int> indices, bool showCover)
{
    // The selection is kept as ids because positions may shift while the pending renders are
    // awaited.
    QStringList ids;
    for (const int index : validIndices(indices, pageCount()))
        ids.append(pages_[index].id());
    if (!formData_ || ids.isEmpty())
        co_return QStringList();
    const std::uint64_t epoch = epoch_;
    co_await waitPendingRenders();
    if (epoch != epoch_ || !formData_)
        co_return QStringList();
    QList<DocumentPage> selected;
    // Pages removed during the wait are left out; the others keep the page order they had at the
    // time of the call.
    for (const QString &id : std::as_const(ids)) {
        const int index = indexOfId(id);
        if (index >= 0)
            selected.append(pages_[index]);
    }
    if (selected.isEmpty())
        co_return QStringList();
    const DocumentFormData form = *formData_;
    // Runs with overwriteBase off and leaves the editing state alone, so the open document remains
    // as it was.
    const std::optional<QString> path = co_await generator_.generatePdf(false, form, showCover, selected);
    if (!path)
        co_return QStringList();
    // The generator may have written more than one file, so its list of paths is returned, not
    // just the one above.
    co_return generator_.generatedPdfPaths();
}

} // namespace paginor

/*
 * Brings photos, PDFs and whole folders into the batch: paths go to the document session, the
 * pages it made are awaited, and their ids become items through `addCapturedPages`.
 * `importCaptured` and `importPdf` are single steps, while `importFolder` and `importC1Batch` loop
 * over chunks and share the progress, status and cancel flags that `endImport` clears.
 * `generation_` is copied before the waits and compared after them, so an import overtaken by a
 * reset adds no more items. Pages left without an item go into `strandedPageIds_` for
 * `removeStranded`.
 */
#include "presentation/providers/piedade_provider.h"

#include "core/utils/natural_order.h"
#include "domain/entities/state_error.h"
#include "presentation/providers/document_provider.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace paginor {

namespace {

const QString kLimitWarning = QStringLiteral("Limite de 200 páginas por sessão. O restante não foi importado.");

// The extension alone decides, in either letter case: "a.PDF" is a PDF, "a.pdf.jpg" is not.
bool isPdf(const QString &path)
{
    return QFileInfo(path).suffix().toLower() == QStringLiteral("pdf");
}

// "1", "1 e 2", "1, 2 e 5".
QString listPt(const QList<int> &values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    // Also covers the empty list, on which `takeLast` below would be invalid.
    if (texts.size() <= 1)
        return texts.join(QString());
    const QString last = texts.takeLast();
    return texts.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

// Singular and plural are chosen separately for fichas and images, since one ficha can have two
// images: fichas {2} with images {3, 4} reads "A ficha 2 ... confira as imagens 3 e 4".
QString batchFailureMessage(const QList<int> &fichas, const QList<int> &images)
{
    const QString imagesPart = (images.size() == 1 ? QStringLiteral("a imagem") : QStringLiteral("as imagens")) + u' '
        + listPt(images) + QStringLiteral(" na ordem importada");
    if (fichas.size() == 1)
        return QStringLiteral("A ficha ") + listPt(fichas) + QStringLiteral(" não pôde ser importada: confira ")
            + imagesPart + u'.';
    return QStringLiteral("As fichas ") + listPt(fichas) + QStringLiteral(" não puderam ser importadas: confira ")
        + imagesPart + u'.';
}

// Positions outside the list are dropped, so the result can be shorter than the input;
// `importC1Batch` relies on that to notice a missing side.
QStringList pageIdsAt(const QList<DocumentPage> &pages, const QList<int> &positions)
{
    QStringList ids;
    for (const int position : positions) {
        if (position >= 0 && position < pages.size())
            ids.append(pages[position].id());
    }
    return ids;
}

} // namespace

QCoro::Task<QList<int>> PiedadeProvider::addPagesHoldingStranded(QStringList paths, PageSource source)
{
    // A counter rather than a flag, so overlapping imports each keep the hold until the last one
    // ends. The exception is kept aside so that the count drops on failure too.
    ++holdingStranded_;
    QList<int> positions;
    std::exception_ptr failure;
    try {
        positions = co_await document_.addPages(paths, source);
    } catch (...) {
        failure = std::current_exception();
    }
    --holdingStranded_;
    if (failure)
        std::rethrow_exception(failure);
    co_return positions;
}

// An item's `imagePath` holds its page id, which is what makes this comparison work. Known and
// repeated ids are skipped: with an item for p1, the ids p1, p2, p2 add p2 and return 1.
int PiedadeProvider::registerPages(const QStringList &pageIds)
{
    QSet<QString> known;
    for (const PiedadeItem &item : std::as_const(items_))
        known.insert(item.imagePath());
    QStringList fresh;
    for (const QString &pageId : pageIds) {
        if (!known.contains(pageId) && !fresh.contains(pageId))
            fresh.append(pageId);
    }
    if (!fresh.isEmpty())
        addCapturedPages(fresh);
    return int(fresh.size());
}

QCoro::Task<int> PiedadeProvider::importCaptured(QStringList paths, PageSource source)
{
    requireActive();
    const std::uint64_t generation = generation_;
    const QList<int> positions = co_await addPagesHoldingStranded(paths, source);
    if (generation != generation_)
        co_return 0;
    // Positions become ids before stranded pages are removed, because a removal would shift them.
    const QStringList ids = pageIdsAt(document_.pages(), positions);
    if (!strandedPageIds_.isEmpty())
        removeStranded();
    co_return registerPages(ids);
}

// The document session answers a PDF import with a count and no positions, so the new pages are
// found by comparing the ids before and after.
QCoro::Task<int> PiedadeProvider::importPdf(QString path)
{
    requireActive();
    const std::uint64_t generation = generation_;
    QSet<QString> before;
    for (const DocumentPage &page : document_.pages())
        before.insert(page.id());
    const int added = co_await document_.addPagesFromPdf(path);
    if (generation != generation_ || added < 1)
        co_return 0;
    QStringList fresh;
    for (const DocumentPage &page : document_.pages()) {
        if (!before.contains(page.id()))
            fresh.append(page.id());
    }
    co_return registerPages(fresh);
}

void PiedadeProvider::endImport(std::uint64_t generation)
{
    // After a reset these flags belong to the newer session and must stay as they are.
    if (generation != generation_)
        return;
    isImporting_ = false;
    cancelRequested_ = false;
    status_.reset();
    importProgress_.reset();
    notify();
}

// A PDF's page count is known only once it is in, so the limit is also enforced afterwards: 195
// items plus a 10-page PDF make 205, and the last 5 are cut with their pages.
bool PiedadeProvider::trimToLimit()
{
    if (items_.size() <= kItemLimit)
        return false;
    for (const PiedadeItem &cut : items_.mid(kItemLimit))
        strandedPageIds_.insert(cut.imagePath());
    setItems(items_.mid(0, kItemLimit));
    removeStranded();
    notify();
    return true;
}

void PiedadeProvider::addLimitWarning()
{
    // Appended to an earlier message, so a failure count and the limit are shown together.
    const QString message = uiError_ ? uiError_->message + u' ' + kLimitWarning : kLimitWarning;
    uiError_ = UiError{message, false};
}

// Only raises a flag, which the loops test between chunks; the chunk under way still finishes and
// its pages are kept.
void PiedadeProvider::cancelImport()
{
    if (!isImporting_ || cancelRequested_)
        return;
    cancelRequested_ = true;
    status_ = QStringLiteral("Cancelando a importação...");
    notify();
}

QCoro::Task<void> PiedadeProvider::importFolder(FolderScan scan)
{
    requireActive();
    if (!isMixedSession())
        throw StateError(QStringLiteral("A sessão não é mista."));
    if (isImporting_)
        co_return;
    const std::uint64_t generation = generation_;
    const QStringList files = scan.paths;
    const int total = int(files.size());
    isImporting_ = true;
    cancelRequested_ = false;
    uiError_.reset();
    int failed = 0;
    bool limitHit = false;

    std::exception_ptr failure;
    try {
        int i = 0;
        while (i < total && !cancelRequested_ && document_.isPiedadeSession()) {
            const int room = kItemLimit - int(items_.size());
            if (room <= 0) {
                limitHit = true;
                break;
            }
            status_ = QStringLiteral("Importando (%1 de %2)").arg(i + 1).arg(total);
            importProgress_ = ImportProgress{i + 1, total};
            notify();

            QStringList chunk{files[i]};
            // A PDF goes alone, while neighbouring images travel together up to `kFolderChunk` or
            // the room left: a.jpg, b.jpg, c.pdf, d.jpg make three chunks. File order is kept.
            if (!isPdf(files[i])) {
                const int most = std::min(kFolderChunk, room);
                for (int next = i + 1; next < total && chunk.size() < most && !isPdf(files[next]); ++next)
                    chunk.append(files[next]);
            }
            int added = 0;
            if (isPdf(files[i])) {
                const int pages = co_await importPdf(files[i]);
                // A PDF counts as one file however many pages it has, because failures are counted
                // in files: a chunk of 10 images that adds 8 items gives 2 failures.
                added = pages >= 1 ? 1 : 0;
            } else {
                added = co_await importCaptured(chunk, PageSource::gallery);
            }
            if (generation != generation_)
                co_return;
            if (!document_.isPiedadeSession())
                break;
            failed += int(chunk.size()) - added;
            if (trimToLimit()) {
                limitHit = true;
                break;
            }
            i += int(chunk.size());
        }
        if (failed > 0) {
            uiError_ =
                UiError{failed == 1 ? QStringLiteral("1 arquivo não pôde ser importado.")
                                    : QString::number(failed) + QStringLiteral(" arquivos não puderam ser importados."),
                        false};
            document_.clearUiError();
        }
        if (limitHit)
            addLimitWarning();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after an exception too, so the import flags do not stay raised. It must precede
    // `readAll`, whose status text it would erase.
    endImport(generation);
    if (failure)
        std::rethrow_exception(failure);
    co_await readAll();
}

QCoro::Task<void> PiedadeProvider::importC1Batch(QStringList paths, PageSource source, bool sortByName)
{
    const std::uint64_t generation = generation_;
    // The refusal is caught and kept because `co_await` is not allowed inside a catch block, and
    // the source files have to be discarded before the error is thrown again.
    std::exception_ptr refused;
    try {
        if (!form_)
            throw StateError(QStringLiteral("Nenhuma sessão da Piedade ativa."));
        if (form_->piedadeType() != PiedadeDocumentType::fichaC1)
            throw StateError(QStringLiteral("A sessão não é de Ficha C1."));
        if (openPair())
            throw StateError(QStringLiteral("Falta o verso da ficha anterior."));
    } catch (...) {
        refused = std::current_exception();
    }
    if (refused || isImporting_ || paths.isEmpty()) {
        co_await document_.discardPiedadeSources(paths);
        if (refused)
            std::rethrow_exception(refused);
        co_return;
    }

    const QStringList ordered =
        sortByName ? sortedByNaturalPath(paths, [](const QString &path) { return QFileInfo(path).fileName(); }) : paths;
    const int count = int(ordered.size());
    // Rounded up: 5 images make 3 fichas, the last with a front only.
    const int fichas = (count + 1) / 2;
    QList<int> failedFichas;
    QList<int> failedImages;
    bool limitHit = false;
    QStringList rest = ordered;
    isImporting_ = true;
    cancelRequested_ = false;
    uiError_.reset();

    std::exception_ptr failure;
    try {
        for (int k = 0; k < fichas; ++k) {
            if (cancelRequested_ || !document_.isPiedadeSession())
                break;
            status_ = QStringLiteral("Importando fichas (%1 de %2)").arg(k + 1).arg(fichas);
            importProgress_ = ImportProgress{k + 1, fichas};
            notify();
            const int start = 2 * k;
            const int end = std::min(2 * k + 2, count);
            // The whole slice must fit: at 199 items a pair would make 201, so the import stops
            // rather than split a ficha.
            if (items_.size() + (end - start) > kItemLimit) {
                limitHit = true;
                break;
            }
            const QStringList slice = ordered.mid(start, end - start);
            // Updated before the wait, so even if `addPages` throws, the final discard covers only
            // files not yet handed over.
            rest = ordered.mid(end);
            const QList<int> positions = co_await addPagesHoldingStranded(slice, source);
            if (generation != generation_ || !document_.isPiedadeSession())
                break;
            const QStringList ids = pageIdsAt(document_.pages(), positions);
            if (ids.size() == slice.size()) {
                if (!strandedPageIds_.isEmpty())
                    removeStranded();
                addCapturedPages(ids);
                continue;
            }
            // Neither side of an incomplete ficha stays.
            for (const QString &id : ids)
                strandedPageIds_.insert(id);
            removeStranded();
            // Messages count from 1: for k = 1, start is 2 and end is 4, giving ficha 2 and images
            // 3 and 4.
            failedFichas.append(k + 1);
            for (int position = start + 1; position <= end; ++position)
                failedImages.append(position);
        }
    } catch (...) {
        failure = std::current_exception();
    }

    bool wasCancelled = false;
    if (!failure && generation == generation_) {
        if (!failedFichas.isEmpty()) {
            uiError_ = UiError{batchFailureMessage(failedFichas, failedImages), false};
            document_.clearUiError();
        }
        if (limitHit)
            addLimitWarning();
        // Read now because `endImport` clears the flag.
        wasCancelled = cancelRequested_;
    }
    endImport(generation);
    co_await document_.discardPiedadeSources(rest);
    if (failure)
        std::rethrow_exception(failure);
    // The generation is compared again since the discard above also waits. A batch that was not
    // cancelled starts no reading here.
    if (wasCancelled && generation == generation_)
        co_await readAll();
}

} // namespace paginor

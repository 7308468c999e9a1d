/*
 * Searches in two passes: names, folders and years first, with those hits shown right away, then
 * the text of the side files, whose hits are appended. The file list and the content index are
 * held as shared requests whose futures several searches can await; `invalidateSearch` forgets
 * them, while a running search keeps those it already holds. `search` and `clearSearch` raise the
 * generation, and a search compares its own number after each wait before it writes results.
 * Preparing the list, indexing and matching text run in the background on data that is no longer
 * changed.
 */
#include "presentation/providers/home_search.h"

#include "core/utils/background_worker.h"
#include "core/utils/string_utils.h"
#include "core/utils/white_space.h"
#include "domain/entities/pdf_metadata.h"
#include "domain/repositories/storage_repository.h"

#include <QCoroFuture>
#include <QPointer>
#include <QSet>

namespace paginor {

namespace {

// Content hits of the files that the name pass did not find, in list order.
QList<PdfFileInfo> contentHits(const HomeSearch::SearchableFiles &files, const HomeSearch::ContentIndex &index,
                               const QSet<QString> &nameHits, const QString &query)
{
    QList<PdfFileInfo> hits;
    for (const PdfFileInfo &file : files.files) {
        // A file found by name is already on show, so skipping it keeps the joined list free of
        // duplicates.
        if (nameHits.contains(file.path))
            continue;
        const auto entry = index.constFind(file.path);
        if (entry == index.constEnd())
            continue;
        if (const auto snippet = TextSnippet::findIn(*entry, query))
            hits.append(file.withSearchHit(snippet->text, snippet->matchStart, snippet->matchEnd));
    }
    return hits;
}

} // namespace

HomeSearch::HomeSearch(StorageRepository &storage, QObject *parent)
    : QObject(parent)
    , storage_(storage)
    , results_(new FileListModel(false, this))
{ }

HomeSearch::~HomeSearch() = default;

const QList<PdfFileInfo> &HomeSearch::searchResults() const
{
    return results_->files();
}

void HomeSearch::setSearchResults(const QList<PdfFileInfo> &files)
{
    results_->setFiles(files);
}

void HomeSearch::invalidateSearch()
{
    // Running requests are not stopped. A search that holds one notices by comparing it with
    // `allFilesFuture_` that its list is no longer the memo.
    allFilesFuture_.reset();
    indexFuture_.reset();
    indexReady_ = false;
}

HomeSearch::SearchableFiles HomeSearch::SearchableFiles::from(QList<PdfFileInfo> files)
{
    // Prepares once per file the forms that the name pass compares, so a query costs only
    // substring tests. The lists run parallel: entry i of each belongs to file i, so a new list
    // needs exactly one entry per file.
    SearchableFiles searchable;
    searchable.lowerNames.reserve(files.size());
    searchable.foldedNames.reserve(files.size());
    searchable.lowerDepartments.reserve(files.size());
    searchable.normalizedMonths.reserve(files.size());
    searchable.yearTexts.reserve(files.size());
    for (const PdfFileInfo &file : files) {
        searchable.lowerNames.append(file.name.toLower());
        searchable.foldedNames.append(TextSnippet::_fold(file.name));
        searchable.lowerDepartments.append(file.department.toLower());
        searchable.normalizedMonths.append(StringUtils::normalizeForFileName(file.month));
        searchable.yearTexts.append(QString::number(file.year));
    }
    // Moved only after the loop, which still reads from it.
    searchable.files = std::move(files);
    return searchable;
}

std::shared_ptr<HomeSearch::FilesRequest> HomeSearch::loadAllFiles()
{
    if (allFilesFuture_)
        return allFilesFuture_;
    auto request = std::make_shared<FilesRequest>();
    QPromise<std::shared_ptr<const SearchableFiles>> promise;
    promise.start();
    request->future = promise.future();
    // The memo is in place before the listing starts: a store that answers at once must
    // still find it to drop it on failure.
    allFilesFuture_ = request;
    // The task is not awaited: it starts at once, runs on by itself and reports through the
    // promise. It gets the request as a weak pointer, so a running listing does not keep a dropped
    // memo alive.
    fillAllFiles(std::move(promise), request);
    return request;
}

QCoro::Task<void> HomeSearch::fillAllFiles(QPromise<std::shared_ptr<const SearchableFiles>> promise,
                                           std::weak_ptr<FilesRequest> request)
{
    QPointer<HomeSearch> self(this);
    try {
        QList<PdfFileInfo> files = co_await storage_.getRecentFiles(kSearchedFiles);
        const auto prepare = [files = std::move(files)] {
            return std::make_shared<const SearchableFiles>(SearchableFiles::from(files));
        };
        std::shared_ptr<const SearchableFiles> searchable = co_await runInBackground(prepare);
        promise.addResult(std::move(searchable));
    } catch (...) {
        // Only this very request is dropped: a newer memo stays.
        const auto failed = request.lock();
        // A failed listing left in the memo would hand its exception to every later search; once
        // dropped, the next search lists again.
        if (self && failed && allFilesFuture_ == failed)
            allFilesFuture_.reset();
        promise.setException(std::current_exception());
    }
    // Reached on both paths, so waiting searches resume with either the list or the exception.
    promise.finish();
}

std::shared_ptr<HomeSearch::IndexRequest> HomeSearch::startIndex(std::shared_ptr<const SearchableFiles> files)
{
    auto request = std::make_shared<IndexRequest>();
    QPromise<std::shared_ptr<const ContentIndex>> promise;
    promise.start();
    request->future = promise.future();
    fillIndex(std::move(promise), std::move(files));
    return request;
}

QCoro::Task<void> HomeSearch::fillIndex(QPromise<std::shared_ptr<const ContentIndex>> promise,
                                        std::shared_ptr<const SearchableFiles> files)
{
    auto index = std::make_shared<ContentIndex>();
    QList<PdfFileInfo> documents;
    // Files marked `isPiedade` get no index entry and can be found by the name pass only.
    for (const PdfFileInfo &file : files->files) {
        if (!file.isPiedade)
            documents.append(file);
    }
    // Batches of side-file reads started together; the next batch waits for this one.
    for (qsizetype first = 0; first < documents.size(); first += kIndexBatch) {
        // The last batch may be shorter: a batch size of 8 and 20 documents would give 8, 8 and 4.
        const qsizetype count = std::min<qsizetype>(kIndexBatch, documents.size() - first);
        std::vector<QCoro::Task<std::optional<TextSnippet::Index>>> reads;
        reads.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            reads.push_back(contentOf(documents.at(first + i)));
        // Calling `contentOf` has already started the reads, so awaiting them in order does not
        // serialise them, and the position still pairs each entry with its document's path.
        for (qsizetype i = 0; i < count; ++i) {
            std::optional<TextSnippet::Index> entry = co_await std::move(reads[i]);
            if (entry)
                index->insert(documents.at(first + i).path, std::move(*entry));
        }
    }
    promise.addResult(std::shared_ptr<const ContentIndex>(std::move(index)));
    promise.finish();
}

std::optional<TextSnippet::Index> HomeSearch::indexEntryFor(const std::optional<QJsonObject> &sideFile)
{
    const PdfMetadata metadata = PdfMetadata::fromJson(sideFile);
    if (!metadata.pagesText)
        return std::nullopt;
    // The line break between pages keeps the last word of one page from running into the first
    // word of the next.
    TextSnippet::Index entry = TextSnippet::Index::fromText(metadata.pagesText->join(u'\n'));
    // Text that leaves `flat` empty counts as no text at all.
    if (entry.flat.isEmpty())
        return std::nullopt;
    return entry;
}

QCoro::Task<std::optional<TextSnippet::Index>> HomeSearch::contentOf(PdfFileInfo file)
{
    // A missing, unreadable or text-less side file just leaves the PDF out of the index.
    try {
        const std::optional<QJsonObject> sideFile = co_await storage_.loadPdfMetadata(file.path);
        if (!sideFile)
            co_return std::nullopt;
        // Captures the side file by value and not `this`, so the background job does not depend on
        // the search object.
        const auto build = [sideFile] { return indexEntryFor(sideFile); };
        co_return co_await runInBackground(build);
    } catch (...) {
        // `fillIndex` has no handler of its own, so a failure must end here for the other
        // documents to be indexed.
        co_return std::nullopt;
    }
}

QCoro::Task<void> HomeSearch::search(QString query)
{
    // Each call outdates the one before, even with the same text, which lets a refresh repeat the
    // current query.
    const int generation = ++searchGeneration_;
    searchQuery_ = query;
    if (query.isEmpty()) {
        setSearchResults({});
        isContentSearching_ = false;
        emit changed();
        co_return;
    }
    // Blanks at the ends do not count towards the minimum, but the query is searched as typed.
    const bool contentWanted = WhiteSpace::trim(query).size() >= kMinimumContentQuery;
    // With a finished index no side files have to be read, so the busy flag is not raised.
    const bool searching = contentWanted && !indexReady_;
    if (searching != isContentSearching_) {
        isContentSearching_ = searching;
        emit changed();
    }
    QPointer<HomeSearch> self(this);
    try {
        co_await searchFiles(generation, query, contentWanted);
    } catch (...) {
        // The flag belongs to the newest search: an overtaken one leaves it alone, as its
        // successor has set it for itself.
        if (self && generation == searchGeneration_ && isContentSearching_) {
            isContentSearching_ = false;
            emit changed();
        }
        throw;
    }
    // `searchFiles` clears the flag itself only when it has content hits to show; this covers its
    // other ways out.
    if (self && generation == searchGeneration_ && isContentSearching_) {
        isContentSearching_ = false;
        emit changed();
    }
}

QCoro::Task<void> HomeSearch::searchFiles(int generation, QString query, bool contentWanted)
{
    QPointer<HomeSearch> self(this);
    const std::shared_ptr<FilesRequest> request = loadAllFiles();
    const QFuture<std::shared_ptr<const SearchableFiles>> filesFuture = request->future;
    const std::shared_ptr<const SearchableFiles> files = co_await filesFuture;
    if (!self || generation != searchGeneration_)
        co_return;

    // Name pass: name (as typed or without accents), department folder, month folder (by its
    // file-name form), year. The names the program writes have no accents, so a word typed
    // with its accents is found by the folded name.
    const QString lower = query.toLower();
    const QString folded = TextSnippet::_fold(query);
    const QString norm = StringUtils::normalizeForFileName(query);
    QList<PdfFileInfo> nameHits;
    QSet<QString> nameHitPaths;
    for (qsizetype i = 0; i < files->files.size(); ++i) {
        // Parts match too, so "202" finds the year 2024. `norm` may be empty even when the query
        // is not, and `contains` is true for an empty string, so testing it unguarded would make
        // every file a hit.
        const bool hit = files->lowerNames.at(i).contains(lower) || files->foldedNames.at(i).contains(folded)
            || files->lowerDepartments.at(i).contains(lower)
            || (!norm.isEmpty() && files->normalizedMonths.at(i).contains(norm))
            || files->yearTexts.at(i).contains(lower);
        if (hit) {
            nameHits.append(files->files.at(i));
            nameHitPaths.insert(files->files.at(i).path);
        }
    }
    setSearchResults(nameHits);
    emit changed();
    if (!contentWanted)
        co_return;

    // Content pass: the index is memoised only while the file list it is built from still is.
    const bool memoised = request == allFilesFuture_;
    std::shared_ptr<IndexRequest> indexRequest;
    if (memoised) {
        if (!indexFuture_)
            indexFuture_ = startIndex(files);
        indexRequest = indexFuture_;
    } else {
        // The memo was dropped or replaced during the listing, so this index serves this search
        // alone; storing it could pair an old index with a newer list.
        indexRequest = startIndex(files);
    }
    const QFuture<std::shared_ptr<const ContentIndex>> indexFuture = indexRequest->future;
    const std::shared_ptr<const ContentIndex> index = co_await indexFuture;
    if (!self)
        co_return;
    // Compared again because the memo may have been dropped during this wait. It comes before the
    // generation test, since an index finished under an overtaken search serves the next one just
    // as well.
    if (memoised && request == allFilesFuture_)
        indexReady_ = true;
    if (generation != searchGeneration_)
        co_return;

    const auto match = [files, index, nameHitPaths, query] { return contentHits(*files, *index, nameHitPaths, query); };
    const QList<PdfFileInfo> hits = co_await runInBackground(match);
    // Without content hits the name hits stay as they are, and `search` clears the flag.
    if (!self || generation != searchGeneration_ || hits.isEmpty())
        co_return;
    setSearchResults(nameHits + hits);
    // Cleared together with the new results, so one signal announces both.
    isContentSearching_ = false;
    emit changed();
}

void HomeSearch::clearSearch()
{
    // Makes a running search drop its answer instead of refilling the emptied list. The memos
    // stay, so the next search can reuse them.
    ++searchGeneration_;
    searchQuery_.clear();
    setSearchResults({});
    isContentSearching_ = false;
    emit changed();
}

} // namespace paginor

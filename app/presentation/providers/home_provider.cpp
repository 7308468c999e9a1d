#include "presentation/providers/home_provider.h"

#include "core/utils/background_worker.h"
#include "core/utils/string_utils.h"
#include "core/utils/white_space.h"
#include "domain/entities/pdf_metadata.h"
#include "domain/repositories/storage_repository.h"

#include <QCoroFuture>
#include <QPointer>
#include <QSet>

#include <stdexcept>

namespace paginor {

namespace {

// Content hits of the files that the name pass did not find, in list order.
QList<PdfFileInfo> contentHits(const HomeProvider::SearchableFiles &files, const HomeProvider::ContentIndex &index,
                               const QSet<QString> &nameHits, const QString &query)
{
    QList<PdfFileInfo> hits;
    for (const PdfFileInfo &file : files.files) {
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

HomeProvider::HomeProvider(StorageRepository &storage, QObject *parent)
    : QObject(parent)
    , storage_(storage)
    , recentModel_(new FileListModel(false, this))
    , localityModel_(new FolderListModel(this))
    , departmentModel_(new FolderListModel(this))
    , yearModel_(new FolderListModel(this))
    , monthModel_(new FolderListModel(this))
    , fileModel_(new FileListModel(true, this))
    , searchModel_(new FileListModel(false, this))
{ }

HomeProvider::~HomeProvider() = default;

const QList<PdfFileInfo> &HomeProvider::recentFiles() const
{
    return recentModel_->files();
}

const QList<PdfFileInfo> &HomeProvider::fileList() const
{
    return fileModel_->files();
}

const QList<PdfFileInfo> &HomeProvider::searchResults() const
{
    return searchModel_->files();
}

QString HomeProvider::currentPath() const
{
    QStringList parts;
    if (selectedLocality_)
        parts.append(*selectedLocality_);
    if (selectedDepartment_)
        parts.append(*selectedDepartment_);
    if (selectedYear_)
        parts.append(QString::number(*selectedYear_));
    if (selectedMonth_)
        parts.append(*selectedMonth_);
    return parts.isEmpty() ? QStringLiteral("Paginor") : parts.join(QStringLiteral(" / "));
}

QVariant HomeProvider::selectedLocalityValue() const
{
    return selectedLocality_ ? QVariant(*selectedLocality_) : QVariant();
}

QVariant HomeProvider::selectedDepartmentValue() const
{
    return selectedDepartment_ ? QVariant(*selectedDepartment_) : QVariant();
}

QVariant HomeProvider::selectedYearValue() const
{
    return selectedYear_ ? QVariant(*selectedYear_) : QVariant();
}

QVariant HomeProvider::selectedMonthValue() const
{
    return selectedMonth_ ? QVariant(*selectedMonth_) : QVariant();
}

void HomeProvider::setRecentFiles(const QList<PdfFileInfo> &files)
{
    recentModel_->setFiles(files);
}

void HomeProvider::setLocalityList(const QStringList &list)
{
    localityList_ = list;
    localityModel_->setTitles(list);
}

void HomeProvider::setDepartmentList(const QStringList &list)
{
    departmentList_ = list;
    departmentModel_->setTitles(list);
}

void HomeProvider::setYearList(const QList<int> &list)
{
    yearList_ = list;
    yearModel_->setYears(list);
}

void HomeProvider::setMonthList(const QStringList &list)
{
    monthList_ = list;
    monthModel_->setTitles(list);
}

void HomeProvider::setFileList(const QList<PdfFileInfo> &files)
{
    fileModel_->setFiles(files);
}

void HomeProvider::setSearchResults(const QList<PdfFileInfo> &files)
{
    searchModel_->setFiles(files);
}

void HomeProvider::setSelections(const Selections &selections)
{
    selectedLocality_ = selections.locality;
    selectedDepartment_ = selections.department;
    selectedYear_ = selections.year;
    selectedMonth_ = selections.month;
}

int HomeProvider::beginLoad()
{
    const int load = ++loadNumber_;
    isLoading_ = true;
    emit changed();
    return load;
}

void HomeProvider::finishLoad(NavigationLevel level)
{
    level_ = level;
    isLoading_ = false;
    emit changed();
}

template<typename T>
QCoro::Task<std::optional<T>> HomeProvider::whileLatest(int load, QCoro::Task<T> request)
{
    QPointer<HomeProvider> self(this);
    try {
        T value = co_await std::move(request);
        if (!self || !isLatestLoad(load))
            co_return std::nullopt;
        co_return std::optional<T>(std::move(value));
    } catch (...) {
        // Only the latest loader ends the loading state; every failure reaches its caller.
        if (self && isLatestLoad(load)) {
            isLoading_ = false;
            emit changed();
        }
        throw;
    }
}

// Each loader writes only while it is the latest one (whileLatest answers nothing once a
// newer loader started); the latest one writes its selections again with its lists, so
// lists and selections always belong together.

QCoro::Task<void> HomeProvider::loadInitialData()
{
    invalidateSearch();
    const int load = beginLoad();
    auto recentRequest = storage_.getRecentFiles(kRecentFiles);
    const auto recent = co_await whileLatest(load, std::move(recentRequest));
    if (!recent)
        co_return;
    auto localitiesRequest = storage_.getLocalities();
    const auto localities = co_await whileLatest(load, std::move(localitiesRequest));
    if (!localities)
        co_return;
    setRecentFiles(*recent);
    setLocalityList(*localities);
    setSelections({});
    finishLoad(NavigationLevel::Localities);
}

QCoro::Task<void> HomeProvider::selectLocality(QString locality)
{
    const Selections chosen{locality, std::nullopt, std::nullopt, std::nullopt};
    setSelections(chosen);
    const int load = beginLoad();
    auto request = storage_.getDepartments(locality);
    const auto departments = co_await whileLatest(load, std::move(request));
    if (!departments)
        co_return;
    setSelections(chosen);
    setDepartmentList(*departments);
    finishLoad(NavigationLevel::Departments);
}

QCoro::Task<void> HomeProvider::selectDepartment(QString department)
{
    const Selections chosen{selectedLocality_, department, std::nullopt, std::nullopt};
    setSelections(chosen);
    const int load = beginLoad();
    auto request = storage_.getYears(department, chosen.locality);
    const auto years = co_await whileLatest(load, std::move(request));
    if (!years)
        co_return;
    setSelections(chosen);
    setYearList(*years);
    finishLoad(NavigationLevel::Years);
}

QCoro::Task<void> HomeProvider::selectYear(int year)
{
    const Selections chosen{selectedLocality_, selectedDepartment_, year, std::nullopt};
    setSelections(chosen);
    const int load = beginLoad();
    auto request = storage_.getMonths(year, chosen.department, chosen.locality);
    const auto months = co_await whileLatest(load, std::move(request));
    if (!months)
        co_return;
    setSelections(chosen);
    setMonthList(*months);
    finishLoad(NavigationLevel::Months);
}

QCoro::Task<void> HomeProvider::selectMonth(QString month)
{
    const Selections chosen{selectedLocality_, selectedDepartment_, selectedYear_, month};
    setSelections(chosen);
    const int load = beginLoad();
    if (!chosen.department || !chosen.year) {
        isLoading_ = false;
        emit changed();
        throw std::logic_error("selectMonth needs a selected department and year");
    }
    auto request = storage_.getFiles(*chosen.department, *chosen.year, month, chosen.locality);
    const auto files = co_await whileLatest(load, std::move(request));
    if (!files)
        co_return;
    setSelections(chosen);
    setFileList(*files);
    finishLoad(NavigationLevel::Files);
}

QCoro::Task<void> HomeProvider::openFolder(HomeFolder folder)
{
    invalidateSearch();
    const int load = beginLoad();
    const QString locality = HomeFolder::rootLabel;
    // Nothing is stored before all six listings have answered.
    auto recentRequest = storage_.getRecentFiles(kRecentFiles);
    const auto recent = co_await whileLatest(load, std::move(recentRequest));
    if (!recent)
        co_return;
    auto localitiesRequest = storage_.getLocalities();
    const auto localities = co_await whileLatest(load, std::move(localitiesRequest));
    if (!localities)
        co_return;
    auto departmentsRequest = storage_.getDepartments(locality);
    const auto departments = co_await whileLatest(load, std::move(departmentsRequest));
    if (!departments)
        co_return;
    auto yearsRequest = storage_.getYears(folder.segment, locality);
    const auto years = co_await whileLatest(load, std::move(yearsRequest));
    if (!years)
        co_return;
    auto monthsRequest = storage_.getMonths(folder.year, folder.segment, locality);
    const auto months = co_await whileLatest(load, std::move(monthsRequest));
    if (!months)
        co_return;
    auto filesRequest = storage_.getFiles(folder.segment, folder.year, folder.monthSegment, locality);
    const auto files = co_await whileLatest(load, std::move(filesRequest));
    if (!files)
        co_return;
    setRecentFiles(*recent);
    setLocalityList(*localities);
    setDepartmentList(*departments);
    setYearList(*years);
    setMonthList(*months);
    setFileList(*files);
    setSelections({locality, folder.segment, folder.year, folder.monthSegment});
    finishLoad(NavigationLevel::Files);
}

void HomeProvider::goBack()
{
    switch (level_) {
    case NavigationLevel::Files:
        selectedMonth_.reset();
        setFileList({});
        level_ = NavigationLevel::Months;
        break;
    case NavigationLevel::Months:
        selectedYear_.reset();
        setMonthList({});
        level_ = NavigationLevel::Years;
        break;
    case NavigationLevel::Years:
        selectedDepartment_.reset();
        setYearList({});
        level_ = NavigationLevel::Departments;
        break;
    case NavigationLevel::Departments:
        selectedLocality_.reset();
        setDepartmentList({});
        level_ = NavigationLevel::Localities;
        break;
    case NavigationLevel::Localities:
        break;
    }
    emit changed();
}

QCoro::Task<void> HomeProvider::refresh()
{
    invalidateSearch();
    QPointer<HomeProvider> self(this);
    switch (level_) {
    case NavigationLevel::Files:
        if (selectedDepartment_ && selectedYear_ && selectedMonth_)
            co_await selectMonth(*selectedMonth_);
        break;
    case NavigationLevel::Months:
        if (selectedDepartment_ && selectedYear_)
            co_await selectYear(*selectedYear_);
        break;
    case NavigationLevel::Years:
        if (selectedDepartment_)
            co_await selectDepartment(*selectedDepartment_);
        break;
    case NavigationLevel::Departments:
        if (selectedLocality_)
            co_await selectLocality(*selectedLocality_);
        break;
    case NavigationLevel::Localities:
        co_await loadInitialData();
        break;
    }
    if (!self)
        co_return;
    const QList<PdfFileInfo> recent = co_await storage_.getRecentFiles(kRecentFiles);
    if (!self)
        co_return;
    setRecentFiles(recent);
    emit changed();
    if (!searchQuery_.isEmpty())
        co_await search(searchQuery_);
}

void HomeProvider::invalidateSearch()
{
    allFilesFuture_.reset();
    indexFuture_.reset();
    indexReady_ = false;
}

HomeProvider::SearchableFiles HomeProvider::SearchableFiles::from(QList<PdfFileInfo> files)
{
    SearchableFiles searchable;
    searchable.lowerNames.reserve(files.size());
    searchable.lowerDepartments.reserve(files.size());
    searchable.normalizedMonths.reserve(files.size());
    searchable.yearTexts.reserve(files.size());
    for (const PdfFileInfo &file : files) {
        searchable.lowerNames.append(file.name.toLower());
        searchable.lowerDepartments.append(file.department.toLower());
        searchable.normalizedMonths.append(StringUtils::normalizeForFileName(file.month));
        searchable.yearTexts.append(QString::number(file.year));
    }
    searchable.files = std::move(files);
    return searchable;
}

std::shared_ptr<HomeProvider::FilesRequest> HomeProvider::loadAllFiles()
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
    fillAllFiles(std::move(promise), request);
    return request;
}

QCoro::Task<void> HomeProvider::fillAllFiles(QPromise<std::shared_ptr<const SearchableFiles>> promise,
                                             std::weak_ptr<FilesRequest> request)
{
    QPointer<HomeProvider> self(this);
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
        if (self && failed && allFilesFuture_ == failed)
            allFilesFuture_.reset();
        promise.setException(std::current_exception());
    }
    promise.finish();
}

std::shared_ptr<HomeProvider::IndexRequest> HomeProvider::startIndex(std::shared_ptr<const SearchableFiles> files)
{
    auto request = std::make_shared<IndexRequest>();
    QPromise<std::shared_ptr<const ContentIndex>> promise;
    promise.start();
    request->future = promise.future();
    fillIndex(std::move(promise), std::move(files));
    return request;
}

QCoro::Task<void> HomeProvider::fillIndex(QPromise<std::shared_ptr<const ContentIndex>> promise,
                                          std::shared_ptr<const SearchableFiles> files)
{
    auto index = std::make_shared<ContentIndex>();
    QList<PdfFileInfo> documents;
    for (const PdfFileInfo &file : files->files) {
        if (!file.isPiedade)
            documents.append(file);
    }
    // Batches of side-file reads started together; the next batch waits for this one.
    for (qsizetype first = 0; first < documents.size(); first += kIndexBatch) {
        const qsizetype count = std::min<qsizetype>(kIndexBatch, documents.size() - first);
        std::vector<QCoro::Task<std::optional<TextSnippet::Index>>> reads;
        reads.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            reads.push_back(contentOf(documents.at(first + i)));
        for (qsizetype i = 0; i < count; ++i) {
            std::optional<TextSnippet::Index> entry = co_await std::move(reads[i]);
            if (entry)
                index->insert(documents.at(first + i).path, std::move(*entry));
        }
    }
    promise.addResult(std::shared_ptr<const ContentIndex>(std::move(index)));
    promise.finish();
}

std::optional<TextSnippet::Index> HomeProvider::indexEntryFor(const std::optional<QJsonObject> &sideFile)
{
    const PdfMetadata metadata = PdfMetadata::fromJson(sideFile);
    if (!metadata.pagesText)
        return std::nullopt;
    TextSnippet::Index entry = TextSnippet::Index::fromText(metadata.pagesText->join(u'\n'));
    if (entry.flat.isEmpty())
        return std::nullopt;
    return entry;
}

QCoro::Task<std::optional<TextSnippet::Index>> HomeProvider::contentOf(PdfFileInfo file)
{
    // A missing, unreadable or text-less side file just leaves the PDF out of the index.
    try {
        const std::optional<QJsonObject> sideFile = co_await storage_.loadPdfMetadata(file.path);
        if (!sideFile)
            co_return std::nullopt;
        const auto build = [sideFile] { return indexEntryFor(sideFile); };
        co_return co_await runInBackground(build);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> HomeProvider::search(QString query)
{
    const int generation = ++searchGeneration_;
    searchQuery_ = query;
    if (query.isEmpty()) {
        setSearchResults({});
        isContentSearching_ = false;
        emit changed();
        co_return;
    }
    const bool contentWanted = WhiteSpace::trim(query).size() >= kMinimumContentQuery;
    const bool searching = contentWanted && !indexReady_;
    if (searching != isContentSearching_) {
        isContentSearching_ = searching;
        emit changed();
    }
    QPointer<HomeProvider> self(this);
    try {
        co_await searchFiles(generation, query, contentWanted);
    } catch (...) {
        if (self && generation == searchGeneration_ && isContentSearching_) {
            isContentSearching_ = false;
            emit changed();
        }
        throw;
    }
    if (self && generation == searchGeneration_ && isContentSearching_) {
        isContentSearching_ = false;
        emit changed();
    }
}

QCoro::Task<void> HomeProvider::searchFiles(int generation, QString query, bool contentWanted)
{
    QPointer<HomeProvider> self(this);
    const std::shared_ptr<FilesRequest> request = loadAllFiles();
    const QFuture<std::shared_ptr<const SearchableFiles>> filesFuture = request->future;
    const std::shared_ptr<const SearchableFiles> files = co_await filesFuture;
    if (!self || generation != searchGeneration_)
        co_return;

    // Name pass: name, department folder, month folder (by its file-name form), year.
    const QString lower = query.toLower();
    const QString norm = StringUtils::normalizeForFileName(query);
    QList<PdfFileInfo> nameHits;
    QSet<QString> nameHitPaths;
    for (qsizetype i = 0; i < files->files.size(); ++i) {
        const bool hit = files->lowerNames.at(i).contains(lower) || files->lowerDepartments.at(i).contains(lower)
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
        indexRequest = startIndex(files);
    }
    const QFuture<std::shared_ptr<const ContentIndex>> indexFuture = indexRequest->future;
    const std::shared_ptr<const ContentIndex> index = co_await indexFuture;
    if (!self)
        co_return;
    if (memoised && request == allFilesFuture_)
        indexReady_ = true;
    if (generation != searchGeneration_)
        co_return;

    const auto match = [files, index, nameHitPaths, query] { return contentHits(*files, *index, nameHitPaths, query); };
    const QList<PdfFileInfo> hits = co_await runInBackground(match);
    if (!self || generation != searchGeneration_ || hits.isEmpty())
        co_return;
    setSearchResults(nameHits + hits);
    isContentSearching_ = false;
    emit changed();
}

void HomeProvider::clearSearch()
{
    ++searchGeneration_;
    searchQuery_.clear();
    setSearchResults({});
    isContentSearching_ = false;
    emit changed();
}

QCoro::Task<void> HomeProvider::deleteFile(PdfFileInfo file)
{
    co_await storage_.deleteFile(file.path);
    co_await refresh();
}

QCoro::Task<void> HomeProvider::deleteFolder(std::optional<QString> department, std::optional<QString> locality,
                                             std::optional<QString> month, std::optional<int> year)
{
    if (locality || department) {
        std::exception_ptr failure;
        try {
            co_await storage_.deleteFolderFiles(department, locality, month, year);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // What was deleted before the failure must leave the lists; the delete's own
            // error is the one reported.
            try {
                co_await refresh();
            } catch (...) { }
            std::rethrow_exception(failure);
        }
    }
    co_await refresh();
}

QCoro::Task<int> HomeProvider::countFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                                std::optional<QString> month, std::optional<int> year)
{
    if (!locality && !department)
        co_return 0;
    const QList<PdfFileInfo> files = co_await storage_.listFolderFiles(department, locality, month, year);
    co_return int(files.size());
}

} // namespace paginor

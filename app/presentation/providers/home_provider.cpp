/*
 * Drives a folder browser in which picking an entry lists the level below it. A selection is
 * stored and announced first, then the store is asked, and the answer is written with its level
 * only if no other load began in between. The loaders share the load number, the selections and
 * the level, so a new loader must call `beginLoad` before its first request, pass its requests
 * through `whileLatest` and stop on an empty answer. Going back needs no request, because the
 * lists of the upper levels are still in their models.
 */
#include "presentation/providers/home_provider.h"

#include "core/utils/ignoring_failure.h"
#include "domain/repositories/storage_repository.h"

#include <QPointer>

#include <stdexcept>

namespace paginor {

HomeProvider::HomeProvider(StorageRepository &storage, QObject *parent)
    : QObject(parent)
    , storage_(storage)
    , recentModel_(new FileListModel(false, this))
    , localityModel_(new FolderListModel(this))
    , departmentModel_(new FolderListModel(this))
    , yearModel_(new FolderListModel(this))
    , monthModel_(new FolderListModel(this))
    , fileModel_(new FileListModel(true, this))
    , search_(new HomeSearch(storage, this))
{
    // Forwarded signal to signal, so properties whose values live in the search, such as
    // `searchQuery`, still notify through this object.
    connect(search_, &HomeSearch::changed, this, &HomeProvider::changed);
}

HomeProvider::~HomeProvider() = default;

const QList<PdfFileInfo> &HomeProvider::recentFiles() const
{
    return recentModel_->files();
}

const QList<PdfFileInfo> &HomeProvider::fileList() const
{
    return fileModel_->files();
}

QString HomeProvider::currentPath() const
{
    // Grows with the depth of the selection: locality A, department B and year 2024 give "A / B /
    // 2024".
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
    // An unset selection becomes an invalid QVariant, which QML sees as undefined and can tell
    // from an empty string. The three getters below do the same.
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
    localityModel_->setTitles(list);
}

void HomeProvider::setDepartmentList(const QStringList &list)
{
    departmentModel_->setTitles(list);
}

void HomeProvider::setYearList(const QList<int> &list)
{
    yearModel_->setYears(list);
}

void HomeProvider::setMonthList(const QStringList &list)
{
    monthModel_->setTitles(list);
}

void HomeProvider::setFileList(const QList<PdfFileInfo> &files)
{
    fileModel_->setFiles(files);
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
    // Taking a number makes the earlier loads stale: with loads 3 and 4 running, `loadNumber_` is
    // 4 and the answer to 3 is dropped. Selections set before this call are announced by its
    // signal.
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
    // The provider can be destroyed while the request runs, so this pointer has to be tested
    // before any member is touched.
    QPointer<HomeProvider> self(this);
    try {
        T value = co_await std::move(request);
        // An empty answer means overtaken or destroyed, and the caller must then return without
        // touching a member. An empty list from the store is still a value and gets shown.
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
    search_->invalidateSearch();
    const int load = beginLoad();
    auto recentRequest = storage_.getRecentFiles(kRecentFiles);
    const auto recent = co_await whileLatest(load, std::move(recentRequest));
    if (!recent)
        co_return;
    // The recent files are held back until this second answer is in, so a failure here leaves both
    // old lists in place.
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
    // A new locality clears the deeper selections, which belonged to the former one.
    const Selections chosen{locality, std::nullopt, std::nullopt, std::nullopt};
    setSelections(chosen);
    const int load = beginLoad();
    auto request = storage_.getDepartments(locality);
    const auto departments = co_await whileLatest(load, std::move(request));
    if (!departments)
        co_return;
    // Written again because the members may have changed during the wait: `goBack` resets them
    // without starting a load.
    setSelections(chosen);
    setDepartmentList(*departments);
    finishLoad(NavigationLevel::Departments);
}

QCoro::Task<void> HomeProvider::selectDepartment(QString department)
{
    // The locality is taken over from the current selection and may be unset; the request passes
    // it on as an optional either way.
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
    // The file listing takes a plain department and year, so unset ones must be ruled out before
    // they are dereferenced. The load has already begun, so the loading state is ended by hand
    // before the throw, which reaches whoever awaits the task.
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
    search_->invalidateSearch();
    const int load = beginLoad();
    // The folder opened here always lies under this one label, which serves both as the locality
    // of the requests and as the selection.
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
    // The requests go out one after another, so a newer load ends the chain at the next answer and
    // the remaining ones are not sent.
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
    // The lists of all levels are filled, so `goBack` from the files finds each upper list already
    // loaded.
    setRecentFiles(*recent);
    setLocalityList(*localities);
    setDepartmentList(*departments);
    setYearList(*years);
    setMonthList(*months);
    setFileList(*files);
    // Unlike the select methods, the selections are first set here, so `currentPath` names the
    // former place until the whole folder has loaded.
    setSelections({locality, folder.segment, folder.year, folder.monthSegment});
    finishLoad(NavigationLevel::Files);
}

void HomeProvider::goBack()
{
    // Leaving a level resets the selection that opened it and empties its list: from the files of
    // a month, the month is reset and the month list, still loaded, is current again. At the top
    // nothing changes, though the signal is still sent.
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
    search_->invalidateSearch();
    QPointer<HomeProvider> self(this);
    // Repeats the selection that opened the current level: at the months of 2024,
    // `selectYear(2024)` reads them again. A level whose selections are incomplete is skipped,
    // which also keeps `selectMonth` from throwing.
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
    // A loader returns normally even when the provider was destroyed during its wait, so this is
    // checked before `storage_` is used.
    if (!self)
        co_return;
    // Read outside the load numbers: the recent files do not depend on the open folder, so a newer
    // navigation need not discard them.
    const QList<PdfFileInfo> recent = co_await storage_.getRecentFiles(kRecentFiles);
    if (!self)
        co_return;
    setRecentFiles(recent);
    emit changed();
    // With the memos dropped above, repeating the query searches a new listing, so deleted files
    // leave the results too.
    if (!search_->searchQuery().isEmpty())
        co_await search_->search(search_->searchQuery());
}

QCoro::Task<void> HomeProvider::deleteFile(PdfFileInfo file)
{
    // If the delete throws, the refresh is skipped and the error goes straight to the caller.
    co_await storage_.deleteFile(file.path);
    co_await refresh();
}

QCoro::Task<void> HomeProvider::deleteFolder(std::optional<QString> department, std::optional<QString> locality,
                                             std::optional<QString> month, std::optional<int> year)
{
    // A month or year alone names no folder to delete, so such a call only refreshes.
    if (locality || department) {
        // C++ allows no `co_await` inside a catch handler, so the exception is carried out of it
        // and thrown again after the refresh.
        std::exception_ptr failure;
        try {
            co_await storage_.deleteFolderFiles(department, locality, month, year);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // What was deleted before the failure must leave the lists; the delete's own
            // error is the one reported.
            co_await ignoringFailure(refresh());
            std::rethrow_exception(failure);
        }
    }
    co_await refresh();
}

QCoro::Task<int> HomeProvider::countFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                                std::optional<QString> month, std::optional<int> year)
{
    // The same condition as in `deleteFolder`: for a year alone the count is 0, matching a delete
    // that would remove nothing.
    if (!locality && !department)
        co_return 0;
    const QList<PdfFileInfo> files = co_await storage_.listFolderFiles(department, locality, month, year);
    co_return int(files.size());
}

} // namespace paginor

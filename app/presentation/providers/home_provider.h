#pragma once

#include "domain/entities/home_folder.h"
#include "domain/entities/pdf_file_info.h"
#include "presentation/models/file_list_model.h"
#include "presentation/models/folder_list_model.h"
#include "presentation/providers/home_search.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

class StorageRepository;

// The home browser's state: the documents folder as a five-level tree (locality, department,
// year, month, files), the five most recent files, deletes, and the search over file and
// folder names and the recognised text kept in the side files (HomeSearch, behind this one's
// search members). It reads and deletes only through the store and listens to nobody: screens
// call `refresh` when the folder may have changed behind it. `changed` is the one notification
// of every change.
//
// Overlapping loaders: each takes a load number and only the latest one writes its lists,
// selections and level and clears `isLoading`, so a slow answer for a folder the user has
// already left never shows under another folder. Searches are ordered by a generation in
// the same way. The search memoises the newest files and, once built, their content index
// until the next refresh, `loadInitialData` or `openFolder`.
class HomeProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application: App.homeProvider")
    Q_PROPERTY(NavigationLevel level READ currentLevel NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(paginor::FileListModel *recentFiles READ recentFilesModel CONSTANT)
    Q_PROPERTY(paginor::FolderListModel *localities READ localitiesModel CONSTANT)
    Q_PROPERTY(paginor::FolderListModel *departments READ departmentsModel CONSTANT)
    Q_PROPERTY(paginor::FolderListModel *years READ yearsModel CONSTANT)
    Q_PROPERTY(paginor::FolderListModel *months READ monthsModel CONSTANT)
    Q_PROPERTY(paginor::FileListModel *files READ filesModel CONSTANT)
    Q_PROPERTY(paginor::FileListModel *searchResults READ searchResultsModel CONSTANT)
    Q_PROPERTY(QVariant selectedLocality READ selectedLocalityValue NOTIFY changed)
    Q_PROPERTY(QVariant selectedDepartment READ selectedDepartmentValue NOTIFY changed)
    Q_PROPERTY(QVariant selectedYear READ selectedYearValue NOTIFY changed)
    Q_PROPERTY(QVariant selectedMonth READ selectedMonthValue NOTIFY changed)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY changed)
    Q_PROPERTY(bool isContentSearching READ isContentSearching NOTIFY changed)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY changed)

public:
    // Screens compare the level as these values (`HomeProvider.Files`).
    enum class NavigationLevel { Localities, Departments, Years, Months, Files };
    Q_ENUM(NavigationLevel)

    static constexpr int kRecentFiles = 5;

    explicit HomeProvider(StorageRepository &storage, QObject *parent = nullptr);
    ~HomeProvider() override;

    QCoro::Task<void> loadInitialData();
    QCoro::Task<void> selectLocality(QString locality);
    QCoro::Task<void> selectDepartment(QString department);
    QCoro::Task<void> selectYear(int year);
    QCoro::Task<void> selectMonth(QString month);
    // Opens the files level of a Piedade month folder directly.
    QCoro::Task<void> openFolder(HomeFolder folder);
    void goBack();
    QCoro::Task<void> refresh();

    QCoro::Task<void> search(QString query) { return search_->search(std::move(query)); }
    void clearSearch() { search_->clearSearch(); }

    QCoro::Task<void> deleteFile(PdfFileInfo file);
    QCoro::Task<void> deleteFolder(std::optional<QString> department, std::optional<QString> locality,
                                   std::optional<QString> month, std::optional<int> year);
    QCoro::Task<int> countFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                      std::optional<QString> month, std::optional<int> year);

    NavigationLevel currentLevel() const { return level_; }
    bool isLoading() const { return isLoading_; }
    const QList<PdfFileInfo> &recentFiles() const;
    QStringList localityList() const { return localityModel_->titles(); }
    QStringList departmentList() const { return departmentModel_->titles(); }
    QList<int> yearList() const { return yearModel_->years(); }
    QStringList monthList() const { return monthModel_->titles(); }
    const QList<PdfFileInfo> &fileList() const;
    const std::optional<QString> &selectedLocality() const { return selectedLocality_; }
    const std::optional<QString> &selectedDepartment() const { return selectedDepartment_; }
    std::optional<int> selectedYear() const { return selectedYear_; }
    const std::optional<QString> &selectedMonth() const { return selectedMonth_; }
    const QString &searchQuery() const { return search_->searchQuery(); }
    const QList<PdfFileInfo> &searchResults() const { return search_->searchResults(); }
    bool isContentSearching() const { return search_->isContentSearching(); }
    // The selections that are set, joined by " / "; "Paginor" with none.
    QString currentPath() const;

    FileListModel *recentFilesModel() const { return recentModel_; }
    FolderListModel *localitiesModel() const { return localityModel_; }
    FolderListModel *departmentsModel() const { return departmentModel_; }
    FolderListModel *yearsModel() const { return yearModel_; }
    FolderListModel *monthsModel() const { return monthModel_; }
    FileListModel *filesModel() const { return fileModel_; }
    FileListModel *searchResultsModel() const { return search_->resultsModel(); }

signals:
    void changed();

private:
    QVariant selectedLocalityValue() const;
    QVariant selectedDepartmentValue() const;
    QVariant selectedYearValue() const;
    QVariant selectedMonthValue() const;

    struct Selections
    {
        std::optional<QString> locality;
        std::optional<QString> department;
        std::optional<int> year;
        std::optional<QString> month;
    };
    void setSelections(const Selections &selections);

    // Loader frame: a new load number, `isLoading` on, notified; the store's answer only
    // while that load is still the latest; the level shown and `isLoading` off, notified.
    int beginLoad();
    bool isLatestLoad(int load) const { return load == loadNumber_; }
    template<typename T>
    QCoro::Task<std::optional<T>> whileLatest(int load, QCoro::Task<T> request);
    void finishLoad(NavigationLevel level);

    void setRecentFiles(const QList<PdfFileInfo> &files);
    void setLocalityList(const QStringList &list);
    void setDepartmentList(const QStringList &list);
    void setYearList(const QList<int> &list);
    void setMonthList(const QStringList &list);
    void setFileList(const QList<PdfFileInfo> &files);

    StorageRepository &storage_;

    NavigationLevel level_ = NavigationLevel::Localities;
    // Nothing is read yet: the home shows no empty level before its first answer.
    bool isLoading_ = true;
    int loadNumber_ = 0;
    std::optional<QString> selectedLocality_;
    std::optional<QString> selectedDepartment_;
    std::optional<int> selectedYear_;
    std::optional<QString> selectedMonth_;

    FileListModel *recentModel_;
    FolderListModel *localityModel_;
    FolderListModel *departmentModel_;
    FolderListModel *yearModel_;
    FolderListModel *monthModel_;
    FileListModel *fileModel_;
    HomeSearch *search_;
};

} // namespace paginor

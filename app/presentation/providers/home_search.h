#pragma once

#include "domain/entities/pdf_file_info.h"
#include "domain/entities/text_snippet.h"
#include "presentation/models/file_list_model.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace paginor {

class StorageRepository;

// The home browser's search over the newest files: their names, department and month folders
// and years first, then the recognised text kept in their side files. Searches are ordered by
// a generation: only the latest one writes the results. It memoises the newest files and, once
// built, their content index until `invalidateSearch`. `changed` is its one notification;
// the home browser passes it on as its own.
class HomeSearch : public QObject
{
    Q_OBJECT

public:
    // The search reads at most this many of the newest files.
    static constexpr int kSearchedFiles = 1000;
    // Side files read at once while the content index is built.
    static constexpr int kIndexBatch = 20;
    static constexpr int kMinimumContentQuery = 3;

    // The search form of the newest files: the list with its lower-cased and folded names,
    // lower-cased departments, normalised month folders and year texts, made once per memo.
    struct SearchableFiles
    {
        QList<PdfFileInfo> files;
        QStringList lowerNames;
        // Folded as the content search folds: no case, no accents.
        QStringList foldedNames;
        QStringList lowerDepartments;
        QStringList normalizedMonths;
        QStringList yearTexts;

        static SearchableFiles from(QList<PdfFileInfo> files);
    };
    // Path → search form of the file's recognised text; immutable once built.
    using ContentIndex = QHash<QString, TextSnippet::Index>;

    // The recognised text of a side file as the index keeps it; nothing without text.
    static std::optional<TextSnippet::Index> indexEntryFor(const std::optional<QJsonObject> &sideFile);

    explicit HomeSearch(StorageRepository &storage, QObject *parent = nullptr);
    ~HomeSearch() override;

    QCoro::Task<void> search(QString query);
    void clearSearch();
    // Forgets the memoised files and index: the folder may have changed.
    void invalidateSearch();

    const QString &searchQuery() const { return searchQuery_; }
    const QList<PdfFileInfo> &searchResults() const;
    bool isContentSearching() const { return isContentSearching_; }
    FileListModel *resultsModel() const { return results_; }

signals:
    void changed();

private:
    template<typename T>
    struct SharedRequest
    {
        QFuture<T> future;
    };
    using FilesRequest = SharedRequest<std::shared_ptr<const SearchableFiles>>;
    using IndexRequest = SharedRequest<std::shared_ptr<const ContentIndex>>;

    void setSearchResults(const QList<PdfFileInfo> &files);
    std::shared_ptr<FilesRequest> loadAllFiles();
    QCoro::Task<void> fillAllFiles(QPromise<std::shared_ptr<const SearchableFiles>> promise,
                                   std::weak_ptr<FilesRequest> request);
    std::shared_ptr<IndexRequest> startIndex(std::shared_ptr<const SearchableFiles> files);
    QCoro::Task<void> fillIndex(QPromise<std::shared_ptr<const ContentIndex>> promise,
                                std::shared_ptr<const SearchableFiles> files);
    QCoro::Task<std::optional<TextSnippet::Index>> contentOf(PdfFileInfo file);
    QCoro::Task<void> searchFiles(int generation, QString query, bool contentWanted);

    StorageRepository &storage_;
    QString searchQuery_;
    bool isContentSearching_ = false;
    int searchGeneration_ = 0;
    std::shared_ptr<FilesRequest> allFilesFuture_;
    std::shared_ptr<IndexRequest> indexFuture_;
    bool indexReady_ = false;
    FileListModel *results_;
};

} // namespace paginor

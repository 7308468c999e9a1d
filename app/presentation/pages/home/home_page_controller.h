#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/pdf_file_info.h"
#include "presentation/providers/home_provider.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace paginor {

class DialogPresenter;
class DocumentProvider;
class HomeFilesController;
class LeaveDocumentFlows;
class Navigator;
class TransientMessageQueue;

// The home screen's flows: its start, the search field with its 300 ms delay, the back button,
// opening and deleting folders. The lists and their state are the HomeProvider's; this keeps
// only what belongs to one shown screen (search mode and the field's text). After every wait
// it goes on only while its screen is still shown.
class HomePageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    // A Piedade month folder ("PIEDADE/2024/MARCO") to open instead of the top level.
    Q_PROPERTY(QString initialFolder READ initialFolder WRITE setInitialFolder NOTIFY changed)
    // The screen's file actions, whose selection and form rebuilding the edit and merge use.
    Q_PROPERTY(paginor::HomeFilesController *files READ files WRITE setFiles NOTIFY changed)
    Q_MOC_INCLUDE("presentation/pages/home/home_files_controller.h")

public:
    static constexpr int kSearchDelayMs = 300;

    // Other collaborators than the run's own (they must outlive this controller); none may be
    // missing.
    struct Services
    {
        HomeProvider *home = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        TransientMessageQueue *messages = nullptr;
    };

    explicit HomePageController(QObject *parent = nullptr);
    void setServices(Services services);

    // Once the first frame is shown: the given folder (the top level when that fails), or the
    // top level. Not waited for; failures are not reported here.
    Q_INVOKABLE void start();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void openSearch();
    // Closes search mode, empties the field and the search.
    Q_INVOKABLE void closeSearch();
    // Every change of the field: a new search 300 ms after the last one, or none at once
    // when the field is empty.
    Q_INVOKABLE void setSearchText(const QString &text);
    // Pull-to-refresh: the task ends with the refresh.
    Q_INVOKABLE QCoro::QmlTask refresh();
    // A tap on a folder of the current level (the row's value: a name or a year).
    Q_INVOKABLE void openEntry(const QVariant &value);
    // A swiped folder of the current level: asks, deletes, answers whether it was deleted.
    Q_INVOKABLE QCoro::QmlTask askDeleteFolder(const QString &title, const QVariant &value);

    // The icon name and colour of a folder row: {icon, color}, without a colour where the
    // theme's primary colour is meant.
    QVariantMap folderLook(HomeProvider::NavigationLevel level, const QString &title) const;
    // The same for QML (a HomeProvider.NavigationLevel value); a number no level has looks as a
    // plain folder.
    Q_INVOKABLE QVariantMap folderLook(int level, const QString &title) const;

    // What an empty level says on arrival: its placeholder ("Nenhum documento. Escaneie seu
    // primeiro documento"), except at the top level under the draft card, which is said first
    // ("Documento em andamento, 3 páginas. Nenhum documento salvo").
    static QString emptyLevelSummary(HomeProvider::NavigationLevel level, int draftPageCount,
                                     const QString &placeholder);
    // The same for QML (a HomeProvider.NavigationLevel value).
    Q_INVOKABLE QString emptyLevelSummary(int level, int draftPageCount, const QString &placeholder) const;

    QCoro::Task<bool> confirmDeleteFolder(QString label, std::optional<QString> locality,
                                          std::optional<QString> department, std::optional<int> year,
                                          std::optional<QString> month);
    static QString deleteFolderWarning(std::optional<int> count);

    bool searchOpen() const { return searchOpen_; }
    QString searchText() const { return searchText_; }
    QString initialFolder() const { return initialFolder_; }
    void setInitialFolder(const QString &folder);
    bool searchPending() const { return debounce_.isActive(); }

    // ---- starting, resuming, editing and merging documents (home_page_documents.cpp) ----
    static inline const QString kStartNewLabel = QStringLiteral("Começar novo");
    static inline const QString kDiscardAndEditLabel = QStringLiteral("Descartar e editar");
    static inline const QString kDiscardAndMergeLabel = QStringLiteral("Descartar e juntar");
    static inline const QString kLoadingPages = QStringLiteral("Carregando páginas...");

    // The document session, and whether the batch mode is available (its form then settles a
    // stored draft itself).
    void setDocumentServices(DocumentProvider &document, std::function<bool()> piedadeAvailable);
    HomeFilesController *files() const;
    void setFiles(HomeFilesController *files);

    // "Escanear".
    Q_INVOKABLE QCoro::QmlTask startNewDocument();
    // The draft card's actions.
    Q_INVOKABLE QCoro::QmlTask continueDraft();
    Q_INVOKABLE QCoro::QmlTask discardDraft();
    // "Editar" of a file row, a recent file or the PDF viewer.
    Q_INVOKABLE QCoro::QmlTask editPdf(const QVariantMap &file);
    // "Juntar selecionados", over the current folder's files.
    Q_INVOKABLE QCoro::QmlTask mergeSelected();

    QCoro::Task<void> startNewDocumentTask();
    // True to go on with another document: no stored draft, or the user discarded it.
    // Keeping it reopens the draft and answers false.
    QCoro::Task<bool> resolveDraftConflict(QString discardLabel = kStartNewLabel);
    QCoro::Task<void> continueDraftTask();
    QCoro::Task<void> discardDraftTask();
    QCoro::Task<void> editPdfTask(PdfFileInfo file);
    QCoro::Task<void> mergeSelectedTask(QList<PdfFileInfo> files);
    bool openingDraft() const { return openingDraft_; }

signals:
    void changed();

private:
    bool hasServices() const;
    bool stillShown() const;
    void clearSearch();
    QCoro::Task<void> startLoads();
    QCoro::Task<void> runSearch(QString text);
    QCoro::Task<void> openEntryTask(QVariant value);
    bool documentReady();
    // After a document screen closed: the tree and the draft card show what is stored now.
    void refreshAfterDocument();
    QCoro::Task<void> openForm(std::optional<DocumentFormData> form);

    QPointer<HomeProvider> home_;
    Navigator *navigator_ = nullptr;
    DialogPresenter *dialogs_ = nullptr;
    TransientMessageQueue *messages_ = nullptr;
    bool searchOpen_ = false;
    QString searchText_;
    QString pendingSearch_;
    QString initialFolder_;
    QTimer debounce_;
    QPointer<DocumentProvider> document_;
    std::function<bool()> piedadeAvailable_;
    QPointer<HomeFilesController> files_;
    LeaveDocumentFlows *draftDialogs_ = nullptr;
    bool openingDraft_ = false;
};

} // namespace paginor

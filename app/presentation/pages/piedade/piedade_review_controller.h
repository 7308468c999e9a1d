#pragma once

#include "domain/entities/folder_scan.h"
#include "domain/entities/home_folder.h"
#include "presentation/models/piedade_item_list_model.h"
#include "presentation/providers/piedade_provider.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace paginor {

class Announcer;
class DialogPresenter;
class DocumentProvider;
class Navigator;
class PageImageProvider;
class PiedadeItem;
class TransientMessageQueue;

// The review screen of a Piedade batch: the summary, the save bar, the busy overlay and the
// import row, and every flow that starts there: edit a page, delete, add documents, confirm and
// save, the result sheet. The cards and what they do are its list model's
// (PiedadeItemListModel). The batch's data stays in the batch; this holds only the screen's
// own save.
//
// Made for the screen it belongs to: after every wait it goes on only while that screen is
// still shown (and, before opening or reading anything, while the batch is still active).
class PiedadeReviewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The batch shown; another than the one of its services may be given.
    Q_PROPERTY(paginor::PiedadeProvider *batch READ batch WRITE setBatch NOTIFY changed)
    // The cards, with their filter and their actions.
    Q_PROPERTY(paginor::PiedadeItemListModel *model READ model CONSTANT)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY changed)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool hasIssues READ hasIssues NOTIFY changed)
    Q_PROPERTY(bool mixed READ mixed NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool overlayShown READ overlayShown NOTIFY changed)
    Q_PROPERTY(QString overlayMessage READ overlayMessage NOTIFY changed)
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
    Q_PROPERTY(QString importText READ importText NOTIFY changed)
    Q_PROPERTY(QString importAccessibleName READ importAccessibleName NOTIFY changed)
    // (done − 1) ÷ total, or -1 for an indeterminate bar.
    Q_PROPERTY(qreal importFraction READ importFraction NOTIFY changed)
    Q_PROPERTY(QString importProgressText READ importProgressText NOTIFY changed)
    // The files read and their number, both 0 before the count is known.
    Q_PROPERTY(int importDone READ importDone NOTIFY changed)
    Q_PROPERTY(int importTotal READ importTotal NOTIFY changed)
    Q_PROPERTY(bool canCancelImport READ canCancelImport NOTIFY changed)

public:
    static inline const QString kSavingMessage = QStringLiteral("Salvando arquivos...");
    static inline const QString kReadingMessage = QStringLiteral("Lendo documento...");
    static inline const QString kProcessingMessage = QStringLiteral("Processando imagem...");
    static inline const QString kNothingToReview = QStringLiteral("Nenhum documento para revisar.");
    static inline const QString kNoDocuments = QStringLiteral("Nenhum documento.");
    static inline const QString kBusy = QStringLiteral("Aguarde o fim do processamento.");
    static inline const QString kCancellingImport = QStringLiteral("Cancelando a importação...");
    static inline const QString kImportingFolder = QStringLiteral("Importando a pasta");
    static constexpr std::chrono::milliseconds kMessageDuration{4000};
    // The summary is said once the batch has rested this long: the reading starts a moment
    // after an import ends, and a summary said in between would be stale at once; and a
    // screen reader flooded by the cards just built drops what shows off its focus.
    static constexpr std::chrono::milliseconds kSummarySettle{1500};

    static QUrl resultSheet();

    // Asks for a folder to add to a mixed batch; none when the user gave up or it failed.
    using FolderPicker = std::function<QCoro::Task<std::optional<FolderScan>>()>;
    // Asks before leaving the batch for the home screen.
    using LeaveRoutine = std::function<QCoro::Task<void>()>;

    explicit PiedadeReviewController(QObject *parent = nullptr);
    ~PiedadeReviewController() override;

    // Its collaborators (they must outlive this controller); only those marked may be none.
    struct Services
    {
        PiedadeProvider *batch = nullptr;
        DocumentProvider *document = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        TransientMessageQueue *messages = nullptr;
        // May be none.
        Announcer *announcer = nullptr;
        // None: the cards show no thumbnails.
        PageImageProvider *images = nullptr;
    };
    void setServices(Services services);
    void setFolderPicker(FolderPicker picker) { pickFolder_ = std::move(picker); }
    void setLeaveRoutine(LeaveRoutine leave) { leaveToHome_ = std::move(leave); }

    // Texts.
    static QString filesText(int count);
    static QString summaryFor(int ready, int review);
    static QString saveTextFor(int count);
    static QString confirmTitleFor(int count, const QString &folder);
    static QString resultMessageFor(int count, const QString &folder);

    PiedadeProvider *batch() const { return batch_; }
    void setBatch(PiedadeProvider *batch);
    PiedadeItemListModel *model() { return &model_; }
    QString summaryText() const;
    QString emptyText() const;
    int fileCount() const;
    QString saveText() const { return saveTextFor(fileCount()); }
    bool canSave() const;
    bool hasIssues() const;
    bool mixed() const;
    bool canAdd() const;
    bool active() const;
    bool saving() const { return saving_; }
    bool overlayShown() const;
    QString overlayMessage() const;
    bool importing() const;
    QString importText() const;
    QString importAccessibleName() const;
    qreal importFraction() const;
    QString importProgressText() const;
    int importDone() const;
    int importTotal() const;
    bool canCancelImport() const;

    // After the screen's first frame: reads what still needs it, unless an import runs.
    Q_INVOKABLE void start();
    // The platform's back action.
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void cancelImport();

    Q_INVOKABLE QCoro::QmlTask editImage(const QString &id);
    Q_INVOKABLE QCoro::QmlTask deleteItem(const QString &id);
    Q_INVOKABLE QCoro::QmlTask addDocuments();
    Q_INVOKABLE QCoro::QmlTask confirmAndSave();
    Q_INVOKABLE QCoro::QmlTask save();

    // The two error listeners: the batch's, whose failed save offers a retry, and the
    // document's, which is silent during an import.
    Q_INVOKABLE QVariant readBatchError() const;
    Q_INVOKABLE void clearBatchError();
    Q_INVOKABLE QVariant readDocumentError() const;
    Q_INVOKABLE void clearDocumentError();

    QCoro::Task<void> editImageTask(QString id);
    QCoro::Task<void> deleteTask(QString id);
    QCoro::Task<void> addDocumentsTask();
    QCoro::Task<void> confirmAndSaveTask();
    QCoro::Task<void> saveTask();
    QCoro::Task<void> showResult(int count, QString folder, std::optional<HomeFolder> homeFolder);

signals:
    void changed();

private:
    bool hasServices() const;
    bool stillShown() const;
    void connectBatch();
    void onBatchChanged();
    void onDocumentChanged();
    void refresh();
    void announceChanges();
    void announceSettledSummary();
    void showMessage(const QString &text);

    QPointer<PiedadeProvider> batch_;
    QPointer<DocumentProvider> document_;
    Navigator *navigator_ = nullptr;
    DialogPresenter *dialogs_ = nullptr;
    QPointer<TransientMessageQueue> messages_;
    QPointer<Announcer> announcer_;
    PageImageProvider *images_ = nullptr;
    FolderPicker pickFolder_;
    LeaveRoutine leaveToHome_;
    QMetaObject::Connection batchSubscription_;
    QMetaObject::Connection documentSubscription_;

    PiedadeItemListModel model_;
    // A save started here that did not fail: the screen is done with its batch.
    bool saving_ = false;
    // That save is still writing; the busy overlay ends with it, before the result shows.
    bool saveRunning_ = false;
    QString announcedSummary_;
    QString announcedImport_;
    QTimer summarySettle_;
};

} // namespace paginor

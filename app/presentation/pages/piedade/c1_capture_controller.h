#pragma once

#include "domain/entities/captured_images.h"
#include "presentation/models/c1_pair_list_model.h"
#include "presentation/pages/piedade/c1_capture_texts.h"
#include "presentation/widgets/scanner/capture_context.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace paginor {

class DialogPresenter;
class DocumentProvider;
class Navigator;
class PageImageProvider;
class PiedadeProvider;

// The guided capture of a Ficha C1 batch: which side of which ficha comes next, the single
// and batch captures, the list of captured pairs with their deletion, "Concluir" and the way
// back. Everything shown comes from the batch and the busy state of its document session;
// the screen holds nothing of its own. Made for its screen: after every wait it goes on only
// while that screen is still shown, and navigates only while the batch is still active.
class C1CaptureController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Opened from the review screen to add fichas to the running batch.
    Q_PROPERTY(bool addingMore READ addingMore WRITE setAddingMore NOTIFY changed)
    Q_PROPERTY(paginor::C1PairListModel *pairs READ pairs CONSTANT)
    Q_PROPERTY(bool hasPairs READ hasPairs NOTIFY changed)
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY changed)
    Q_PROPERTY(QString instruction READ instruction NOTIFY changed)
    Q_PROPERTY(QString mainButtonText READ mainButtonText NOTIFY changed)
    Q_PROPERTY(QString mainButtonIcon READ mainButtonIcon NOTIFY changed)
    Q_PROPERTY(bool showsGallery READ showsGallery NOTIFY changed)
    Q_PROPERTY(bool showsBatchBlock READ showsBatchBlock NOTIFY changed)
    Q_PROPERTY(bool showsScanBatch READ showsScanBatch NOTIFY changed)
    Q_PROPERTY(QString importBatchLabel READ importBatchLabel NOTIFY changed)
    Q_PROPERTY(QString batchNote READ batchNote NOTIFY changed)
    Q_PROPERTY(QVariantList helpTips READ helpTips NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY changed)
    Q_PROPERTY(QString overlayMessage READ overlayMessage NOTIFY changed)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY changed)
    Q_PROPERTY(bool canCancelImport READ canCancelImport NOTIFY changed)

public:
    // What a back attempt does.
    enum class BackDecision { close, finish, ignore, leaveToHome };

    // Leaves the batch and returns home, asking first.
    using LeaveRoutine = std::function<QCoro::Task<void>()>;

    explicit C1CaptureController(QObject *parent = nullptr);
    ~C1CaptureController() override;

    // Its collaborators (they must outlive this controller); only those marked may be none.
    struct Services
    {
        PiedadeProvider *batch = nullptr;
        DocumentProvider *document = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        // Names this controller's screen.
        CaptureContext capture;
        // May be none.
        PageImageProvider *images = nullptr;
        // None: back stays where it would leave the batch.
        LeaveRoutine leaveToHome{};
    };
    void setServices(Services services);
    // The host's capabilities; the run's record unless set.
    void setCapabilities(const C1Capabilities &host);

    bool addingMore() const { return addingMore_; }
    void setAddingMore(bool addingMore);
    C1PairListModel *pairs() { return &pairs_; }
    bool hasPairs() const { return pairs_.rowCount() > 0; }

    C1StepCard stepCard() const;
    QString stepTitle() const { return stepCard().title; }
    QString instruction() const { return stepCard().instruction; }
    QString mainButtonText() const { return stepCard().mainButton; }
    QString mainButtonIcon() const { return stepCard().mainIcon; }
    bool showsGallery() const { return stepCard().showsGallery; }
    bool showsBatchBlock() const { return stepCard().showsBatchBlock; }
    bool showsScanBatch() const { return stepCard().showsScanBatch; }
    QString importBatchLabel() const { return stepCard().importBatchLabel; }
    QString batchNote() const { return stepCard().batchNote; }
    QVariantList helpTips() const;

    // A document operation or a batch import runs.
    bool busy() const;
    bool canFinish() const;
    QString overlayMessage() const;
    bool isImporting() const;
    bool canCancelImport() const;

    static BackDecision decideBack(bool addingMore, bool batchActive, bool busy, bool openPair);

    // The step card's actions.
    Q_INVOKABLE QCoro::QmlTask scan();
    Q_INVOKABLE QCoro::QmlTask pickFromGallery();
    Q_INVOKABLE QCoro::QmlTask scanBatch();
    Q_INVOKABLE QCoro::QmlTask importBatch();
    // "Excluir par" of a tile.
    Q_INVOKABLE QCoro::QmlTask deletePair(const QString &pairId);
    // "Concluir".
    Q_INVOKABLE QCoro::QmlTask finish();
    // The back arrow, the Escape key.
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void cancelImport();

    // The document session's pending error for the screen's outer error listener, as
    // {message, retryable}: none while a batch import runs (it is shown after the import).
    Q_INVOKABLE QVariant documentError() const;
    Q_INVOKABLE void clearDocumentError();

    QCoro::Task<void> scanTask();
    QCoro::Task<void> pickFromGalleryTask();
    QCoro::Task<void> scanBatchTask();
    QCoro::Task<void> importBatchTask();
    QCoro::Task<void> deletePairTask(QString pairId);
    QCoro::Task<void> finishTask();
    QCoro::Task<void> goBackTask();

signals:
    void changed();

private:
    bool hasServices() const;
    bool stillShown() const;
    C1Capabilities host() const;
    QCoro::Task<void> importOne(std::optional<CapturedImages> images);
    QCoro::Task<void> importPairs(CapturedImages images, bool sortByName);

    QPointer<PiedadeProvider> batch_;
    QPointer<DocumentProvider> document_;
    Navigator *navigator_ = nullptr;
    DialogPresenter *dialogs_ = nullptr;
    CaptureContext capture_;
    LeaveRoutine leaveToHome_;
    std::optional<C1Capabilities> host_;
    C1PairListModel pairs_;
    bool addingMore_ = false;
    QMetaObject::Connection batchSubscription_;
};

} // namespace paginor

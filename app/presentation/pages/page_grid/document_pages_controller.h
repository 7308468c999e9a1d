#pragma once

#include "presentation/pages/edit/crop_edit_mode.h"
#include "presentation/pages/page_grid/add_pages_flow.h"
#include "presentation/pages/page_grid/pdf_generation_flow.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/pages/page_selection_controller.h"
#include "presentation/widgets/scanner/capture_context.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <utility>

namespace paginor {

class DialogPresenter;
class DocumentProvider;
class Navigator;

// The page grid's flows: the busy rule, taps, holds and drops on tiles, back, the page options
// sheet, the five batch actions of the selection toolbar and the undo message that follows a
// delete or a split, and the compression sheet; adding pages (AddPagesFlow) and turning the
// document into its PDF (PdfGenerationFlow) are flows of their own that it starts. The
// document is the session's; this holds the selection and the undo message of one shown
// screen. Made as a child of the screen it belongs to: after every wait it goes on only while
// that screen is still on the navigator's stack.
class DocumentPagesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(paginor::PageSelectionController *selection READ selection CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QStringList pageIds READ pageIds NOTIFY changed)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    Q_PROPERTY(bool sizeWarning READ sizeWarning NOTIFY changed)
    Q_PROPERTY(int partsCount READ partsCount NOTIFY changed)
    Q_PROPERTY(bool canReduce READ canReduce NOTIFY changed)
    Q_PROPERTY(bool splitAvailable READ splitAvailable NOTIFY changed)
    Q_PROPERTY(QList<int> selectedIndices READ selectedIndices NOTIFY changed)
    Q_PROPERTY(bool generating READ generating WRITE setGenerating NOTIFY changed)
    Q_PROPERTY(bool canGenerate READ canGenerate NOTIFY changed)
    // "8/10" while pages render, else empty; with its spoken form.
    Q_PROPERTY(QString renderProgressText READ renderProgressText NOTIFY changed)
    Q_PROPERTY(QString renderProgressLabel READ renderProgressLabel NOTIFY changed)

public:
    static inline const QString kBusyMessage = QStringLiteral("Aguarde o processamento terminar.");
    static inline const QString kUndoLabel = QStringLiteral("Desfazer");
    static constexpr std::chrono::milliseconds kBusyDuration{4000};
    static constexpr std::chrono::milliseconds kUndoDuration{5000};
    // Above this estimate (in MiB) the size strip warns.
    static constexpr double kWarningSizeMB = 9.9;
    static QUrl pageOptionsSheet();

    // The ways back to the home screen, each asking the user first.
    using LeaveRoutine = std::function<QCoro::Task<void>()>;
    // Whether extracted pages get a cover page.
    using CoverSetting = PdfGenerationFlow::CoverSetting;
    // Lists the files an extraction wrote: the document's folder, unread pages, the files.
    using ExtractResult = std::function<QCoro::Task<void>(QString folder, int ocrFailedPages, QStringList files)>;

    explicit DocumentPagesController(QObject *parent = nullptr);
    ~DocumentPagesController() override;

    // What it works with (they must outlive this controller): its PDF generation's, none
    // missing.
    using Services = PdfGenerationFlow::Services;
    void setServices(Services services);
    // Without them back and deleting every page emit `leaveRequested` / `discardRequested`.
    void setLeaveRoutines(LeaveRoutine leaveToHome, LeaveRoutine discardToHome);
    void setCoverSetting(CoverSetting showCover);
    void setExtractResult(ExtractResult showResult) { showExtractResult_ = std::move(showResult); }
    // Where captures come from; its screen is set to this controller.
    void setCaptureContext(CaptureContext context);

    PageSelectionController *selection() { return &selection_; }
    bool busy() const;
    QStringList pageIds() const;
    // "3 página(s) • ~1.5 MB": one decimal with a point, whatever the locale.
    QString sizeText() const;
    bool sizeWarning() const;
    int partsCount() const;
    bool canReduce() const;
    bool splitAvailable() const;
    QList<int> selectedIndices() const;
    bool generating() const { return generation_.generating(); }
    static QString sizeStripText(int pageCount, double estimatedMB);
    // The estimate decides, not its rounded text: 9.94 warns though it reads 9.9.
    static bool sizeWarnsAt(double estimatedMB) { return estimatedMB > kWarningSizeMB; }
    void setGenerating(bool generating) { generation_.setGenerating(generating); }
    bool failureShown() const { return generation_.failureShown(); }
    bool canGenerate() const;
    QString renderProgressText() const;
    QString renderProgressLabel() const;
    // (current, total) while `rendering` of `total` pages render: the first page still
    // rendering counted from the end, 1 to total.
    static std::optional<std::pair<int, int>> renderProgress(int rendering, int total);

    // True when the screen is idle; otherwise shows the busy message and answers false.
    Q_INVOKABLE bool ensureIdle();
    Q_INVOKABLE void tapPage(int index);
    Q_INVOKABLE void holdPage(const QString &id);
    // A drag ended: where the tile started and where it was dropped (equal for a hold).
    Q_INVOKABLE void reorder(int startIndex, int dropIndex);
    // The platform's back action: ends selection mode, else leaves the document.
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void selectAll();

    Q_INVOKABLE QCoro::QmlTask showPageOptions(const QString &id);
    Q_INVOKABLE QCoro::QmlTask editPage(int index);
    Q_INVOKABLE QCoro::QmlTask cropPage(int index);

    // The selection toolbar.
    Q_INVOKABLE QCoro::QmlTask rotateSelected();
    Q_INVOKABLE QCoro::QmlTask chooseFilter();
    Q_INVOKABLE QCoro::QmlTask extractSelected();
    Q_INVOKABLE QCoro::QmlTask splitSelected();
    Q_INVOKABLE QCoro::QmlTask deleteSelected();

    // The PDF action and the retry of a failed generation; a second press while one runs does
    // nothing.
    Q_INVOKABLE QCoro::QmlTask generate();
    // "Reduzir" on the size strip.
    Q_INVOKABLE QCoro::QmlTask compressAll();
    // The add button and the empty grid's choices.
    Q_INVOKABLE QCoro::QmlTask showAddOptions();
    Q_INVOKABLE QCoro::QmlTask startScanner();
    Q_INVOKABLE QCoro::QmlTask pickFromGallery();
    Q_INVOKABLE QCoro::QmlTask pickPdf();

    // The pending error as the screen's error listener shows it: {message, retryable}, or
    // none. Outside a generation nothing offers a retry; during one, the error is that
    // generation's failure message.
    Q_INVOKABLE QVariant readError();

    QCoro::Task<void> rotatePages(QList<int> indices);
    QCoro::Task<void> filterPages();
    QCoro::Task<void> extractPages();
    QCoro::Task<void> splitSelection();
    QCoro::Task<void> deletePages(QList<int> indices, bool fromSelection = false);
    QCoro::Task<void> pageOptions(QString id);
    QCoro::Task<void> openEditor(int index, CropEditMode mode, std::optional<QList<int>> pageIndices);

    QCoro::Task<void> compressAllPages();

    PdfGenerationFlow &generation() { return generation_; }
    AddPagesFlow &addPages() { return addPages_; }

    // The undo message on screen or waiting, 0 for none.
    MessageHandle undoMessage() const { return undoSnack_; }

signals:
    void changed();
    void leaveRequested();
    void discardRequested();

private:
    bool hasServices() const;
    bool stillShown() const;
    void onDocumentChanged();
    void showBusy();
    void showUndoSnack(const QString &text, bool keepCurrent = false);
    void forgetUndoSnack();
    void withdrawUndoSnack();
    QCoro::Task<void> leave(bool discard);

    std::optional<std::pair<int, int>> currentRenderProgress() const;

    PageSelectionController selection_;
    PdfGenerationFlow generation_;
    AddPagesFlow addPages_;
    QPointer<DocumentProvider> document_;
    Navigator *navigator_ = nullptr;
    DialogPresenter *dialogs_ = nullptr;
    QPointer<TransientMessageQueue> messages_;
    LeaveRoutine leaveToHome_;
    LeaveRoutine discardToHome_;
    CoverSetting showCover_;
    ExtractResult showExtractResult_;
    QMetaObject::Connection documentSubscription_;
    QMetaObject::Connection closedSubscription_;
    MessageHandle undoSnack_ = 0;
    std::optional<int> undoRevision_;
};

} // namespace paginor

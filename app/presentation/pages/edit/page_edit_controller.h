#pragma once

#include "domain/entities/document_page.h"
#include "domain/entities/image_filter.h"
#include "domain/entities/page_edits.h"
#include "domain/entities/page_source.h"
#include "domain/entities/platform_capabilities.h"
#include "presentation/pages/edit/crop_edit_mode.h"
#include "presentation/pages/edit/edit_undo_groups.h"
#include "presentation/widgets/crop/crop_editor_controller.h"
#include "presentation/widgets/edit/edit_mode_view_state.h"

#include <QByteArray>
#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace paginor {

class DialogPresenter;
class DocumentProvider;
class Navigator;
class PageImageProvider;
class ScannerRepository;
class TransientMessageQueue;

// The page editor: reviews the crops of a queue of pages one after another, or edits the
// document's pages (filters, adjustments, rotation, crop, book split, photo replacement,
// deletion) with an undo of the edits made on this screen. Every change goes through the
// document session; this keeps only the walk, the crop review of the page shown and its own
// undo groups. While it lives it holds an edit session on the document session, so one visit
// is one step of the document's history. After every wait it goes on only while its screen is
// still shown.
class PageEditController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(paginor::CropEditModes::CropEditMode mode READ mode NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(bool indexIsPage READ indexIsPage NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    // Raised on every change, for bindings that read per-page values.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

    // Crop review.
    Q_PROPERTY(paginor::CropEditorController *cropController READ cropControllerForView NOTIFY changed)
    Q_PROPERTY(QVariant cropSource READ cropSourceValue NOTIFY changed)
    Q_PROPERTY(int cropSourceRevision READ cropSourceRevision NOTIFY changed)
    Q_PROPERTY(bool cropSourceFailed READ cropSourceFailed NOTIFY changed)
    Q_PROPERTY(bool detectionFailed READ detectionFailed NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool rotating READ rotating NOTIFY changed)
    Q_PROPERTY(int position READ position NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(bool isDone READ isDone NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY changed)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)

    // Edit mode.
    Q_PROPERTY(QString currentPageId READ currentPageId NOTIFY changed)
    Q_PROPERTY(paginor::ImageFilters::ImageFilter currentFilter READ currentFilter NOTIFY changed)
    Q_PROPERTY(int currentBrightness READ currentBrightness NOTIFY changed)
    Q_PROPERTY(int currentContrast READ currentContrast NOTIFY changed)
    Q_PROPERTY(double estimatedSizeMB READ estimatedSizeMB NOTIFY changed)
    Q_PROPERTY(QStringList renderingPageIds READ renderingPageIds NOTIFY changed)
    Q_PROPERTY(bool canUndoEdit READ canUndoEdit NOTIFY changed)
    Q_PROPERTY(bool applyToAll READ applyToAll NOTIFY changed)
    Q_PROPERTY(bool toolsEnabled READ toolsEnabled NOTIFY changed)
    Q_PROPERTY(bool canBookSplit READ canBookSplit NOTIFY changed)
    Q_PROPERTY(bool offersBookSplit READ offersBookSplit NOTIFY changed)
    // What the comparison picture of each page depends on, in page order.
    Q_PROPERTY(QVariantList compareKeys READ compareKeys NOTIFY changed)

    // What a screen reader reads with the editor and hears on each move to another page.
    Q_PROPERTY(QString spokenSummary READ spokenSummary NOTIFY changed)

public:
    using UndoEntry = EditUndoGroups::Entry;
    using UndoGroup = EditUndoGroups::Group;

    // A replacement photo and where it came from.
    struct Photo
    {
        QString path;
        PageSource source = PageSource::gallery;
    };
    // Opens the platform image picker on a camera or the gallery; the path, or none.
    using PlatformImagePicker = std::function<QCoro::Task<std::optional<QString>>(PageSource source)>;

    static inline const QString kDiscarded = QStringLiteral("discarded");
    static inline const QString kDeleteRefused =
        QStringLiteral("Aguarde o processamento terminar para excluir a página.");
    static constexpr int kDeleteRefusedMs = 4000;
    // How long the page shown stands still before a move to it is spoken: moves in a row are
    // spoken once, for the last, and the screen's rebuild for the new page (a crop review's
    // handles) is over; a screen reader drops what comes in a flood of changes.
    static constexpr int kMoveSpeechDelayMs = 700;

    explicit PageEditController(QObject *parent = nullptr);
    ~PageEditController() override;

    // What it works with (they must outlive this controller); none may be missing.
    struct Services
    {
        DocumentProvider *document = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        TransientMessageQueue *messages = nullptr;
        ScannerRepository *scanner = nullptr;
        PlatformCapabilities capabilities;
    };
    void setServices(Services services);
    // Where the book split screen and the edit view's pictures are served from; none serves
    // none.
    void setPageImages(PageImageProvider *images);
    void setPlatformImagePicker(PlatformImagePicker picker) { platformPicker_ = std::move(picker); }

    // Opens the edit session and shows `initialIndex`. `pageIndices` none: every page.
    void start(int initialIndex, CropEditMode mode, std::optional<QList<int>> pageIndices);
    // For QML: `mode` a CropEditModes value (a number no mode has opens the editing mode),
    // `pageIndices` a list of indices or null.
    Q_INVOKABLE void start(int initialIndex, int mode, const QVariant &pageIndices);

    // The failure text of "Aplicar a todas" for n >= 1 pages that kept their crop.
    static QString applyAllFailedMessage(int failures);

    // ---- state ------------------------------------------------------------------------------
    CropEditMode mode() const { return mode_; }
    int index() const { return index_; }
    bool indexIsPage() const;
    int pageCount() const;
    int revision() const { return revision_; }
    const QList<int> &navigableIndices() const { return navigable_; }
    const QList<int> &pending() const { return pending_; }
    bool cropFromEdit() const { return cropFromEdit_; }
    const QList<UndoGroup> &undoStack() const { return undo_.groups(); }
    bool undoing() const { return undoing_; }
    std::optional<bool> applyToAllOverride() const { return applyToAllOverride_; }
    QQuickWindow *window() const { return window_; }
    void setWindow(QQuickWindow *window);

    CropEditorController *cropController() const { return cropController_; }
    CropEditorController *cropControllerForView() const;
    const std::optional<QByteArray> &cropSource() const { return cropSource_; }
    // The bytes, or null while there are none: QML throws on the length of an empty byte buffer.
    QVariant cropSourceValue() const;
    int cropSourceRevision() const { return cropSourceRevision_; }
    bool cropSourceFailed() const { return cropSourceFailed_; }
    bool detectionFailed() const;
    bool busy() const;
    bool rotating() const { return rotating_; }
    int position() const;
    int total() const { return int(navigable_.size()); }
    bool isDone() const { return !pending_.contains(index_); }
    int pendingCount() const { return int(pending_.size()); }
    bool canGoPrevious() const;
    bool canGoNext() const;
    bool canApplyCrop() const;
    // The next page to review: forward from the shown one, wrapping, the shown one last.
    std::optional<int> nextPending() const;

    QString currentPageId() const;
    ImageFilter currentFilter() const;
    int currentBrightness() const;
    int currentContrast() const;
    double estimatedSizeMB() const;
    QStringList renderingPageIds() const;
    bool canUndoEdit() const;
    bool applyToAll() const;
    bool toolsEnabled() const;
    bool canBookSplit() const;
    bool offersBookSplit() const;
    // The page of the queue under review ("Página 1 de 2"; nothing for a queue of one), or the
    // page shown and the document's size while editing ("Página 1 de 2. Total: 3.7 MB"),
    // read from the state itself: a view's copy may not have followed a move yet.
    QString spokenSummary() const;

    // ---- navigation -------------------------------------------------------------------------
    // Only for a document index.
    Q_INVOKABLE void goToPage(int index);
    Q_INVOKABLE void goToPrevious();
    Q_INVOKABLE void goToNext();
    // The edit mode view shows another page (a swipe or an arrow).
    Q_INVOKABLE void pageChanged(int index);
    // The view that shows edit mode: it is given the page shown and the preview loader.
    Q_INVOKABLE void attachEditView(paginor::EditModeViewState *view);

    // ---- crop review ------------------------------------------------------------------------
    QCoro::Task<void> applyCrop();
    QCoro::Task<void> applyCropToAll();
    void skipCrop();
    QCoro::Task<void> rotateCrop();
    Q_INVOKABLE void applyCropNow() { applyCrop(); }
    Q_INVOKABLE void applyCropToAllNow() { applyCropToAll(); }
    Q_INVOKABLE void skipCropNow() { skipCrop(); }
    Q_INVOKABLE void rotateCropNow() { rotateCrop(); }
    // Edit mode -> crop review of the page shown ("Recortar").
    Q_INVOKABLE void returnToCrop();

    // ---- edit mode --------------------------------------------------------------------------
    QCoro::Task<void> selectFilter(ImageFilter filter);
    // For QML (an ImageFilters value); a number no filter has changes nothing.
    Q_INVOKABLE void selectFilterNow(int filter);
    Q_INVOKABLE void setApplyToAll(bool value);
    QCoro::Task<bool> commitBrightness(int value);
    QCoro::Task<bool> commitContrast(int value);
    QCoro::Task<bool> resetAdjustments();
    QCoro::Task<bool> rotatePage();
    // For QML: each answers whether the edit was applied.
    Q_INVOKABLE QCoro::QmlTask brightnessTask(int value);
    Q_INVOKABLE QCoro::QmlTask contrastTask(int value);
    Q_INVOKABLE QCoro::QmlTask resetAdjustmentsTask();
    Q_INVOKABLE void rotatePageNow() { rotatePage(); }
    QCoro::Task<void> undoLast();
    Q_INVOKABLE void undoLastNow() { undoLast(); }
    // "Concluir edição", and the back action: closes with no answer.
    Q_INVOKABLE void done();
    // Escape: a crop opened from edit mode goes back to edit mode unapplied; otherwise the
    // editor closes, as `done` does.
    Q_INVOKABLE void escape();
    // The comparison picture of a page: its bytes, or null.
    Q_INVOKABLE QCoro::QmlTask comparisonOriginal(int index);
    QVariantList compareKeys() const;

    // ---- both modes -------------------------------------------------------------------------
    // "Excluir página?", then the page goes.
    QCoro::Task<void> confirmDiscard();
    Q_INVOKABLE void confirmDiscardNow() { confirmDiscard(); }
    // Removes the page shown and moves on; the editor closes with "discarded" after the last.
    void discardPage();
    // "Dividir em 2 páginas" for the page shown (edit mode, outside a Piedade session).
    QCoro::Task<void> openBookSplit();
    Q_INVOKABLE void openBookSplitNow() { openBookSplit(); }
    QCoro::Task<void> replacePage();
    Q_INVOKABLE void replacePageNow() { replacePage(); }

    // An edit of one page recorded as one undo group; false for an index that is not a page,
    // or when the session did not apply it.
    QCoro::Task<bool> editRecorded(int index, std::function<PageEdits(const PageEdits &)> transform);
    // Drops every undo entry of the page.
    void forget(const QString &pageId);

signals:
    void changed();
    void windowChanged();
    // The page shown changed and stood still: what to say of it (its spoken summary).
    void moveToSpeak(const QString &summary);

private:
    bool hasServices() const;
    bool stillShown() const;
    std::optional<DocumentPage> pageAt(int index) const;
    std::optional<int> indexOfId(const QString &id) const;
    void notify();
    void speakMove();
    void close(const QVariant &answer = {});

    void loadPage(int index);
    void openCrop(int index);
    void closeCrop();
    void retire(CropEditorController *controller);
    QCoro::Task<void> loadCropSource(int index, QPointer<CropEditorController> controller);
    void confirm(int index);
    void advance();
    QCoro::Task<bool> applyCurrent();
    void enterEditMode();
    void pushUndo(QList<UndoEntry> entries);
    void updateEditView();
    void bindPreviewLoader();
    QCoro::Task<std::optional<Photo>> pickReplacement();

    QPointer<DocumentProvider> session_;
    Navigator *navigator_ = nullptr;
    DialogPresenter *dialogs_ = nullptr;
    TransientMessageQueue *messages_ = nullptr;
    // Imports the replacement photo on hosts without camera and gallery.
    ScannerRepository *scanner_ = nullptr;
    PlatformCapabilities capabilities_;
    PlatformImagePicker platformPicker_;
    QPointer<QQuickWindow> window_;
    QPointer<PageImageProvider> images_;
    QPointer<EditModeViewState> editView_;
    bool started_ = false;
    // The session the edit session was opened on; closed on it once.
    QPointer<DocumentProvider> editSessionOwner_;

    CropEditMode mode_ = CropEditMode::Editing;
    int index_ = 0;
    QList<int> navigable_;
    QList<int> pending_;
    bool cropFromEdit_ = false;
    EditUndoGroups undo_;
    bool undoing_ = false;
    std::optional<bool> applyToAllOverride_;
    CropEditorController *cropController_ = nullptr;
    std::optional<QByteArray> cropSource_;
    int cropSourceRevision_ = 0;
    bool cropSourceFailed_ = false;
    bool rotating_ = false;
    int revision_ = 0;
    // The page last spoken or arrived at, by mode: the crop queue's position, else the index.
    std::optional<std::pair<CropEditMode, int>> spokenPage_;
    QTimer moveSpeech_;
};

} // namespace paginor

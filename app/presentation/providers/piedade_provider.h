#pragma once

#include "domain/entities/c1_side.h"
#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/folder_scan.h"
#include "domain/entities/home_folder.h"
#include "domain/entities/ocr_page.h"
#include "domain/entities/page_source.h"
#include "domain/entities/piedade_document_type.h"
#include "domain/entities/piedade_file_format.h"
#include "domain/entities/piedade_issue.h"
#include "domain/entities/piedade_item.h"
#include "domain/entities/piedade_output.h"
#include "domain/entities/ui_error.h"
#include "presentation/providers/leavable_batch.h"
#include "presentation/providers/piedade_review_view.h"

#include <QByteArray>
#include <QCoroQmlTask>
#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace paginor {

class DocumentProvider;
class ImagePipelineRepository;
class PdfRepository;
class StorageRepository;
class TextRecognitionRepository;

// One Piedade batch: many pages turned into one named file per document, saved all at once.
// The pages live in the document session in its Piedade mode; the batch keeps one item per
// page, linked by the page id, with the document type, the Ficha C1 side and pair, and the
// values read or typed. It reads each page version once, proposes unique names, lists what
// needs checking and saves all outputs or none.
//
// Every reset (a new session, a discard, a successful save) raises `generation`; work begun
// before drops its results at its next check. One `changed` per operation; `availabilityChanged`
// also follows the document session, whose busy state `canAddDocuments` and `canSave` read.
class PiedadeProvider
    : public QObject
    , public LeavableBatch
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application: App.piedadeProvider")
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(bool isMixedSession READ isMixedSession NOTIFY changed)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    Q_PROPERTY(QVariant status READ statusValue NOTIFY changed)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY changed)
    Q_PROPERTY(bool cancelRequested READ cancelRequested NOTIFY changed)
    Q_PROPERTY(bool canCancelImport READ canCancelImport NOTIFY changed)
    Q_PROPERTY(QVariant importProgress READ importProgressValue NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool isReading READ isReading NOTIFY changed)
    Q_PROPERTY(QVariant uiError READ uiErrorValue NOTIFY changed)
    Q_PROPERTY(QVariant lastSavedCount READ lastSavedCountValue NOTIFY changed)
    Q_PROPERTY(QVariant lastSavedFolder READ lastSavedFolderValue NOTIFY changed)
    Q_PROPERTY(QVariant folderPath READ folderPathValue NOTIFY changed)
    Q_PROPERTY(bool incompletePair READ incompletePair NOTIFY changed)
    Q_PROPERTY(QVariant incompletePairFicha READ incompletePairFichaValue NOTIFY changed)
    Q_PROPERTY(int completePairs READ completePairs NOTIFY changed)
    Q_PROPERTY(int readyCount READ readyCount NOTIFY changed)
    Q_PROPERTY(int reviewCount READ reviewCount NOTIFY changed)
    Q_PROPERTY(bool canAddDocuments READ canAddDocuments NOTIFY availabilityChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY availabilityChanged)

public:
    static constexpr int kItemLimit = 200;
    static constexpr int kFolderChunk = 10;

    struct C1Step
    {
        int ficha = 0;
        C1Side side = C1Side::front;
        friend bool operator==(const C1Step &, const C1Step &) = default;
    };
    struct C1Pair
    {
        std::optional<PiedadeItem> back;
        int ficha = 0;
        std::optional<PiedadeItem> front;
        QString pairId;
    };
    struct ImportProgress
    {
        int done = 0;
        int total = 0;
        friend bool operator==(const ImportProgress &, const ImportProgress &) = default;
    };

    // The collaborators must outlive the batch.
    PiedadeProvider(DocumentProvider &document, TextRecognitionRepository &recognizer, StorageRepository &storage,
                    PdfRepository &pdf, ImagePipelineRepository &pipeline, QObject *parent = nullptr);
    ~PiedadeProvider() override;

    // ---- session -------------------------------------------------------------------------
    // Throws ArgumentError (from the document session) for a form outside the Piedade mode;
    // the batch is left as it was then.
    void startSession(DocumentFormData form, bool cover, PiedadeFileFormat format, bool c1Merged);
    QCoro::Task<void> discardSession() override;
    Q_INVOKABLE QCoro::QmlTask discardSessionFromQml();
    // Stops following the document session.
    void dispose();

    // ---- items ---------------------------------------------------------------------------
    // Turns document pages into items: typed by the form, or alternating Ficha C1 sides.
    void addCapturedPages(const QStringList &pageIds);
    // The item with its pages (and, outside a mixed session, its Ficha C1 partner); false while
    // the document session is busy.
    Q_INVOKABLE bool removeItem(const QString &id);

    // ---- imports -------------------------------------------------------------------------
    // The number of items added.
    QCoro::Task<int> importCaptured(QStringList paths, PageSource source);
    QCoro::Task<int> importPdf(QString path);
    // A folder of images and PDFs into a mixed session, then a reading of the session.
    QCoro::Task<void> importFolder(FolderScan scan);
    // Images two by two as the front and back of successive fichas.
    QCoro::Task<void> importC1Batch(QStringList paths, PageSource source, bool sortByName);
    Q_INVOKABLE void cancelImport();

    // ---- reading -------------------------------------------------------------------------
    // Reads every item not current, one group at a time; callers while it runs share it.
    QCoro::Task<void> readAll();
    // With `force`, reads a current version again and replaces values typed by hand.
    QCoro::Task<void> readItem(QString id, bool force = false);
    Q_INVOKABLE QCoro::QmlTask readAllFromQml();
    Q_INVOKABLE QCoro::QmlTask readItemFromQml(const QString &id, bool force = false);
    // In a mixed session, a type chosen by hand; its values are read again for it.
    void setType(const QString &id, PiedadeDocumentType type, std::optional<C1Side> side = std::nullopt);

    // ---- review --------------------------------------------------------------------------
    QList<PiedadeOutput> outputs() const;
    int readyCount() const;
    int reviewCount() const;
    std::optional<QString> proposedName(const PiedadeItem &item) const;
    std::optional<PiedadeIssue> issueFor(const PiedadeItem &item) const;
    Q_INVOKABLE bool canPairWithNext(const QString &id) const;
    Q_INVOKABLE bool deletesPair(const QString &id) const;
    Q_INVOKABLE void setProntuario(const QString &id, const QString &text);
    Q_INVOKABLE void setNumero(const QString &id, const QString &text);
    Q_INVOKABLE void confirmReading(const QString &id);
    Q_INVOKABLE bool confirmNoNumero(const QString &id);
    Q_INVOKABLE void setCustomLabel(const QString &id, const QString &text);
    Q_INVOKABLE void saveAsSequence(const QString &id, bool enabled = true);
    Q_INVOKABLE void swapC1(const QString &pairId);
    Q_INVOKABLE bool pairWithNext(const QString &id);

    // ---- save ----------------------------------------------------------------------------
    bool canSave() const;
    // The saved paths, or none when nothing was saved.
    QCoro::Task<std::optional<QStringList>> save();
    Q_INVOKABLE QCoro::QmlTask saveFromQml();

    // ---- views ---------------------------------------------------------------------------
    bool isActive() const { return form_.has_value(); }
    bool isMixedSession() const;
    const std::optional<DocumentFormData> &form() const { return form_; }
    PiedadeFileFormat format() const { return format_; }
    bool cover() const { return cover_; }
    bool c1Merged() const { return c1Merged_; }
    QList<PiedadeItem> items() const { return items_; }
    int itemCount() const { return int(items_.size()); }
    std::optional<PiedadeItem> itemById(const QString &id) const;
    std::optional<DocumentPage> pageOf(const PiedadeItem &item) const;
    std::optional<QString> folderPath() const;
    const std::optional<QString> &status() const { return status_; }
    bool isImporting() const { return isImporting_; }
    bool cancelRequested() const { return cancelRequested_; }
    const std::optional<ImportProgress> &importProgress() const { return importProgress_; }
    bool isSaving() const override { return isSaving_; }
    // Leaving a screen of the batch (LeavableBatch).
    bool isSessionActive() const override { return isActive(); }
    bool hasItems() const override { return !items_.isEmpty(); }
    bool collectsFichaC1() const override;
    const std::optional<UiError> &uiError() const { return uiError_; }
    const std::optional<int> &lastSavedCount() const { return lastSavedCount_; }
    const std::optional<QString> &lastSavedFolder() const { return lastSavedFolder_; }
    bool isReading() const { return readAllFuture_.has_value() || activeReads_ > 0; }
    bool canCancelImport() const { return isImporting_ && !cancelRequested_; }
    bool canAddDocuments() const;
    std::optional<HomeFolder> lastSavedHomeFolder() const;
    bool incompletePair() const { return openPair().has_value(); }
    std::optional<int> incompletePairFicha() const;
    int completePairs() const;
    C1Step nextC1Step() const;
    QList<C1Pair> c1Pairs() const;
    bool existingLoaded() const { return existingLoaded_; }
    std::uint64_t generation() const { return generation_; }
    Q_INVOKABLE void clearUiError();

signals:
    void changed();
    // Whenever the batch or the document session changed.
    void availabilityChanged();

private:
    friend class PiedadeProviderTestAccess;

    struct OcrEntry
    {
        OcrPage page;
        QString renderKey;
    };

    QVariant statusValue() const;
    QVariant importProgressValue() const;
    QVariant uiErrorValue() const;
    QVariant lastSavedCountValue() const;
    QVariant lastSavedFolderValue() const;
    QVariant folderPathValue() const;
    QVariant incompletePairFichaValue() const;

    static bool isC1(const PiedadeItem &item) { return item.type() == PiedadeDocumentType::fichaC1; }
    void notify();
    void requireActive() const;
    void clear();
    QCoro::Task<void> loadExisting(std::uint64_t generation);

    // Items. The list changes only through these, so the review view knows when to rebuild.
    void setItems(QList<PiedadeItem> items);
    void replace(const PiedadeItem &item);
    void append(PiedadeItem item);
    int indexOf(const QString &id) const;
    QString takeId(QChar prefix);
    void addC1(const QString &pageId);
    std::optional<PiedadeItem> partnerOf(const PiedadeItem &item) const;
    QList<PiedadeItem> withPartner(const PiedadeItem &item) const;
    std::optional<PiedadeItem> openPair() const;
    void onPagesChanged();
    void removeStranded();
    // The index of the page with that id in a fresh snapshot of the document, or -1.
    int pageIndex(const QString &pageId) const;
    std::optional<QString> renderKeyOf(const PiedadeItem &item) const;
    const PiedadeReviewView &review() const;

    // Imports.
    QCoro::Task<QList<int>> addPagesHoldingStranded(QStringList paths, PageSource source);
    int registerPages(const QStringList &pageIds);
    bool trimToLimit();
    void addLimitWarning();
    void endImport(std::uint64_t generation);

    // Reading.
    QCoro::Task<void> readAllInto(std::shared_ptr<QPromise<void>> promise, std::uint64_t generation,
                                  std::uint64_t token);
    QCoro::Task<void> readEachGroup(std::uint64_t generation);
    QCoro::Task<void> readGroup(QString id, bool force, std::uint64_t generation);
    QList<PiedadeItem> sortedGroup(const PiedadeItem &item) const;
    QHash<QString, QString> renderKeys(const QList<PiedadeItem> &group) const;
    QCoro::Task<bool> ocrAll(QList<QString> groupIds, std::shared_ptr<QHash<QString, std::optional<OcrPage>>> texts,
                             std::shared_ptr<QHash<QString, QString>> keys, bool force, std::uint64_t generation);
    QCoro::Task<std::optional<OcrPage>> ocrFor(QString itemId, bool force, std::uint64_t generation);
    void detect(const PiedadeItem &item, PiedadeDocumentType type, std::optional<C1Side> side, const QString &key);
    void autoPair(const PiedadeItem &item);
    void applyRead(const QList<QString> &groupIds, const QHash<QString, std::optional<OcrPage>> &texts,
                   const QHash<QString, QString> &keys, bool force);
    void reextract(const QString &id);
    QCoro::Task<void> readItemQuietly(QString id);
    bool needsRead(const PiedadeItem &item) const;

    // Save.
    QCoro::Task<QByteArray> bytesFor(QList<DocumentPage> pages, DocumentFormData form, bool cover,
                                     PiedadeFileFormat format);
    QCoro::Task<std::optional<QStringList>> writeFiles();

    DocumentProvider &document_;
    TextRecognitionRepository &recognizer_;
    StorageRepository &storage_;
    PdfRepository &pdf_;
    ImagePipelineRepository &pipeline_;

    std::optional<DocumentFormData> form_;
    PiedadeFileFormat format_ = PiedadeFileFormat::pdf;
    bool cover_ = false;
    bool c1Merged_ = false;
    QList<PiedadeItem> items_;
    QSet<QString> existingNames_;
    bool existingLoaded_ = false;
    QHash<QString, QString> appliedKeys_;
    QHash<QString, OcrEntry> ocrCache_;
    QHash<QString, QString> detectedKeys_;
    QSet<QString> strandedPageIds_;
    std::uint64_t generation_ = 0;
    std::uint64_t nextId_ = 0;
    std::optional<QFuture<void>> readAllFuture_;
    std::uint64_t readAllToken_ = 0;
    int activeReads_ = 0;
    QSet<QString> joinedPairs_;
    std::optional<QString> status_;
    bool isImporting_ = false;
    bool cancelRequested_ = false;
    std::optional<ImportProgress> importProgress_;
    bool isSaving_ = false;
    std::optional<UiError> uiError_;
    std::optional<int> lastSavedCount_;
    std::optional<QString> lastSavedFolder_;
    // Raised by every change of what the review view is built from.
    std::uint64_t reviewRevision_ = 0;
    mutable std::optional<PiedadeReviewView> reviewCache_;
    mutable std::uint64_t reviewCacheRevision_ = 0;
    // While the batch awaits its own page import, stranded pages wait: removing one would
    // shift the positions the import answers.
    int holdingStranded_ = 0;
};

} // namespace paginor

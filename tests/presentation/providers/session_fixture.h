#pragma once

#include "domain/repositories/backup_exclusion_repository.h"
#include "domain/services/compression_strategy_service.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/filing/filed_pdf_reader.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/storage_service.h"
#include "infrastructure/services/text_recognition/noop_text_recognition.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/fake_image_pipeline.h"
#include "presentation/providers/pdf_generation_provider.h"
#include "support/task_runner.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {

// Reaches the session's internals for operations that other parts of the session own.
class DocumentProviderTestAccess
{
public:
    // Removes one page the way the page grid's delete does.
    static void removePage(DocumentProvider &session, int index);
    static QString newId() { return DocumentProvider::newId(); }
    static bool saveTimerActive(const DocumentProvider &session) { return session.autosave_.isPending(); }
    static int undoDepth(const DocumentProvider &session) { return session.history_.undoDepth(); }
    static void onPdfSaved(DocumentProvider &session) { session.onPdfSaved(); }
    // As a document loaded from filed PDFs is before its first change.
    static void setPristine(DocumentProvider &session) { session.isPristine_ = true; }
    // A pending error as a failed operation leaves it.
    static void setUiError(DocumentProvider &session, UiError error)
    {
        session.uiError_ = std::move(error);
        emit session.changed();
    }
    // As a document loaded from filed PDFs.
    static void setEditingExisting(DocumentProvider &session) { session.isEditingExisting_ = true; }
    // The filed PDFs a loaded document replaces when it is written back.
    static QStringList editingPdfPaths(const DocumentProvider &session) { return session.editingPdfPaths_; }
    // As a document loaded from filed PDFs for editing.
    static void setEditingPdfPaths(DocumentProvider &session, const QStringList &paths)
    {
        session.editingPdfPaths_ = paths;
        session.isEditingExisting_ = !paths.isEmpty();
    }
};

namespace test {

class NoBackupExclusion : public BackupExclusionRepository
{
public:
    QCoro::Task<void> exclude(QString) override { co_return; }
};

// One document session over real stores in a private folder, a fake pipeline and the
// document's generator.
class SessionTest : public ::testing::Test
{
protected:
    SessionTest();
    ~SessionTest() override;

    // Runs the task on the event loop to its end.
    template<typename T>
    T run(QCoro::Task<T> &&task)
    {
        return runTask(std::move(task));
    }
    void run(QCoro::Task<void> &&task) { runTask(std::move(task)); }

    // Imports `count` gallery pages named p0.jpg, p1.jpg, ... and waits for them.
    QList<int> addPages(int count, PageSource source = PageSource::gallery);
    // The pages by the number of the file each was imported from: "0123" for p0.jpg .. p3.jpg.
    QString order() const;
    // Waits (up to a few seconds) until the condition holds.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);
    // Whether the draft store holds a draft record.
    bool draftStored() const;
    QString originalsFolder() const;
    DocumentFormData form(const QString &department = QStringLiteral("Tesouraria"),
                          LocationType location = LocationType::casaDeOracao) const;
    // A fresh session whose generator writes through these (they must outlive the test);
    // called before the test adds anything.
    void useGenerator(StorageRepository &storage, PdfRepository &pdf, TextRecognitionRepository &recognizer);
    // What a session reads of filed PDFs, through the store the generator writes through.
    FiledPdfReader filed() { return FiledPdfReader(*filedStorage_, *storage_); }

    QTemporaryDir root_;
    QString support_;
    // Draft saves of a non-empty document reach the store's documents lookup: a count of them.
    int draftSaves_ = 0;
    // Makes every draft save fail as on a full disk.
    bool diskFull_ = false;
    test::FakeImagePipeline pipeline_;
    std::unique_ptr<PreferencesService> preferences_;
    NoBackupExclusion backup_;
    std::unique_ptr<StorageService> storage_;
    PdfService pdf_;
    NoopTextRecognition recognizer_;
    std::unique_ptr<PdfGenerationProvider> generator_;
    StorageRepository *filedStorage_ = nullptr;
    std::unique_ptr<DraftSessionService> drafts_;
    CompressionStrategyService compression_;
    std::unique_ptr<DocumentProvider> session_;
};

} // namespace test
} // namespace paginor

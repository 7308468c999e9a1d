#pragma once

#include "domain/entities/platform_capabilities.h"
#include "presentation/application_objects.h"
#include "presentation/widgets/common/file_actions.h"

#include <QVariantMap>

#include <memory>
#include <optional>

namespace paginor {

class AppProvider;
class Announcer;
class BackupExclusionService;
class CaptureSourceCleaner;
class CompressionStrategyService;
class DocumentProvider;
class DraftSessionService;
class FileChooser;
class FileRevealService;
class SystemOpenerService;
class FolderImportService;
class HapticFeedback;
class HelpSheets;
class HomeProvider;
class LeavableBatch;
class LeaveFlowsMaker;
class ImagePipelineService;
class OverlayDialogPresenter;
class PageImageProvider;
class PdfGenerationProvider;
class PdfService;
class PdfToolsProvider;
class PiedadeProvider;
class PreferencesService;
class ShareCacheCleaner;
class ShareSheet;
class StackNavigator;
class StorageService;
class ScannerRepository;
class TextRecognitionRepository;
class TutorialLauncher;
class TransientMessageQueue;
class UpdateChecker;

// The composition root: builds every service of the run once, in a fixed order, hands the
// shared instances to each other and offers the shared objects to every screen. Eager
// objects exist from construction on; the offered state holders are made at their first
// lookup and kept for the rest of the run. Construction does no input or output.
//
// It is the application object the screens reach (`App`); every object it hands to QML stays
// owned by it. One root exists at a time.
//
// Parented to the engine that shows its screens.
class PaginorApp : public ApplicationObjects
{
    Q_OBJECT

public:
    explicit PaginorApp(PlatformCapabilities capabilities, QObject *parent = nullptr);
    ~PaginorApp() override;

    PaginorApp(const PaginorApp &) = delete;
    PaginorApp &operator=(const PaginorApp &) = delete;

    const PlatformCapabilities &capabilities() const { return capabilities_; }

    // Eager services.
    BackupExclusionService &backupExclusion() { return *backupExclusion_; }
    PreferencesService &preferences() { return *preferences_; }
    StorageService &storage() { return *storage_; }
    PdfService &pdfService() { return *pdfService_; }
    ImagePipelineService &imagePipeline() { return *imagePipeline_; }
    // The capture back-end (ScannerServiceFactory::forPlatform), offered to screens: on
    // desktop hosts the image chooser over fileChooser().
    ScannerRepository &scanner() { return *scanner_; }
    // The run's one recogniser, shared by every PDF generator and the Piedade batch.
    TextRecognitionRepository &textRecognition() { return *textRecognition_; }
    // The document's PDF generator, offered to screens.
    PdfGenerationProvider *pdfGenerationProvider() override { return pdfGenerator_.get(); }
    DraftSessionService &draftSession() { return *draftSession_; }
    // Only on desktop hosts; elsewhere the document makes its default cleaner.
    const CaptureSourceCleaner *captureSourceCleaner() const { return captureSourceCleaner_.get(); }
    CompressionStrategyService &compression() { return *compression_; }
    // The host's file and folder chooser.
    FileChooser &fileChooser() { return *fileChooser_; }
    // The page pictures every screen shows; an engine serves them through its own
    // sharing provider under "pages".
    PageImageProvider &pageImages() { return *pageImages_; }
    // None when the host does not support folder import.
    FolderImportService *folderImport() { return folderImport_.get(); }

    // The document being built, offered to screens.
    DocumentProvider *documentProvider() override { return documentProvider_.get(); }

    // Offered objects, made at the first lookup.
    FileRevealService &fileReveal();
    // Opens files and web addresses with the system's default application.
    SystemOpenerService &systemOpener();
    // What each screen's FileActions is given: this run's navigator, messages, reveal and opener.
    FileActions::Services fileActionServices();
    AppProvider *appProvider() override;
    // The window's stack of screens.
    StackNavigator *navigator() override;
    // The window's transient messages.
    TransientMessageQueue *messages() override;
    // The window's dialogs and bottom sheets.
    OverlayDialogPresenter *dialogs() override;
    Announcer *announcer() override;
    HapticFeedback *haptics() override;
    // Makes the ways back home of the screens' parts (their home buttons).
    LeaveFlowsMaker *leaveFlows() override;
    // The system share sheet; on hosts without one it is never reached (`canShare` false).
    ShareSheet &shareSheet();
    // Without making it.
    AppProvider *existingAppProvider() const { return appProvider_.get(); }
    HomeProvider *homeProvider() override;
    // Plays tutorial chapters, inside the application or on the product web site.
    TutorialLauncher &tutorialLauncher();
    HelpSheets *helpSheets() override;
    // The split tool, with a generator of its own.
    PdfToolsProvider *pdfToolsProvider() override;
    // Asks the host's app store for a newer version, once a run.
    UpdateChecker &updateChecker();
    // The Piedade batch over the document being built.
    PiedadeProvider *piedadeProvider() override;
    // The batch as the ways back home see it, without making it: none before the first lookup
    // (then no batch can be open).
    LeavableBatch *leavableBatch() const;

private:
    PlatformCapabilities capabilities_;

    // In the order they are built.
    std::unique_ptr<BackupExclusionService> backupExclusion_;
    std::unique_ptr<PreferencesService> preferences_;
    std::unique_ptr<StorageService> storage_;
    std::unique_ptr<PdfService> pdfService_;
    std::unique_ptr<ImagePipelineService> imagePipeline_;
    std::unique_ptr<FileChooser> fileChooser_;
    std::unique_ptr<ScannerRepository> scanner_;
    std::unique_ptr<TextRecognitionRepository> textRecognition_;
    std::unique_ptr<PdfGenerationProvider> pdfGenerator_;
    std::unique_ptr<DraftSessionService> draftSession_;
    std::unique_ptr<CaptureSourceCleaner> captureSourceCleaner_;
    std::unique_ptr<CompressionStrategyService> compression_;
    std::unique_ptr<PageImageProvider> pageImages_;
    // Its clearStalePiedadeOriginals is the settings holder's Piedade clean-up.
    std::unique_ptr<DocumentProvider> documentProvider_;
    std::unique_ptr<FolderImportService> folderImport_;

    // Made at their first lookup.
    std::unique_ptr<FileRevealService> fileReveal_;
    std::unique_ptr<SystemOpenerService> systemOpener_;
    std::unique_ptr<ShareCacheCleaner> shareCacheCleaner_;
    std::unique_ptr<AppProvider> appProvider_;
    std::unique_ptr<StackNavigator> navigator_;
    std::unique_ptr<TransientMessageQueue> messages_;
    std::unique_ptr<OverlayDialogPresenter> dialogs_;
    std::unique_ptr<Announcer> announcer_;
    std::unique_ptr<HapticFeedback> haptics_;
    std::unique_ptr<ShareSheet> shareSheet_;
    std::unique_ptr<HomeProvider> homeProvider_;
    std::unique_ptr<TutorialLauncher> tutorialLauncher_;
    std::unique_ptr<HelpSheets> helpSheets_;
    std::unique_ptr<PdfGenerationProvider> splitGenerator_;
    std::unique_ptr<PdfToolsProvider> pdfTools_;
    std::unique_ptr<PiedadeProvider> piedade_;
    std::unique_ptr<UpdateChecker> updateChecker_;
    std::unique_ptr<LeaveFlowsMaker> leaveFlows_;
};

} // namespace paginor

/*
 * Builds the application's services and hands them out. The constructor makes the ones that others
 * depend on, in dependency order, because they are passed on by reference. The accessors make the
 * rest when first asked and then answer the same object. Accessors call one another, so one
 * request can make several objects: dialogs() also makes the navigator. One root is live at a
 * time; it offers the run's capability record when it is built and withdraws it when it goes.
 */
#include "paginor_app.h"

#include "app_routes.h"
#include "screen_services.h"

#include "core/utils/background_worker.h"

#include "domain/services/compression_strategy_service.h"
#include "infrastructure/services/capture/capture_source_cleaner.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/file_reveal_service.h"
#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/filing/filed_pdf_reader.h"
#include "infrastructure/services/folder_import/folder_import_service.h"
#include "infrastructure/services/image/image_pipeline_service.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/process_runner.h"
#include "infrastructure/services/share_cache_cleaner.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "infrastructure/services/storage/documents_root_locator.h"
#include "infrastructure/services/storage/storage_service.h"
#include "infrastructure/services/system_opener_service.h"
#include "platform/apple/backup_exclusion_service.h"
#include "platform/scanner_service_factory.h"
#include "platform/store/update_checker.h"
#include "platform/text_recognition_factory.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/pages/tutorials/tutorial_launcher.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/providers/pdf_generation_provider.h"
#include "presentation/providers/pdf_tools_provider.h"
#include "presentation/providers/piedade_provider.h"
#include "presentation/widgets/common/announcer.h"
#include "presentation/widgets/common/capabilities_context.h"
#include "presentation/widgets/common/dialog_file_chooser.h"
#include "presentation/widgets/common/haptic_feedback.h"
#include "presentation/widgets/common/image_file_chooser.h"
#include "presentation/widgets/common/leave_flows_maker.h"
#include "presentation/widgets/common/overlay_dialog_presenter.h"
#include "presentation/widgets/common/share_sheet.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/help/help_sheets.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtGlobal>

namespace paginor {

namespace {

// The live root: one at a time, as it offers the run's capability record to every screen.
PaginorApp *&currentRoot()
{
    // The reference is to the pointer itself, so the constructor and the destructor can assign
    // through the call.
    static PaginorApp *root = nullptr;
    return root;
}

// Nothing is waited for here; it is a coroutine because its users expect a function that answers a
// task. The path is empty when Qt finds no writable place.
QCoro::Task<QString> applicationSupportFolder()
{
    co_return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QCoro::Task<QString> applicationDocumentsFolder()
{
    co_return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Only Android has an external-storage folder.
QCoro::Task<std::optional<QString>> externalStorageFolder()
{
    co_return std::nullopt;
}

QCoro::Task<void> clearRunLeftovers(DocumentProvider *document)
{
    const auto sweep = [] { return AppTempDir::clearEarlierRuns(); };
    // The sweep of files runs away from the calling thread. The document's own clean-up starts
    // only after it has finished, and not at all if this wait throws.
    co_await runInBackground(sweep);
    co_await document->clearStalePiedadeOriginals();
}

} // namespace

// The order of the steps matters: a service is made only after those it refers to. Services that
// need each other are joined by a lambda once both exist.
PaginorApp::PaginorApp(PlatformCapabilities capabilities, QObject *parent)
    : ApplicationObjects(parent)
    , capabilities_(capabilities)
{
    // Checked in debug builds only, as Q_ASSERT is compiled out of release builds.
    Q_ASSERT(!currentRoot());
    const HostOs hostOs = capabilities_.hostOs;

    // Only the Apple hosts serve the backup-exclusion channel.
    backupExclusion_ = std::make_unique<BackupExclusionService>(hostOs == HostOs::ios || hostOs == HostOs::macos);
    DocumentsRootLocator locator(hostOs, QProcessEnvironment::systemEnvironment(), externalStorageFolder,
                                 applicationDocumentsFolder, applicationSupportFolder);
    preferences_ = std::make_unique<PreferencesService>();
    // Holds references to the preferences and the backup exclusion, which is why both are made
    // above. The locator is moved in and must not be used after this line.
    storage_ = std::make_unique<StorageService>(*preferences_, *backupExclusion_, std::move(locator));
    pdfService_ = std::make_unique<PdfService>();
    imagePipeline_ = std::make_unique<ImagePipelineService>(ImagePipelineService::sharedFullSizeQueue());
    // The chooser is made first: the desktop capture back-end opens it for images.
    fileChooser_ = std::make_unique<DialogFileChooser>();
    scanner_ = ScannerServiceFactory::forPlatform(capabilities_, imageFileChooser(*fileChooser_));
    textRecognition_ = TextRecognitionFactory::forOs(hostOs);
    // The storage is passed twice because it fills two separate roles of the filing service.
    pdfGenerator_ = std::make_unique<PdfGenerationProvider>(
        std::make_unique<DocumentFilingService>(*storage_, *storage_, *pdfService_, *textRecognition_));
    StorageService &storage = *storage_;
    // The documents path is asked for when it is needed, not read once here, so the draft service
    // sees the storage's current answer.
    draftSession_ = std::make_unique<DraftSessionService>(applicationSupportFolder,
                                                          [&storage] { return storage.getDocumentsPath(); });
    // The filing of the open document takes the draft's record with its files, as one.
    DraftSessionService &drafts = *draftSession_;
    // Storage and draft service need each other: the drafts got their question to the storage in
    // the constructor, and the storage gets its question to the drafts here. Both lambdas hold
    // references, so neither may be called once the other service is gone.
    storage.setDraftRecordLookup([&drafts] { return drafts.recordPath(); });
    // Desktop imports are the user's own files: none of them is ever disposable.
    if (capabilities_.isDesktop)
        captureSourceCleaner_ = std::make_unique<CaptureSourceCleaner>(CaptureSourceCleaner::none());
    compression_ = std::make_unique<CompressionStrategyService>();
    pageImages_ = std::make_unique<PageImageProvider>();
    // The document provider receives its own copy of the cleaner. On a host that is not a desktop
    // the member was not set above, so an empty optional is passed.
    std::optional<CaptureSourceCleaner> cleaner;
    if (captureSourceCleaner_)
        cleaner = *captureSourceCleaner_;
    documentProvider_ =
        std::make_unique<DocumentProvider>(*imagePipeline_, *pdfGenerator_, FiledPdfReader(*storage_, *storage_),
                                           *compression_, *draftSession_, *preferences_, std::move(cleaner));
    // The model gets a bare pointer; the root keeps the image provider and must hold it for as
    // long as the model uses it.
    documentProvider_->pagesModel()->setImageProvider(pageImages_.get());
    documentProvider_->loadPreferences();
    keptByApplication(pdfGenerator_.get());
    keptByApplication(documentProvider_.get());

    // Without this capability the service stays null, so code that uses it has to check the
    // capability first.
    if (capabilities_.supportsFolderImport) {
        FileChooser &chooser = *fileChooser_;
        folderImport_ = std::make_unique<FolderImportService>(capabilities_.canImportPdf, hostOs == HostOs::macos,
                                                              [&chooser] { return chooser.chooseFolder(); });
    }

    // Comes after the services are built. From here on CapabilitiesContext answers for this host,
    // for example when a capture asks for "hasDocumentScanner".
    CapabilitiesContext::offer(CapabilitiesContext::recordOf(capabilities_));
    currentRoot() = this;
}

PaginorApp::~PaginorApp()
{
    // Only the root that holds the slot clears it and withdraws the record; another one leaves
    // both as they are.
    if (currentRoot() == this) {
        currentRoot() = nullptr;
        CapabilitiesContext::withdraw();
    }
}

FileRevealService &PaginorApp::fileReveal()
{
    if (!fileReveal_)
        fileReveal_ = std::make_unique<FileRevealService>(capabilities_.hostOs, platformProcessRunner());
    return *fileReveal_;
}

SystemOpenerService &PaginorApp::systemOpener()
{
    if (!systemOpener_)
        systemOpener_ = std::make_unique<SystemOpenerService>(capabilities_.hostOs, platformProcessRunner());
    return *systemOpener_;
}

FileActions::Services PaginorApp::fileActionServices()
{
    // The callbacks below capture these two pointers and not `this`. Both services are made now,
    // even if the screen never reveals or opens a file.
    FileRevealService *revealService = &fileReveal();
    SystemOpenerService *opener = &systemOpener();
    return {
        .navigator = navigator(),
        .messages = messages(),
        .hasInAppPdfViewer = capabilities_.hasInAppPdfViewer,
        .reveal = [revealService](QString path) { return revealService->reveal(std::move(path)); },
        .open = [opener](QUrl url) { return opener->open(std::move(url)); },
    };
}

AppProvider *PaginorApp::appProvider()
{
    if (!appProvider_) {
        // Made before the provider, whose constructor takes the result of bound(). The temporary
        // folder is looked up when the cleaner asks for it.
        shareCacheCleaner_ = std::make_unique<ShareCacheCleaner>(
            [] { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); });
        // The Piedade clean-up is the document's sweep of session folders never ended, after the
        // sweep of the private folders that earlier runs left (a killed import's pages).
        DocumentProvider *document = documentProvider_.get();
        AppProvider::Cleanup piedadeLeftovers = [document] { return clearRunLeftovers(document); };
        appProvider_ =
            std::make_unique<AppProvider>(*storage_, shareCacheCleaner_->bound(), std::move(piedadeLeftovers));
        keptByApplication(appProvider_.get());
    }
    return appProvider_.get();
}

StackNavigator *PaginorApp::navigator()
{
    if (!navigator_) {
        navigator_ = std::make_unique<StackNavigator>();
        // The member is set before the routes are built, so a factory that later asks the root for
        // its navigator gets this one.
        navigator_->setRoutes(appRoutes(*this));
        keptByApplication(navigator_.get());
    }
    return navigator_.get();
}

TransientMessageQueue *PaginorApp::messages()
{
    if (!messages_) {
        messages_ = std::make_unique<TransientMessageQueue>();
        keptByApplication(messages_.get());
    }
    return messages_.get();
}

OverlayDialogPresenter *PaginorApp::dialogs()
{
    if (!dialogs_) {
        dialogs_ = std::make_unique<OverlayDialogPresenter>();
        keptByApplication(dialogs_.get());
        // Makes the navigator when there is none yet. This cannot loop, because navigator() never
        // asks for the dialogs.
        dialogs_->followScreens(*navigator());
    }
    return dialogs_.get();
}

Announcer *PaginorApp::announcer()
{
    if (!announcer_) {
        announcer_ = std::make_unique<Announcer>();
        keptByApplication(announcer_.get());
    }
    return announcer_.get();
}

HapticFeedback *PaginorApp::haptics()
{
    if (!haptics_) {
        haptics_ = std::make_unique<HapticFeedback>();
        keptByApplication(haptics_.get());
    }
    return haptics_.get();
}

LeaveFlowsMaker *PaginorApp::leaveFlows()
{
    if (!leaveFlows_) {
        // leaveServices runs while `leaveFlows_` is still null, so it must not call leaveFlows()
        // itself: that would start this block again without end.
        leaveFlows_ = std::make_unique<LeaveFlowsMaker>(leaveServices(*this));
        keptByApplication(leaveFlows_.get());
    }
    return leaveFlows_.get();
}

ShareSheet &PaginorApp::shareSheet()
{
    // The hosts with a system share sheet reach it through their own channel, which this
    // build does not carry; every host built here shares nothing.
    if (!shareSheet_)
        shareSheet_ = std::make_unique<UnavailableShareSheet>();
    return *shareSheet_;
}

HomeProvider *PaginorApp::homeProvider()
{
    if (!homeProvider_) {
        homeProvider_ = std::make_unique<HomeProvider>(*storage_);
        keptByApplication(homeProvider_.get());
    }
    return homeProvider_.get();
}

TutorialLauncher &PaginorApp::tutorialLauncher()
{
    if (!tutorialLauncher_) {
        // A help sheet's video may open outside after its sheet has gone: told whatever is shown.
        auto *links = new FileActions(this);
        // A copy of the services, so the flag set on the next line applies to these links alone
        // and not to the actions of any screen.
        FileActions::Services services = fileActionServices();
        services.screenless = true;
        links->setServices(std::move(services));
        // The launcher's callback holds `links` by bare pointer, which works because `links` is a
        // child of the root that also owns the launcher.
        tutorialLauncher_ = std::make_unique<TutorialLauncher>(
            *navigator(), TutorialCatalog::builtIn(), capabilities_.playsVideosInApp, Route::tutorialPlayer,
            [links](const QUrl &address) { links->openLinkTask(address); });
    }
    return *tutorialLauncher_;
}

HelpSheets *PaginorApp::helpSheets()
{
    if (!helpSheets_) {
        // C++ does not fix the order in which these arguments are evaluated. Any order works, as
        // each accessor makes whatever it needs itself.
        helpSheets_ = std::make_unique<HelpSheets>(*dialogs(), *navigator(), tutorialLauncher());
        keptByApplication(helpSheets_.get());
    }
    return helpSheets_.get();
}

PdfToolsProvider *PaginorApp::pdfToolsProvider()
{
    if (!pdfTools_) {
        // The split tools get a generator of their own, so their work does not run through the one
        // that serves the open document. It comes first because the tools provider takes it by
        // reference.
        splitGenerator_ = std::make_unique<PdfGenerationProvider>(
            std::make_unique<DocumentFilingService>(*storage_, *storage_, *pdfService_, *textRecognition_));
        pdfTools_ = std::make_unique<PdfToolsProvider>(*splitGenerator_, FiledPdfReader(*storage_, *storage_),
                                                       PdfReaderService(), *imagePipeline_);
        keptByApplication(pdfTools_.get());
    }
    return pdfTools_.get();
}

} // namespace paginor

namespace paginor {

PiedadeProvider *PaginorApp::piedadeProvider()
{
    if (!piedade_) {
        // Works on the same document provider as the rest of the application, so the batch and the
        // document screens see one open document.
        piedade_ = std::make_unique<PiedadeProvider>(*documentProvider_, *textRecognition_, *storage_, *pdfService_,
                                                     *imagePipeline_);
        keptByApplication(piedade_.get());
    }
    return piedade_.get();
}

LeavableBatch *PaginorApp::leavableBatch() const
{
    // Makes nothing, unlike piedadeProvider(): it answers null until a screen has asked for that
    // provider, so leaving a document never creates a batch just to ask about it.
    return piedade_.get();
}

UpdateChecker &PaginorApp::updateChecker()
{
    // Made when first asked for, which firstScreenControllers does for the update prompt; it reads
    // the preferences made in the constructor.
    if (!updateChecker_)
        updateChecker_ = UpdateChecker::forBuild(*preferences_);
    return *updateChecker_;
}

} // namespace paginor

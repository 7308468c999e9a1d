/*
 * Ties every route to its QML file and to the factory of its controller, and makes the two
 * controllers of the start-up frame. The factories keep a reference to the root and ask it for
 * services only when they are called, so building the table creates no provider, and the root must
 * outlive the table. A call makes a new controller with the screen as its parent, then wires it up
 * before handing it back. Callbacks given to controllers capture pointers to long-lived providers
 * or to helpers made for that controller, never local variables by reference.
 */
#include "app_routes.h"

#include "core/utils/ignoring_failure.h"
#include "infrastructure/services/file_reveal_service.h"
#include "infrastructure/services/storage/storage_service.h"
#include "infrastructure/services/system_opener_service.h"
#include "paginor_app.h"
#include "platform/store/update_checker.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/pages/about/about_page_controller.h"
#include "presentation/pages/document/pdf_preview_controller.h"
#include "presentation/pages/document/pdf_viewer_controller.h"
#include "presentation/pages/edit/page_edit_controller.h"
#include "presentation/pages/form/document_form_controller.h"
#include "presentation/pages/home/home_files_controller.h"
#include "presentation/pages/home/home_page_controller.h"
#include "presentation/pages/home/pdf_split_tool.h"
#include "presentation/pages/image_viewer/image_viewer_actions.h"
#include "presentation/pages/onboarding/onboarding_controller.h"
#include "presentation/pages/page_grid/document_pages_controller.h"
#include "presentation/pages/piedade/c1_capture_controller.h"
#include "presentation/pages/piedade/piedade_review_controller.h"
#include "presentation/pages/scanner/piedade_capture_batch.h"
#include "presentation/pages/scanner/scanner_page_controller.h"
#include "presentation/pages/settings/piedade_terms_page_state.h"
#include "presentation/pages/settings/settings_page_controller.h"
#include "presentation/pages/splash/app_initializer_controller.h"
#include "presentation/pages/tutorials/tutorial_launcher.h"
#include "presentation/pages/tutorials/tutorial_player_page_controller.h"
#include "presentation/pages/tutorials/tutorial_videos_page_controller.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/providers/pdf_tools_provider.h"
#include "presentation/providers/piedade_provider.h"
#include "presentation/widgets/common/announcer.h"
#include "presentation/widgets/common/file_actions.h"
#include "presentation/widgets/common/leave_document_flows.h"
#include "presentation/widgets/common/leave_flows_maker.h"
#include "presentation/widgets/common/overlay_dialog_presenter.h"
#include "presentation/widgets/common/share_sheet.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/common/upgrade_alert_controller.h"
#include "presentation/widgets/piedade/folder_scan_prompt.h"
#include "presentation/widgets/scanner/capture_context.h"
#include "screen_services.h"

#include <QJSEngine>
#include <QPointer>

namespace paginor {

namespace {

// The path is relative to the pages folder: "home/HomePage.qml" becomes
// "qrc:/Paginor/presentation/pages/home/HomePage.qml". It is read as Latin-1, so file names should
// stay within ASCII.
QUrl screenFile(const char *path)
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/") + QLatin1String(path));
}

// Whether a screen of files offers sharing: the host shares and its share sheet is there.
bool canShareFiles(PaginorApp &root)
{
    // The capability is tested first, so on a host that cannot share this check does not itself
    // make the root's share sheet.
    return root.capabilities().canShare && root.shareSheet().canShare();
}

// Makes a separate object for each owner and gives it that owner as parent, so callers never
// delete it. Asking for the services also makes the root's reveal and opener services if they are
// not there yet.
FileActions *fileActions(PaginorApp &root, QObject *owner)
{
    auto *actions = new FileActions(owner);
    actions->setServices(root.fileActionServices());
    return actions;
}

// Opens a web address outside for a screen's part, telling a failure while the screen is shown.
std::function<void(const QUrl &)> linkOpener(PaginorApp &root, QObject *owner)
{
    FileActions *actions = fileActions(root, owner);
    // The function holds a bare pointer to the actions, which live only as long as `owner`. It
    // must therefore stay with the owner or with something that dies before it.
    return [actions](const QUrl &address) { actions->openLinkTask(address); };
}

// The about, terms and privacy screens open their links through it.
ControllerFactory aboutController(PaginorApp &root)
{
    // The arguments are ignored. Each call makes its own controller, so the about, terms and
    // privacy screens share this code but no state.
    return [&root](QObject *screen, const QVariantMap &) -> QObject * {
        auto *about = new AboutPageController(screen);
        about->setServices({
            .navigator = root.navigator(),
            .version = &AboutPageController::applicationVersion,
            .linkOpener = linkOpener(root, about),
        });
        return about;
    };
}

QObject *onboardingController(PaginorApp &root, QObject *screen)
{
    auto *onboarding = new OnboardingController(screen);
    onboarding->setServices({.settings = root.appProvider(), .navigator = root.navigator()});
    return onboarding;
}

QObject *settingsController(PaginorApp &root, QObject *screen)
{
    auto *settings = new SettingsPageController(screen);
    // The provider's pointer is copied into the refresh callback below, which runs long after this
    // function has returned. That callback gives nothing back, so the settings screen can neither
    // wait for the refresh nor learn how it ended.
    HomeProvider *home = root.homeProvider();
    settings->setServices({
        .settings = root.appProvider(),
        .storage = &root.storage(),
        .navigator = root.navigator(),
        .dialogs = root.dialogs(),
        .messages = root.messages(),
        .refreshHome = [home] { ignoringFailure(home->refresh()); },
    });
    return settings;
}

QObject *pdfViewerController(PaginorApp &root, QObject *screen)
{
    auto *viewer = new PdfViewerController(screen);
    viewer->setServices({
        .navigator = root.navigator(),
        .messages = root.messages(),
        .shareSheet = &root.shareSheet(),
        .canShare = root.capabilities().canShare,
        .canReveal = root.capabilities().canRevealInFolder,
        .fileActions = fileActions(root, viewer),
    });
    return viewer;
}

QObject *pdfPreviewController(PaginorApp &root, QObject *screen)
{
    auto *preview = new PdfPreviewController(screen);
    // Taken as a local so that the refresh callback can copy the pointer; as in the settings
    // controller, the preview only starts the refresh and gets no answer from it.
    HomeProvider *home = root.homeProvider();
    preview->setServices({
        .document = root.documentProvider(),
        .navigator = root.navigator(),
        .shareSheet = &root.shareSheet(),
        .canShare = canShareFiles(root),
        .canReveal = root.capabilities().canRevealInFolder,
        .fileActions = fileActions(root, preview),
        .refreshHome = [home] { ignoringFailure(home->refresh()); },
    });
    return preview;
}

// Wires the part of the home screen that works on files. It is a separate controller with `owner`
// as parent, and homeController joins the two.
HomeFilesController *homeFilesController(PaginorApp &root, QObject *owner)
{
    auto *files = new HomeFilesController(owner);
    auto splitTool = std::make_unique<PdfToolsSplitTool>(*root.pdfToolsProvider());
    // The pointer is taken before the move, because `splitTool` is null afterwards. The controller
    // owns the tool, and the services below only refer to it.
    PdfSplitTool *split = splitTool.get();
    files->adoptSplitTool(std::move(splitTool));
    // Captured so that the file prefix and the natural-name setting are read at each use. A change
    // made in the settings then counts for the next file, where a value copied here would stay as
    // it was when the screen opened.
    AppProvider *app = root.appProvider();
    Navigator *navigator = root.navigator();
    files->setServices({
        .home = root.homeProvider(),
        .navigator = navigator,
        .dialogs = root.dialogs(),
        .messages = root.messages(),
        .shareSheet = &root.shareSheet(),
        .canShare = canShareFiles(root),
        .canReveal = root.capabilities().canRevealInFolder,
        .splitTool = split,
        .filePrefix = [app] { return app->filePrefix(); },
        .naturalFileName = [app] { return app->naturalFileName(); },
        .fileActions = root.fileActionServices(),
        .splitDialogs = HomeFilesController::splitDialogsOver(root.dialogs()),
        .openImage =
            [navigator](QString path, QString title, HomeFilesController::FileAction share,
                        HomeFilesController::FileAction reveal) {
                // The image viewer's route has no controller factory, so the path, the title and
                // the two file actions all travel through this call. They arrive by value and are
                // moved on, which leaves nothing tied to the caller's variables.
                return openImageViewer(*navigator, std::move(path), std::move(title), std::move(share),
                                       std::move(reveal));
            },
    });
    return files;
}

QObject *homeController(PaginorApp &root, QObject *screen)
{
    auto *home = new HomePageController(screen);
    home->setServices({
        .home = root.homeProvider(),
        .navigator = root.navigator(),
        .dialogs = root.dialogs(),
        .messages = root.messages(),
    });
    // Also captured by pointer: whether Piedade is available is asked at the moment of use and not
    // fixed when the home screen opens.
    AppProvider *app = root.appProvider();
    home->setDocumentServices(*root.documentProvider(), [app] { return app->piedadeAvailable(); });
    // The files controller is made as a child of the home controller, so both go together.
    HomeFilesController *files = homeFilesController(root, home);
    // The services of the files controller include no document provider, so a request to edit a
    // PDF is passed on to the home controller, which has one. Naming `home` as the receiver makes
    // Qt drop the connection when it is destroyed, so the lambda never runs on a dead pointer.
    QObject::connect(files, &HomeFilesController::editRequested, home,
                     [home](const QVariantMap &file) { home->editPdf(file); });
    home->setFiles(files);
    return home;
}

// ---- the document's road: the form, the capture, the page grid and the editor ----------------

// The host's folder chooser, with its messages shown while `screen` is.
FolderScanPrompt::Picker folderPicker(PaginorApp &root, const QObject *screen)
{
    // Makes the picker function only; no folder dialog opens here. The object given as `screen` is
    // what the picker's messages depend on, so it has to belong to the screen that will start the
    // import.
    return FolderScanPrompt::pickerFor({
        .service = root.folderImport(),
        .messages = root.messages(),
        .navigator = root.navigator(),
        .screen = screen,
    });
}

QObject *documentFormController(PaginorApp &root, QObject *screen)
{
    auto *form = new DocumentFormController(screen);
    form->setServices({
        .settings = root.appProvider(),
        .document = root.documentProvider(),
        .batch = root.piedadeProvider(),
        .navigator = root.navigator(),
        .dialogs = root.dialogs(),
        .messages = root.messages(),
        .home = root.homeProvider(),
    });
    // The capability goes along with the picker because the root makes its folder import service
    // only when that same capability is set. On other hosts there is no service behind the picker.
    form->setFolderImport(root.capabilities().supportsFolderImport, folderPicker(root, form));
    return form;
}

QObject *scannerController(PaginorApp &root, QObject *screen)
{
    auto *scanner = new ScannerPageController(screen);
    // The context is built around the new controller, which stands for the screen when a capture
    // asks whether it is still shown. The controller must therefore exist before this line.
    CaptureContext capture = captureContext(root, scanner);
    CaptureBatch *batch = nullptr;
    // The adapter takes the provider by reference, so the pointer is tested before it is
    // dereferenced; without a provider the batch stays null. The adapter gets the scanner
    // controller as parent and needs no other owner.
    if (PiedadeProvider *piedade = root.piedadeProvider())
        batch = new PiedadeCaptureBatch(*piedade, scanner);
    // The flows are made for this one controller. The callback below copies the pointer, so it may
    // only be called while they live.
    LeaveDocumentFlows *flows = root.leaveFlows()->makeFor(scanner);
    scanner->setServices({
        .document = root.documentProvider(),
        .navigator = root.navigator(),
        .capture = std::move(capture),
        .batch = batch,
        .leaveToHome = [flows] { return flows->leaveToHome(); },
    });
    return scanner;
}

QObject *documentPagesController(PaginorApp &root, QObject *screen)
{
    auto *pages = new DocumentPagesController(screen);
    pages->setServices({
        .document = root.documentProvider(),
        .navigator = root.navigator(),
        .dialogs = root.dialogs(),
        .messages = root.messages(),
    });
    // The cover setting is handed over as a question and not as a value, so the page grid sees a
    // change made in the settings while it is open.
    AppProvider *app = root.appProvider();
    pages->setCoverSetting([app] { return app->showCoverPage(); });
    pages->setCaptureContext(captureContext(root, pages));
    LeaveDocumentFlows *flows = root.leaveFlows()->makeFor(pages);
    // Both routines run on the same flows object: one leaves to the home screen, the other
    // discards on the way there. Each returns the flow's own result, so the controller can follow
    // it to its end.
    pages->setLeaveRoutines([flows] { return flows->leaveToHome(); }, [flows] { return flows->discardToHome(); });
    return pages;
}

QObject *pageEditController(PaginorApp &root, QObject *screen)
{
    // The editor receives the whole capability record, where other controllers get single flags,
    // and the scanner service itself instead of a capture context.
    auto *editor = new PageEditController(screen);
    editor->setServices({
        .document = root.documentProvider(),
        .navigator = root.navigator(),
        .dialogs = root.dialogs(),
        .messages = root.messages(),
        .scanner = &root.scanner(),
        .capabilities = root.capabilities(),
    });
    // These are the page images that the root also gives to the document's page model, so grid and
    // editor draw from one provider. The root keeps ownership.
    editor->setPageImages(&root.pageImages());
    return editor;
}

QObject *c1CaptureController(PaginorApp &root, QObject *screen)
{
    auto *c1 = new C1CaptureController(screen);
    // Made before the services are set, because the leave callback copies this pointer when the
    // list is built.
    LeaveDocumentFlows *flows = root.leaveFlows()->makeFor(c1);
    c1->setServices({
        .batch = root.piedadeProvider(),
        .document = root.documentProvider(),
        .navigator = root.navigator(),
        .dialogs = root.dialogs(),
        .capture = captureContext(root, screen),
        .images = &root.pageImages(),
        .leaveToHome = [flows] { return flows->leaveToHome(); },
    });
    return c1;
}

QObject *piedadeReviewController(PaginorApp &root, QObject *screen)
{
    auto *review = new PiedadeReviewController(screen);
    // Asking for the batch makes the Piedade provider if no earlier screen has done so; from then
    // on the root keeps it, so a later review finds the same batch.
    review->setServices({
        .batch = root.piedadeProvider(),
        .document = root.documentProvider(),
        .navigator = root.navigator(),
        .dialogs = root.dialogs(),
        .messages = root.messages(),
        .announcer = root.announcer(),
        .images = &root.pageImages(),
    });
    // As for the scanner, the flows belong to this controller and the callback holds only their
    // address.
    LeaveDocumentFlows *flows = root.leaveFlows()->makeFor(review);
    review->setLeaveRoutine([flows] { return flows->leaveToHome(); });
    review->setFolderPicker(folderPicker(root, screen));
    return review;
}

QObject *piedadeTermsController(PaginorApp &root, QObject *screen)
{
    auto *terms = new PiedadeTermsPageState(screen);
    // The controller takes a reference, so there must be a navigator by now. The root's accessor
    // makes one when it is first asked and never answers null.
    terms->setNavigator(*root.navigator());
    return terms;
}

QObject *tutorialVideosController(PaginorApp &root, QObject *screen)
{
    auto *videos = new TutorialVideosPageController(screen);
    // The launcher is shared with the help sheets through the root, while the link opener is made
    // for this screen alone.
    videos->setServices({
        .launcher = &root.tutorialLauncher(),
        .isDesktop = root.capabilities().isDesktop,
        .playsVideosInApp = root.capabilities().playsVideosInApp,
        .linkOpener = linkOpener(root, videos),
    });
    return videos;
}

// The chapter and the second it starts at come with the screen.
ControllerFactory tutorialPlayerController(PaginorApp &root)
{
    // This factory is written out instead of going through made(), because it needs the arguments
    // that made() drops.
    return [&root](QObject *screen, const QVariantMap &arguments) -> QObject * {
        auto *player = new TutorialPlayerPageController(screen);
        player->setServices({
            .catalog = &root.tutorialLauncher().catalog(),
            .isDesktop = root.capabilities().isDesktop,
            .playerFactory = [](QUrl url, int start) { return VideoTutorialPlayer::create(std::move(url), start); },
            .linkOpener = linkOpener(root, player),
        });
        // Set after the services, so the catalogue is in place when the number arrives. A missing
        // argument reads as 0: a screen opened with only chapterNumber 3 plays chapter 3 from
        // second 0, and one opened without arguments gets chapter number 0.
        player->setChapterNumber(arguments.value(QStringLiteral("chapterNumber")).toInt());
        player->setStartSeconds(arguments.value(QStringLiteral("startSeconds")).toInt());
        return player;
    };
}

// A factory over one of the functions above.
ControllerFactory made(PaginorApp &root, QObject *(*make)(PaginorApp &, QObject *))
{
    // The function pointer is copied and the root is held by reference. The screen's arguments are
    // dropped here, so a route whose controller needs them must have a factory of its own.
    return [&root, make](QObject *screen, const QVariantMap &) { return make(root, screen); };
}

} // namespace

RouteTable appRoutes(PaginorApp &root)
{
    // Rows with an empty factory are screens that get no controller from the root: the tips, the
    // book split and the image viewer. made() and the other factory makers only wrap functions
    // here; no controller is created until a factory is called. A path is plain text, so a
    // mistyped one shows up only when its file is loaded.
    return RouteTable({
        {Route::home, screenFile("home/HomePage.qml"), made(root, homeController)},
        {Route::onboarding, screenFile("onboarding/OnboardingPage.qml"), made(root, onboardingController)},
        {Route::tips, screenFile("onboarding/TipsPage.qml"), {}},
        {Route::documentForm, screenFile("form/DocumentFormPage.qml"), made(root, documentFormController)},
        {Route::scanner, screenFile("scanner/ScannerPage.qml"), made(root, scannerController)},
        {Route::documentPages, screenFile("page_grid/DocumentPagesPage.qml"), made(root, documentPagesController)},
        {Route::pageEdit, screenFile("edit/PageEditPage.qml"), made(root, pageEditController)},
        {Route::bookSplit, screenFile("edit/BookSplitPage.qml"), {}},
        {Route::imageViewer, screenFile("image_viewer/ImageViewerPage.qml"), {}},
        {Route::pdfPreview, screenFile("document/PdfPreviewPage.qml"), made(root, pdfPreviewController)},
        {Route::pdfViewer, screenFile("document/PdfViewerPage.qml"), made(root, pdfViewerController)},
        {Route::c1Capture, screenFile("piedade/PiedadeC1CapturePage.qml"), made(root, c1CaptureController)},
        {Route::piedadeReview, screenFile("piedade/PiedadeReviewPage.qml"), made(root, piedadeReviewController)},
        {Route::settings, screenFile("settings/SettingsPage.qml"), made(root, settingsController)},
        {Route::piedadeTerms, screenFile("settings/PiedadeTermsPage.qml"), made(root, piedadeTermsController)},
        {Route::about, screenFile("about/AboutPage.qml"), aboutController(root)},
        {Route::terms, screenFile("about/TermsPage.qml"), aboutController(root)},
        {Route::privacy, screenFile("about/PrivacyPage.qml"), aboutController(root)},
        {Route::tutorialVideos, screenFile("tutorials/TutorialVideosPage.qml"), made(root, tutorialVideosController)},
        {Route::tutorialPlayer, screenFile("tutorials/TutorialPlayerPage.qml"), tutorialPlayerController(root)},
    });
}

// Makes the root's update checker and app provider if this is the first call for them, so the root
// must be fully constructed.
QVariantMap firstScreenControllers(PaginorApp &root, QObject *owner)
{
    auto *alert = new UpgradeAlertController(owner);
    alert->setChecker(&root.updateChecker());
    auto *gate = new AppInitializerController(owner);
    gate->setProvider(root.appProvider());
    // States that C++ owns both objects before QML sees them, so the QML engine's garbage
    // collector never deletes them. Their parent does that.
    QJSEngine::setObjectOwnership(alert, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(gate, QJSEngine::CppOwnership);
    // The keys must match the property names of the frame exactly, since they are its initial
    // properties.
    return {{QStringLiteral("upgradeAlert"), QVariant::fromValue(alert)},
            {QStringLiteral("startGate"), QVariant::fromValue(gate)}};
}

} // namespace paginor

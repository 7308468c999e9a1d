/*
 * Exercises the ways to bring pages in: camera, gallery, document scanner, image import and PDF
 * choice. An action takes a CaptureContext of fakes and answers the picked files, or nothing after
 * a cancel or a handled failure. Handled failures end as one message, shown while the navigator
 * reports the screen as shown. The static scannerUnavailable flag outlives a single call: once the
 * scanner has proved unavailable, later scans go straight to the camera, so the fixture resets it
 * around its tests.
 */
#include "domain/entities/platform_capabilities.h"
#include "domain/repositories/scanner_permission_denied_exception.h"
#include "domain/repositories/scanner_unavailable_exception.h"
#include "presentation/widgets/common/capabilities_context.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/scanner/capture_actions.h"
#include "support/fake_file_chooser.h"
#include "support/fake_image_picker.h"
#include "support/fake_navigator.h"
#include "support/fake_scanner.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace paginor {
namespace {

using test::FakeImagePicker;
using test::runTask;

// These texts are compared letter by letter, accents included, so a change of wording in the
// actions has to be made here too.
const QString kCameraPermission = QStringLiteral("Permita o acesso à câmera nos Ajustes para escanear.");
const QString kScannerFallback = QStringLiteral("Scanner indisponível no momento. Usando a câmera.");
const QString kImagesFailed = QStringLiteral("Não foi possível abrir as imagens. Tente novamente.");

class CaptureActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flag is static: a true left by an earlier test would send scanOrCamera straight to
        // the camera, past the scanner fake.
        CaptureActions::scannerUnavailable = false;
        onHost(PlatformCapabilities::forAndroid());
    }
    void TearDown() override
    {
        // The offered capabilities are shared state as well, so they are taken back before another
        // fixture runs.
        CapabilitiesContext::withdraw();
        CaptureActions::scannerUnavailable = false;
    }

    // May be called again after SetUp: the Linux test relies on its offer taking the place of the
    // Android one.
    static void onHost(const PlatformCapabilities &capabilities)
    {
        CapabilitiesContext::offer(CapabilitiesContext::recordOf(capabilities));
    }

    // Hands out pointers to the fixture's members, not copies. A fake that changes while an action
    // is running, such as a screen that closes during a scan, is therefore seen by that action.
    CaptureContext context()
    {
        CaptureContext context;
        context.screen = &screen;
        context.navigator = &navigator;
        context.messages = &messages;
        context.scanner = &scanner;
        context.fileChooser = &chooser;
        context.imagePicker = &picker;
        return context;
    }

    // The one message on screen, or an empty text; fails when more are waiting.
    QString shownMessage() const
    {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a function that returns a QString.
        EXPECT_EQ(messages.pendingCount(), 0);
        return messages.hasCurrent() ? messages.currentText() : QString();
    }

    QObject screen;
    test::FakeNavigator navigator;
    TransientMessageQueue messages;
    test::FakeScanner scanner;
    test::FakeFileChooser chooser;
    FakeImagePicker picker;
};

// Makes a callable that throws a default-constructed Exception, in the form that the scanner
// fake's failure hook takes.
template<typename Exception>
std::function<void()> throwing()
{
    return [] { throw Exception(); };
}

// ---- camera and gallery ------------------------------------------------------------------

TEST_F(CaptureActionsTest, PickerFailureCodesBecomeTheirMessagesOnlyWhileTheScreenIsShown)
{
    enum class Action { photo, gallery, oneFromGallery };
    struct Case
    {
        Action action;
        QString code;
        QString message;
    };
    const QString photos = QStringLiteral("Permita o acesso às fotos nos Ajustes para importar.");
    const QString gallery = QStringLiteral("Não foi possível abrir a galeria. Tente novamente.");
    const QString camera = QStringLiteral("Não foi possível abrir a câmera. Tente novamente.");
    // The meaning of a code depends on the action: "camera_access_denied" asks for the camera
    // permission after takePhoto but is a general failure for the gallery, and
    // "photo_access_denied" works the other way round.
    const QList<Case> cases = {
        {Action::photo, "camera_access_denied", kCameraPermission},
        {Action::photo, "camera_access_restricted", kCameraPermission},
        {Action::photo, "photo_access_denied", camera},
        {Action::photo, "no_available_camera", camera},
        {Action::gallery, "photo_access_denied", photos},
        {Action::gallery, "photo_access_restricted", photos},
        {Action::gallery, "camera_access_denied", gallery},
        {Action::gallery, "invalid_image", gallery},
        {Action::oneFromGallery, "photo_access_restricted", photos},
        {Action::oneFromGallery, "unknown", gallery},
    };
    for (const Case &c : cases) {
        // A code runs twice, with the screen shown and closed. The answer is none both times, and
        // the message alone depends on the screen.
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(c.code.toStdString() + (shown ? " shown" : " closed") + " action "
                         + std::to_string(int(c.action)));
            // Without this the message of the round before would still be current, and the closed
            // round would find it.
            messages.clear();
            navigator.shown = shown;
            picker.failCode = c.code;
            std::optional<CapturedImages> answer;
            switch (c.action) {
            case Action::photo:
                answer = runTask(CaptureActions::takePhoto(context()));
                break;
            case Action::gallery:
                answer = runTask(CaptureActions::pickFromGallery(context()));
                break;
            case Action::oneFromGallery:
                answer = runTask(CaptureActions::pickOneFromGallery(context()));
                break;
            }
            EXPECT_FALSE(answer);
            EXPECT_EQ(shownMessage(), shown ? c.message : QString());
        }
    }
}

TEST_F(CaptureActionsTest, PickedImagesCarryTheirSourceAndCancelsAreSilent)
{
    // One entry for each picker call, taken in order. The gallery entry is deliberately unsorted:
    // b, a, c has to come back as b, a, c.
    picker.picks = {{"/p/photo.jpg"}, {"/g/b.jpg", "/g/a.jpg", "/g/c.jpg"}, {"/g/one.png"}};
    EXPECT_EQ(runTask(CaptureActions::takePhoto(context())), (CapturedImages{{"/p/photo.jpg"}, PageSource::camera}));
    EXPECT_EQ(runTask(CaptureActions::pickFromGallery(context())),
              (CapturedImages{{"/g/b.jpg", "/g/a.jpg", "/g/c.jpg"}, PageSource::gallery}));
    EXPECT_EQ(runTask(CaptureActions::pickOneFromGallery(context())),
              (CapturedImages{{"/g/one.png"}, PageSource::gallery}));

    ASSERT_EQ(picker.requests.size(), 3);
    EXPECT_EQ(picker.requests[0].source, ImagePicker::Source::camera);
    EXPECT_EQ(picker.requests[0].quality, 100);
    EXPECT_TRUE(picker.requests[1].several);
    EXPECT_EQ(picker.requests[2].source, ImagePicker::Source::gallery);
    // A single gallery image is requested with no quality at all, whereas the photo asks for 100.
    EXPECT_FALSE(picker.requests[2].quality);
    EXPECT_FALSE(picker.requests[2].several);

    // Nothing left to pick: each picker cancelled.
    EXPECT_FALSE(runTask(CaptureActions::takePhoto(context())));
    EXPECT_FALSE(runTask(CaptureActions::pickFromGallery(context())));
    EXPECT_FALSE(runTask(CaptureActions::pickOneFromGallery(context())));
    EXPECT_EQ(shownMessage(), QString());
}

TEST_F(CaptureActionsTest, WithoutAPickerTheCameraAndGalleryCannotOpen)
{
    CaptureContext desktop = context();
    // A null picker is an accepted context: the actions answer none and show the same general
    // texts as for a picker that fails.
    desktop.imagePicker = nullptr;
    EXPECT_FALSE(runTask(CaptureActions::takePhoto(desktop)));
    EXPECT_EQ(shownMessage(), "Não foi possível abrir a câmera. Tente novamente.");
    EXPECT_FALSE(runTask(CaptureActions::pickOneFromGallery(desktop)));
    // Nothing was cleared since the camera message, so this also shows that a new message replaces
    // the current one and does not wait behind it.
    EXPECT_EQ(shownMessage(), "Não foi possível abrir a galeria. Tente novamente.");
}

// ---- document scanner --------------------------------------------------------------------

TEST_F(CaptureActionsTest, ScannerPagesAnswerAsNativeScannerWithTheLimitPassedOn)
{
    // A single answer is queued, so the second scan below gets no pages.
    scanner.answers = {{"/s/1.jpg", "/s/2.jpg"}};
    EXPECT_EQ(runTask(CaptureActions::scanOrCamera(context(), 5)),
              (CapturedImages{{"/s/1.jpg", "/s/2.jpg"}, PageSource::nativeScanner}));
    // Closed without pages: none, and the camera stays shut.
    EXPECT_FALSE(runTask(CaptureActions::scanOrCamera(context())));
    // A scan without a limit reaches the scanner as nullopt and not as some default number.
    EXPECT_EQ(scanner.limits, (QList<std::optional<int>>{5, std::nullopt}));
    EXPECT_TRUE(picker.requests.isEmpty());
    EXPECT_EQ(shownMessage(), QString());
}

TEST_F(CaptureActionsTest, RefusedCameraPermissionShowsItsMessageAndOpensNothingElse)
{
    scanner.failure = throwing<ScannerPermissionDeniedException>();
    EXPECT_FALSE(runTask(CaptureActions::scanOrCamera(context())));
    EXPECT_EQ(shownMessage(), kCameraPermission);
    EXPECT_TRUE(picker.requests.isEmpty());
    // An unavailable scanner sets this flag, a refused permission does not. If it did, the next
    // scan would skip the scanner even after the user had granted access.
    EXPECT_FALSE(CaptureActions::scannerUnavailable);
}

TEST_F(CaptureActionsTest, UnavailableScannerFallsBackToTheCameraThenGoesStraightThere)
{
    // The failure stays in place for the whole test, so the second scan stays quiet because of the
    // flag and not because the scanner has recovered.
    scanner.failure = throwing<ScannerUnavailableException>();
    picker.picks = {{"/p/first.jpg"}, {"/p/second.jpg"}};

    EXPECT_EQ(runTask(CaptureActions::scanOrCamera(context())), (CapturedImages{{"/p/first.jpg"}, PageSource::camera}));
    EXPECT_EQ(shownMessage(), kScannerFallback);
    EXPECT_TRUE(CaptureActions::scannerUnavailable);

    // Cleared so that the empty text below proves that the fallback notice is not repeated.
    messages.clear();
    EXPECT_EQ(runTask(CaptureActions::scanOrCamera(context(), 1)),
              (CapturedImages{{"/p/second.jpg"}, PageSource::camera}));
    // Still the one entry from the first scan: the second did not reach the scanner.
    EXPECT_EQ(scanner.limits.size(), 1);
    EXPECT_EQ(shownMessage(), QString());
    ASSERT_EQ(picker.requests.size(), 2);
    EXPECT_EQ(picker.requests[1].source, ImagePicker::Source::camera);
}

TEST_F(CaptureActionsTest, ScreenClosedWhileScanningStaysSilentButRemembersTheScanner)
{
    // Closes the screen in the middle of the scan. The screen therefore has to be checked after
    // the scanner has returned, since a check made beforehand would still find it shown.
    scanner.during = [this] { navigator.shown = false; };
    scanner.failure = throwing<ScannerUnavailableException>();
    // A photo is on offer, so the empty request list below means that the camera was not opened,
    // not that it had nothing to give.
    picker.picks = {{"/p/photo.jpg"}};
    EXPECT_FALSE(runTask(CaptureActions::scanOrCamera(context())));
    EXPECT_TRUE(CaptureActions::scannerUnavailable);
    EXPECT_TRUE(picker.requests.isEmpty());
    EXPECT_EQ(shownMessage(), QString());

    scanner.failure = throwing<ScannerPermissionDeniedException>();
    // The first scan set the flag. Left at true, it would send this scan to the camera, and the
    // permission failure would not be met.
    CaptureActions::scannerUnavailable = false;
    EXPECT_FALSE(runTask(CaptureActions::scanOrCamera(context())));
    EXPECT_EQ(shownMessage(), QString());

    // A success still reaches the caller, which checks its own screen.
    scanner.failure = nullptr;
    scanner.answers = {{"/s/1.jpg"}};
    EXPECT_EQ(runTask(CaptureActions::scanOrCamera(context())),
              (CapturedImages{{"/s/1.jpg"}, PageSource::nativeScanner}));
}

TEST_F(CaptureActionsTest, OtherScannerFailuresReachTheCaller)
{
    scanner.failure = [] { throw std::runtime_error("broken channel"); };
    // A plain runtime_error is neither of the two scanner exceptions, so scanOrCamera lets it
    // through. importImages differs here: it turns the same type into its message.
    EXPECT_THROW(runTask(CaptureActions::scanOrCamera(context())), std::runtime_error);
    EXPECT_FALSE(CaptureActions::scannerUnavailable);
    EXPECT_EQ(shownMessage(), QString());
}

// ---- image import ------------------------------------------------------------------------

TEST_F(CaptureActionsTest, WithoutAScannerAScanImportsImageFilesAsGallery)
{
    // On this host scanOrCamera takes the import path: the same scanner object is asked, but its
    // files count as gallery images and not as scanned pages.
    onHost(PlatformCapabilities::forLinux());
    scanner.answers = {{"/docs/IMG_0001.JPG"}};
    EXPECT_EQ(runTask(CaptureActions::scanOrCamera(context(), 1)),
              (CapturedImages{{"/docs/IMG_0001.JPG"}, PageSource::gallery}));
    // The limit is passed on along this path too.
    EXPECT_EQ(scanner.limits, (QList<std::optional<int>>{1}));

    // A chooser that cannot open is an import failure, not a reason to use the camera.
    scanner.failure = throwing<ScannerUnavailableException>();
    EXPECT_FALSE(runTask(CaptureActions::scanOrCamera(context())));
    EXPECT_EQ(shownMessage(), kImagesFailed);
    EXPECT_FALSE(CaptureActions::scannerUnavailable);
    EXPECT_TRUE(picker.requests.isEmpty());
}

TEST_F(CaptureActionsTest, ImportTurnsRuntimeAndDomainFailuresIntoItsMessageAndLetsLogicErrorsPass)
{
    // Import asks the scanner object as well, so even the file chooser's exception is thrown
    // through the scanner's failure hook. All four types end in the same message.
    const QList<std::function<void()>> handled = {
        [] { throw std::runtime_error("disk"); },
        [] { throw FileChooserUnavailable(); },
        throwing<ScannerUnavailableException>(),
        throwing<ScannerPermissionDeniedException>(),
    };
    for (qsizetype i = 0; i < handled.size(); ++i) {
        SCOPED_TRACE(i);
        messages.clear();
        // A message already on screen gives way to the new one.
        messages.show(QStringLiteral("Página excluída"));
        scanner.failure = handled[i];
        EXPECT_FALSE(runTask(CaptureActions::importImages(context())));
        // The pending check inside the helper matters here: a new message queued behind "Página
        // excluída" would fail it.
        EXPECT_EQ(shownMessage(), kImagesFailed);
    }

    messages.clear();
    // invalid_argument is a logic_error, the sign of a wrong call and not of a failing device, so
    // it goes on to the caller without a message. The fake throws it by itself; it is not worked
    // out from the limit of 0.
    scanner.failure = [] { throw std::invalid_argument("bad limit"); };
    EXPECT_THROW(runTask(CaptureActions::importImages(context(), 0)), std::invalid_argument);
    EXPECT_EQ(shownMessage(), QString());

    scanner.failure = throwing<ScannerUnavailableException>();
    // With the screen closed the failure is still handled, so the caller gets none and no
    // exception, but nothing is shown.
    navigator.shown = false;
    EXPECT_FALSE(runTask(CaptureActions::importImages(context())));
    EXPECT_EQ(shownMessage(), QString());
}

TEST_F(CaptureActionsTest, ImportCancelledAnswersNoneSilently)
{
    // No answer is queued, which the scanner fake passes on as a cancel.
    EXPECT_FALSE(runTask(CaptureActions::importImages(context())));
    EXPECT_EQ(shownMessage(), QString());
}

// ---- PDF ---------------------------------------------------------------------------------

TEST_F(CaptureActionsTest, PdfChoiceAsksForOnePdfAndAnswersItsPath)
{
    // The upper-case ending has to survive: the path comes back exactly as picked.
    chooser.picks = {{"/docs/Contrato.PDF"}};
    EXPECT_EQ(runTask(CaptureActions::pickPdf(context())), std::optional<QString>("/docs/Contrato.PDF"));
    ASSERT_EQ(chooser.asked.size(), 1);
    EXPECT_EQ(chooser.asked[0].mode, FileChoice::Mode::file);
    ASSERT_EQ(chooser.asked[0].filters.size(), 1);
    // Compared as a whole list, so offering any further file type in this filter would fail.
    EXPECT_EQ(chooser.asked[0].filters[0].extensions, QStringList{"pdf"});

    // The single pick is used up, so this call counts as a cancel and stays silent.
    EXPECT_FALSE(runTask(CaptureActions::pickPdf(context())));
    EXPECT_EQ(shownMessage(), QString());
}

TEST_F(CaptureActionsTest, PdfChooserThatCannotOpenShowsItsMessageWhileShown)
{
    chooser.unavailable = true;
    EXPECT_FALSE(runTask(CaptureActions::pickPdf(context())));
    EXPECT_EQ(shownMessage(), "Não foi possível abrir o PDF. Tente novamente.");

    // The chooser remains unavailable, so the closed screen is the one difference from the call
    // above. The old message has to go first, or it would be taken for a new one.
    messages.clear();
    navigator.shown = false;
    EXPECT_FALSE(runTask(CaptureActions::pickPdf(context())));
    EXPECT_EQ(shownMessage(), QString());
}

} // namespace
} // namespace paginor

/*
 * Drives the scanner back ends through scripted hosts and checks the three outcomes a scan can
 * have: image paths, an empty list for a cancel, or a domain exception. The scripts keep their
 * answers in plain fields and note the questions they receive, so a test sets the fields, runs the
 * scan to its end with test::runTask, then compares the result with what was asked. Back-end
 * choice comes first, then the desktop, mobile and Android services, each over a script. The final
 * test sends both phone services through a method channel whose host end the fixture plays.
 */
#include "infrastructure/services/capture/android_scanner_service.h"
#include "infrastructure/services/capture/channel_scanner_platform.h"
#include "infrastructure/services/capture/desktop_import_scanner_service.h"
#include "infrastructure/services/capture/mobile_scanner_service.h"
#include "infrastructure/services/capture/scanner_service_factory.h"

#include "infrastructure/services/capture/scanner_platform_exception.h"

#include "domain/repositories/scanner_permission_denied_exception.h"
#include "domain/repositories/scanner_unavailable_exception.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace paginor {
namespace {

// Numbering starts at 1, so photos(3) equals the first three entries of photos(5), which the
// page-limit case relies on. A count of 0 gives an empty list, the same value a cancelled scan
// returns.
QStringList photos(int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << QStringLiteral("/fotos/%1.jpg").arg(i);
    return paths;
}

// The host's chooser as a user would answer it, remembering what it was asked.
struct ChooserScript
{
    QStringList answer;
    bool fails = false;
    // Grows by one entry per call of the chooser, so its size tells how often the dialog was
    // opened.
    QList<QStringList> askedExtensions;
    QList<bool> askedSeveral;

    // The returned function points back to this script, so the script must outlive the service
    // that holds it.
    DesktopImportScannerService::ImageChooser chooser()
    {
        return [this](QStringList extensions, bool several) { return choose(std::move(extensions), several); };
    }
    // The question is recorded before the failure is raised, so a failing dialog is counted too.
    // The exception is kept in the task and reaches whoever awaits it.
    QCoro::Task<QStringList> choose(QStringList extensions, bool several)
    {
        askedExtensions << extensions;
        askedSeveral << several;
        if (fails)
            throw std::runtime_error("dialog failed");
        // A const copy, so that co_return cannot move the answer out of the script.
        const QStringList chosen = answer;
        co_return chosen;
    }
};

TEST(ScannerServiceFactory, ChoosesTheBackEndByCapabilityRecord)
{
    ChooserScript script;
    auto android = ScannerServiceFactory::forPlatform(PlatformCapabilities::forAndroid(), script.chooser());
    // A pointer dynamic_cast gives null for another type, so a wrong back end shows up as a failed
    // expectation and not as an exception.
    EXPECT_TRUE(dynamic_cast<AndroidScannerService *>(android.get()));
    auto ios = ScannerServiceFactory::forPlatform(PlatformCapabilities::forIos(), script.chooser());
    EXPECT_TRUE(dynamic_cast<MobileScannerService *>(ios.get()));

    struct Desktop
    {
        PlatformCapabilities record;
        // Whether "heic" and "heif" are expected after the three common extensions; among these
        // records that holds for macOS alone.
        bool heic;
    };
    for (const Desktop &desktop : {Desktop{PlatformCapabilities::forMacos(), true},
                                   Desktop{PlatformCapabilities::forLinux(), false},
                                   Desktop{PlatformCapabilities::forWindows(), false}}) {
        auto scanner = ScannerServiceFactory::forPlatform(desktop.record, script.chooser());
        auto *chooser = dynamic_cast<DesktopImportScannerService *>(scanner.get());
        // Must stop the test here, because the pointer is dereferenced on the next lines.
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->includesHeic(), desktop.heic);
        QStringList extensions{"jpg", "jpeg", "png"};
        if (desktop.heic)
            extensions << "heic" << "heif";
        EXPECT_EQ(chooser->allowedExtensions(), extensions);
    }
}

TEST(DesktopImportScannerService, ChoosesImagesUpToThePageLimit)
{
    // One dialog run: the limit passed to scan, how many photos the user picks, whether the dialog
    // should allow several, and how many paths should come back.
    struct Case
    {
        const char *name;
        std::optional<int> limit;
        int chosen;
        bool several;
        int answered;
    };
    // With limit 3 and five photos picked, the dialog still allows several and photos(5) is cut to
    // its first three, photos(3). Limit 1 opens a single-choice dialog; no limit passes the five
    // through.
    const Case cases[] = {
        {"one page", 1, 1, false, 1},
        {"five chosen, limit three", 3, 5, true, 3},
        {"no limit", std::nullopt, 5, true, 5},
        {"cancelled", std::nullopt, 0, true, 0},
    };
    for (const Case &c : cases) {
        ChooserScript script;
        script.answer = photos(c.chosen);
        DesktopImportScannerService scanner(false, script.chooser());
        EXPECT_EQ(test::runTask(scanner.scan(c.limit)), photos(c.answered)) << c.name;
        // Checks that one scan opens one dialog, and guards the calls of first() below, which need
        // a non-empty list.
        ASSERT_EQ(script.askedSeveral.size(), 1) << c.name;
        EXPECT_EQ(script.askedSeveral.first(), c.several) << c.name;
        EXPECT_EQ(script.askedExtensions.first(), (QStringList{"jpg", "jpeg", "png"})) << c.name;
    }
}

TEST(DesktopImportScannerService, FailingOrMissingChooserIsUnavailable)
{
    ChooserScript script;
    script.fails = true;
    DesktopImportScannerService failing(true, script.chooser());
    // Caught by hand because the test looks inside the exception: the text of the chooser's
    // std::runtime_error has to arrive as the cause.
    try {
        test::runTask(failing.scan());
        FAIL() << "no failure";
    } catch (const ScannerUnavailableException &error) {
        EXPECT_EQ(error.cause(), QStringLiteral("dialog failed"));
    }
    // A chooser built from {} has nothing to call, and the scan has to report that as an
    // unavailable scanner.
    DesktopImportScannerService missing(false, {});
    EXPECT_THROW(test::runTask(missing.scan()), ScannerUnavailableException);
}

// Tests keep a shared pointer to this platform and change its fields between scans, so one service
// meets several phone states in turn.
class ScriptedMobilePlatform : public MobileScannerPlatform
{
public:
    PermissionStatus permission = PermissionStatus::granted;
    bool permissionFails = false;
    bool scannerFails = false;
    // An empty optional is the scanner closed without a result, which the service turns into an
    // empty list.
    std::optional<QStringList> scanned = photos(2);
    // Filled before scannerFails is looked at, so an unchanged size proves that the scanner was
    // never opened.
    QList<int> limits;

    QCoro::Task<PermissionStatus> requestCameraPermission() override
    {
        if (permissionFails)
            throw ScannerPlatformException(QStringLiteral("no permission service"));
        co_return permission;
    }
    QCoro::Task<std::optional<QStringList>> runDocumentScanner(int pageLimit) override
    {
        limits << pageLimit;
        if (scannerFails)
            throw ScannerPlatformException(QStringLiteral("camera busy"));
        // A copy: the scripted answer serves every scan.
        const std::optional<QStringList> answer = scanned;
        co_return answer;
    }
};

TEST(MobileScannerService, AsksForTheCameraThenScans)
{
    auto platform = std::make_shared<ScriptedMobilePlatform>();
    MobileScannerService scanner(platform);
    EXPECT_EQ(test::runTask(scanner.scan()), photos(2));
    EXPECT_EQ(test::runTask(scanner.scan(4)), photos(2));
    // A scan without a limit asks for 100 pages. Both scans return the same two photos, so the
    // recorded limits are what tells them apart.
    EXPECT_EQ(platform->limits, (QList<int>{100, 4}));

    platform->scanned.reset();
    EXPECT_TRUE(test::runTask(scanner.scan()).isEmpty());

    // Any answer but granted stops before the scanner opens.
    const qsizetype scans = platform->limits.size();
    for (const PermissionStatus refused :
         {PermissionStatus::denied, PermissionStatus::permanentlyDenied, PermissionStatus::restricted}) {
        platform->permission = refused;
        EXPECT_THROW(test::runTask(scanner.scan()), ScannerPermissionDeniedException);
    }
    EXPECT_EQ(platform->limits.size(), scans);

    // The scanner's and the permission service's failures are the cause.
    platform->permission = PermissionStatus::granted;
    platform->scannerFails = true;
    // The first pass has a granted permission and a failing scanner. The second also has a failing
    // permission service, which is asked first, so its text replaces "camera busy" although
    // scannerFails is still set.
    for (const char *cause : {"camera busy", "no permission service"}) {
        try {
            test::runTask(scanner.scan());
            // Unlike FAIL(), this does not return from the test, so the second cause is still
            // tried.
            ADD_FAILURE() << "no failure: " << cause;
        } catch (const ScannerUnavailableException &error) {
            EXPECT_EQ(error.cause(), QString::fromLatin1(cause));
        }
        platform->permissionFails = true;
    }
}

class ScriptedAndroidPlatform : public AndroidScannerPlatform
{
public:
    // The message scan() throws with; while unset, scans succeed.
    std::optional<QString> failure;
    QList<AndroidScannerOptions> asked;

    QCoro::Task<QStringList> scan(AndroidScannerOptions options) override
    {
        asked << options;
        if (failure)
            throw ScannerPlatformException(*failure);
        // Gives as many photos as the limit allows, up to three: limit 100 yields 3, limit 1
        // yields 1.
        co_return photos(options.pageLimit < 3 ? options.pageLimit : 3);
    }
};

TEST(AndroidScannerService, ScansJpegPagesAndTreatsClosingAsCancel)
{
    auto platform = std::make_shared<ScriptedAndroidPlatform>();
    AndroidScannerService scanner(platform);
    EXPECT_EQ(test::runTask(scanner.scan()), photos(3));
    EXPECT_EQ(test::runTask(scanner.scan(1)), photos(1));
    ASSERT_EQ(platform->asked.size(), 2);
    EXPECT_EQ(platform->asked[0].pageLimit, 100);
    EXPECT_EQ(platform->asked[1].pageLimit, 1);
    EXPECT_TRUE(platform->asked[0].jpegOnly && platform->asked[0].basicMode && !platform->asked[0].galleryImport);

    // The platform reports a cancel as an exception, and its text decides: this message gives an
    // empty list, while the similar one below, with other spelling and more words, remains a
    // failure.
    platform->failure = QStringLiteral("Operation cancelled");
    EXPECT_TRUE(test::runTask(scanner.scan()).isEmpty());
    platform->failure = QStringLiteral("Operation canceled by the system");
    EXPECT_THROW(test::runTask(scanner.scan()), ScannerUnavailableException);
}

// The host's side of the scanner channel, answering as a phone would.
class ScannerChannelTest : public ::testing::Test
{
protected:
    // A failed ASSERT can end a test while its handler, which refers to the test's locals, is
    // still installed.
    void TearDown() override { host.setMethodCallHandler({}); }

    // Declared first because the host and the platform are built on it and must be destroyed
    // before it.
    ChannelMessenger messenger;
    MethodChannel host{QString::fromLatin1(ChannelScannerPlatform::kChannelName), messenger};
    ChannelScannerPlatform platform{messenger};
};

TEST_F(ScannerChannelTest, CarriesScansAndFailuresOverTheChannel)
{
    QList<MethodCall> calls;
    // The two named methods belong to the mobile service; the Android scan falls through to the
    // error branch and so ends as a cancel.
    host.setMethodCallHandler([&](const MethodCall &call, MethodResult result) {
        calls << call;
        if (call.method == QLatin1String("requestCameraPermission"))
            result.success("granted");
        else if (call.method == QLatin1String("runDocumentScanner"))
            result.success(ChannelValue::List{"/scan/1.jpg", "/scan/2.jpg"});
        else
            result.error(QStringLiteral("scanner"), "Operation cancelled");
    });
    // The deleter does nothing because the fixture owns the platform; the same object serves both
    // services.
    MobileScannerService mobile(std::shared_ptr<MobileScannerPlatform>(&platform, [](auto *) {}));
    EXPECT_EQ(test::runTask(mobile.scan(2)), (QStringList{"/scan/1.jpg", "/scan/2.jpg"}));
    AndroidScannerService android(std::shared_ptr<AndroidScannerPlatform>(&platform, [](auto *) {}));
    EXPECT_TRUE(test::runTask(android.scan()).isEmpty());
    // Permission, document scanner, Android scan, in that order; the indexes below depend on it.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(*calls[1].arguments.find("pageLimit"), ChannelValue(2));
    EXPECT_EQ(*calls[2].arguments.find("format"), ChannelValue("jpeg"));

    // A reply that is not a list of paths is a broken scanner, never a cancel.
    for (const ChannelValue &reply : {ChannelValue("/scan/1.jpg"), ChannelValue(ChannelValue::List{1, 2})}) {
        // Replaces the previous handler, and holds a reference to this pass's reply. One reply is
        // a bare string, the other a list of numbers.
        host.setMethodCallHandler([&reply](const MethodCall &, MethodResult result) { result.success(reply); });
        EXPECT_THROW(test::runTask(android.scan()), ScannerUnavailableException);
    }

    // A host that does not serve the channel leaves the scanner unavailable.
    host.setMethodCallHandler({});
    EXPECT_THROW(test::runTask(android.scan()), ScannerUnavailableException);
    // The mobile service already stops at its permission request, the first call it sends.
    EXPECT_THROW(test::runTask(mobile.scan()), ScannerUnavailableException);
}

} // namespace
} // namespace paginor

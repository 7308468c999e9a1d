/*
 * Tests the mobile and Android scanner services, first against scripted platforms and then through
 * ChannelScannerPlatform over a real method channel. The mobile service asks for camera permission
 * before it scans, while the Android service goes straight to the scan. Both return the photo
 * paths, turn a cancelled scan into an empty list and report platform failures as
 * ScannerUnavailableException. The scripted platforms record what they were asked, so the tests
 * can also prove that a scan did not start.
 */
#include "platform/mobile/android_scanner_service.h"
#include "platform/mobile/channel_scanner_platform.h"
#include "platform/mobile/mobile_scanner_service.h"

#include "infrastructure/services/capture/scanner_platform_exception.h"

#include "domain/repositories/scanner_permission_denied_exception.h"
#include "domain/repositories/scanner_unavailable_exception.h"
#include "support/photo_paths.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

using test::photos;

// Plays the permission service and the scanner with answers a test can change between scans,
// through the shared pointer it keeps. A failure flag takes precedence over the matching answer.
class ScriptedMobilePlatform : public MobileScannerPlatform
{
public:
    PermissionStatus permission = PermissionStatus::granted;
    bool permissionFails = false;
    bool scannerFails = false;
    std::optional<QStringList> scanned = photos(2);
    // Gains an entry on every scanner run, even a failing one, so its size tells how often the
    // scanner was opened.
    QList<int> limits;

    QCoro::Task<PermissionStatus> requestCameraPermission() override
    {
        // Thrown inside a coroutine, so the exception reaches the service when it awaits the task.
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
    // A scan without an argument passes 100 as the page limit; a given limit is passed on
    // unchanged.
    EXPECT_EQ(platform->limits, (QList<int>{100, 4}));

    // No value stands for a scan the user closed, which gives an empty list and not an error.
    platform->scanned.reset();
    EXPECT_TRUE(test::runTask(scanner.scan()).isEmpty());

    // Any answer but granted stops before the scanner opens.
    const qsizetype scans = platform->limits.size();
    for (const PermissionStatus refused :
         {PermissionStatus::denied, PermissionStatus::permanentlyDenied, PermissionStatus::restricted}) {
        platform->permission = refused;
        EXPECT_THROW(test::runTask(scanner.scan()), ScannerPermissionDeniedException);
    }
    // The count is unchanged after three refusals, so the scanner was not opened for any of them.
    EXPECT_EQ(platform->limits.size(), scans);

    // The scanner's and the permission service's failures are the cause.
    platform->permission = PermissionStatus::granted;
    platform->scannerFails = true;
    // The first pass fails in the scanner. The flag set at the end of the loop makes the second
    // pass fail earlier, at the permission request, although scannerFails is still set.
    for (const char *cause : {"camera busy", "no permission service"}) {
        try {
            test::runTask(scanner.scan());
            // Unlike FAIL, this does not leave the test, so the second cause is still tried.
            ADD_FAILURE() << "no failure: " << cause;
        } catch (const ScannerUnavailableException &error) {
            EXPECT_EQ(error.cause(), QString::fromLatin1(cause));
        }
        platform->permissionFails = true;
    }
}

// Records the options of each scan and returns at most three photos, so a limit of 100 gives three
// and a limit of 1 gives one. Setting failure makes later scans throw with that text.
class ScriptedAndroidPlatform : public AndroidScannerPlatform
{
public:
    std::optional<QString> failure;
    QList<AndroidScannerOptions> asked;

    QCoro::Task<QStringList> scan(AndroidScannerOptions options) override
    {
        asked << options;
        if (failure)
            throw ScannerPlatformException(*failure);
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

    // This platform has no separate signal for closing the scanner, so the message text decides:
    // this one is a cancel, while the similar one below is a real failure.
    platform->failure = QStringLiteral("Operation cancelled");
    EXPECT_TRUE(test::runTask(scanner.scan()).isEmpty());
    platform->failure = QStringLiteral("Operation canceled by the system");
    EXPECT_THROW(test::runTask(scanner.scan()), ScannerUnavailableException);
}

// The host's side of the scanner channel, answering as a phone would.
class ScannerChannelTest : public ::testing::Test
{
protected:
    // Runs after the test body, when the locals captured by the handler are already gone, so the
    // handler must not stay registered.
    void TearDown() override { host.setMethodCallHandler({}); }

    // Declared first because host and platform are both constructed with it and are destroyed
    // before it.
    ChannelMessenger messenger;
    MethodChannel host{QString::fromLatin1(ChannelScannerPlatform::kChannelName), messenger};
    ChannelScannerPlatform platform{messenger};
};

TEST_F(ScannerChannelTest, CarriesScansAndFailuresOverTheChannel)
{
    QList<MethodCall> calls;
    // The last branch serves the Android scan, whose method is neither of the two named ones. Its
    // error text must cross the channel unchanged to be recognised as a cancel.
    host.setMethodCallHandler([&](const MethodCall &call, MethodResult result) {
        calls << call;
        if (call.method == QLatin1String("requestCameraPermission"))
            result.success("granted");
        else if (call.method == QLatin1String("runDocumentScanner"))
            result.success(ChannelValue::List{"/scan/1.jpg", "/scan/2.jpg"});
        else
            result.error(QStringLiteral("scanner"), "Operation cancelled");
    });
    // The platform is a fixture member, so the shared pointer gets a deleter that does nothing;
    // the default one would delete an object not created with new.
    MobileScannerService mobile(std::shared_ptr<MobileScannerPlatform>(&platform, [](auto *) {}));
    EXPECT_EQ(test::runTask(mobile.scan(2)), (QStringList{"/scan/1.jpg", "/scan/2.jpg"}));
    AndroidScannerService android(std::shared_ptr<AndroidScannerPlatform>(&platform, [](auto *) {}));
    EXPECT_TRUE(test::runTask(android.scan()).isEmpty());
    // The mobile scan makes two calls, permission and then scanner, and the Android scan makes
    // one, so calls[1] and calls[2] are the two scan requests.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(*calls[1].arguments.find("pageLimit"), ChannelValue(2));
    EXPECT_EQ(*calls[2].arguments.find("format"), ChannelValue("jpeg"));

    // A reply that is not a list of paths is a broken scanner, never a cancel.
    for (const ChannelValue &reply : {ChannelValue("/scan/1.jpg"), ChannelValue(ChannelValue::List{1, 2})}) {
        // Capturing reply by reference is enough because the scan finishes within this pass and
        // the handler is replaced before another call is made.
        host.setMethodCallHandler([&reply](const MethodCall &, MethodResult result) { result.success(reply); });
        EXPECT_THROW(test::runTask(android.scan()), ScannerUnavailableException);
    }

    // A host that does not serve the channel leaves the scanner unavailable.
    host.setMethodCallHandler({});
    EXPECT_THROW(test::runTask(android.scan()), ScannerUnavailableException);
    // The mobile service already fails at its permission request here, and that must count as
    // unavailable, not as permission denied.
    EXPECT_THROW(test::runTask(mobile.scan()), ScannerUnavailableException);
}

} // namespace
} // namespace paginor

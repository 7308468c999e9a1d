/*
 * Checks the chooser that imageFileChooser builds on a host file chooser, by running it inside
 * DesktopImportScannerService. A scan becomes one host request whose mode follows the page limit,
 * and the picked paths come back as the scan's result. A host that cannot open a chooser makes the
 * scan throw.
 */
#include "presentation/widgets/common/image_file_chooser.h"

#include "domain/repositories/scanner_unavailable_exception.h"
#include "support/fake_file_chooser.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(ImageFileChooser, DesktopScanOpensTheHostChooserForImages)
{
    struct Case
    {
        const char *name;
        std::optional<int> limit;
        FileChoice::Mode mode;
        QStringList picked;
        QStringList answered;
    };
    const QStringList five{"/f/1.jpg", "/f/2.JPG", "/f/3.png", "/f/4.jpeg", "/f/5.png"};
    // A limit of 1 asks for a single file, while 3 or no limit asks for several. The host can
    // still return five paths for a limit of 3; the first three are kept, in order. Cancelling
    // gives an empty list, not an exception.
    const Case cases[] = {
        {"one page", 1, FileChoice::Mode::file, {"/f/1.jpg"}, {"/f/1.jpg"}},
        {"five chosen, limit three", 3, FileChoice::Mode::files, five, five.mid(0, 3)},
        {"no limit", std::nullopt, FileChoice::Mode::files, five, five},
        {"cancelled", std::nullopt, FileChoice::Mode::files, {}, {}},
    };
    for (const Case &c : cases) {
        test::FakeFileChooser host;
        host.picks << c.picked;
        DesktopImportScannerService scanner(true, imageFileChooser(host));
        EXPECT_EQ(test::runTask(scanner.scan(c.limit)), c.answered) << c.name;
        ASSERT_EQ(host.asked.size(), 1) << c.name;
        EXPECT_EQ(host.asked[0].mode, c.mode) << c.name;
        ASSERT_EQ(host.asked[0].filters.size(), 1) << c.name;
        EXPECT_EQ(host.asked[0].filters[0].extensions, (QStringList{"jpg", "jpeg", "png", "heic", "heif"}));
    }
}

TEST(ImageFileChooser, HostWithoutChooserLeavesTheScannerUnavailable)
{
    test::FakeFileChooser host;
    host.unavailable = true;
    DesktopImportScannerService scanner(false, imageFileChooser(host));
    try {
        test::runTask(scanner.scan());
        // Without this the test would also pass when scan returns normally.
        FAIL() << "no failure";
    } catch (const ScannerUnavailableException &error) {
        EXPECT_EQ(error.cause(), QStringLiteral("no file chooser can be opened on this host"));
    }
}

} // namespace
} // namespace paginor

/*
 * Drives the desktop scanner service with a scripted image chooser and checks what it asks for and
 * what it hands back. The script records each request before it answers with its list or throws,
 * so a test can compare both sides of a scan. A chooser that fails or is absent has to surface as
 * the same exception type.
 */
#include "infrastructure/services/capture/desktop_import_scanner_service.h"

#include "domain/repositories/scanner_unavailable_exception.h"
#include "support/photo_paths.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace paginor {
namespace {

using test::photos;

// The host's chooser as a user would answer it, remembering what it was asked.
struct ChooserScript
{
    QStringList answer;
    bool fails = false;
    QList<QStringList> askedExtensions;
    QList<bool> askedSeveral;

    DesktopImportScannerService::ImageChooser chooser()
    {
        // Captures the script itself, so the script must stay in place and outlive the scanner
        // that uses it.
        return [this](QStringList extensions, bool several) { return choose(std::move(extensions), several); };
    }
    QCoro::Task<QStringList> choose(QStringList extensions, bool several)
    {
        askedExtensions << extensions;
        askedSeveral << several;
        if (fails)
            throw std::runtime_error("dialog failed");
        const QStringList chosen = answer;
        co_return chosen;
    }
};

TEST(DesktopImportScannerService, ChoosesImagesUpToThePageLimit)
{
    struct Case
    {
        const char *name;
        std::optional<int> limit;
        int chosen;
        // False in the row with a limit of one; without a limit several may be picked.
        bool several;
        // Five chosen with a limit of three give three; a cancelled chooser gives an empty list,
        // not an exception.
        int answered;
    };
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
    try {
        test::runTask(failing.scan());
        FAIL() << "no failure";
    } catch (const ScannerUnavailableException &error) {
        EXPECT_EQ(error.cause(), QStringLiteral("dialog failed"));
    }
    // An empty chooser is accepted here and fails only when a scan is asked for.
    DesktopImportScannerService missing(false, {});
    EXPECT_THROW(test::runTask(missing.scan()), ScannerUnavailableException);
}

} // namespace
} // namespace paginor

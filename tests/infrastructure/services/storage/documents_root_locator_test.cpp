/*
 * Checks how DocumentsRootLocator picks the parent directory for the documents on each host
 * system. The environment and the folder lookups are injected, and each lookup yields a different
 * path, so the returned string tells which source was used. One test covers the static desktopHome
 * alone, the other the fallbacks that parentDirectory applies when there is no desktop home or
 * external folder.
 */
#include "infrastructure/services/storage/documents_root_locator.h"

#include "support/task_runner.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

QProcessEnvironment environmentWith(std::initializer_list<std::pair<const char *, const char *>> variables)
{
    // Starts empty, so the HOME of the machine running the tests has no influence.
    QProcessEnvironment environment;
    for (const auto &[name, value] : variables)
        environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    return environment;
}

DocumentsRootLocator locator(HostOs host, const QProcessEnvironment &environment, std::optional<QString> external)
{
    // external is captured by value because the returned locator outlives this function's
    // parameter.
    return DocumentsRootLocator(
        host, environment, [external]() -> QCoro::Task<std::optional<QString>> { co_return external; },
        []() -> QCoro::Task<QString> { co_return QStringLiteral("/app/documents"); },
        []() -> QCoro::Task<QString> { co_return QStringLiteral("/app/support"); });
}

TEST(DocumentsRootLocator, DesktopHomeReadsTheHostsVariableUnchanged)
{
    struct Case
    {
        HostOs host;
        QProcessEnvironment environment;
        std::optional<QString> expected;
    };
    // Blank values count as missing, yet a usable value keeps its surrounding spaces: " /home/ana
    // " comes back as it is. Windows reads USERPROFILE even when HOME is set too, and the mobile
    // hosts have no desktop home.
    const Case cases[] = {
        {HostOs::macos, environmentWith({{"HOME", "/Users/ana"}}), QStringLiteral("/Users/ana")},
        {HostOs::linux, environmentWith({{"HOME", " /home/ana "}}), QStringLiteral(" /home/ana ")},
        {HostOs::linux, environmentWith({{"HOME", "  "}}), std::nullopt},
        {HostOs::linux, environmentWith({{"HOME", ""}}), std::nullopt},
        {HostOs::linux, environmentWith({{"USERPROFILE", "C:\\Users\\ana"}}), std::nullopt},
        {HostOs::windows, environmentWith({{"USERPROFILE", "C:\\Users\\ana"}, {"HOME", "/h"}}),
         QStringLiteral("C:\\Users\\ana")},
        {HostOs::windows, environmentWith({{"HOME", "/h"}}), std::nullopt},
        {HostOs::android, environmentWith({{"HOME", "/h"}}), std::nullopt},
        {HostOs::ios, environmentWith({{"HOME", "/h"}}), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DocumentsRootLocator::desktopHome(c.host, c.environment), c.expected);
}

TEST(DocumentsRootLocator, ParentFallsBackPerHost)
{
    using test::runTask;
    EXPECT_EQ(runTask(locator(HostOs::macos, environmentWith({{"HOME", "/Users/ana"}}), {}).parentDirectory()),
              QStringLiteral("/Users/ana"));
    // A blank HOME sends a desktop host to the support folder, whereas the mobile hosts below fall
    // back to the documents folder.
    EXPECT_EQ(runTask(locator(HostOs::macos, environmentWith({{"HOME", "   "}}), {}).parentDirectory()),
              QStringLiteral("/app/support"));
    EXPECT_EQ(runTask(locator(HostOs::android, {}, QStringLiteral("/sdcard")).parentDirectory()),
              QStringLiteral("/sdcard"));
    EXPECT_EQ(runTask(locator(HostOs::android, {}, std::nullopt).parentDirectory()), QStringLiteral("/app/documents"));
    EXPECT_EQ(runTask(locator(HostOs::ios, environmentWith({{"HOME", "/h"}}), {}).parentDirectory()),
              QStringLiteral("/app/documents"));
}

} // namespace
} // namespace paginor

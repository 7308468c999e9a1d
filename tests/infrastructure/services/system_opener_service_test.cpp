/*
 * Checks how a file or address is opened: by a desktop's opener program on Linux and macOS, by the
 * toolkit elsewhere. The first two tests inject a fake process runner and a toolkit callback, so
 * they see the exact command and which way was taken. The last one uses the platform's process
 * runner with a shell script named xdg-open, found through a changed PATH.
 */
#include "infrastructure/services/system_opener_service.h"

#include "support/fake_process_runner.h"
#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <vector>

namespace paginor {
namespace {

using test::runTask;

using FakeRunner = test::FakeProcessRunner;

TEST(SystemOpenerService, RunsEachDesktopsOpenerOnTheFileOrAddress)
{
    struct Case
    {
        HostOs host;
        QUrl url;
        QString program;
        QStringList arguments;
    };
    // Spaces, semicolons and $(...) must arrive as one literal argument, and a web address must
    // keep its fragment.
    const std::vector<Case> cases{
        {HostOs::linux,
         QUrl::fromLocalFile("/home/u/Paginor/D/2024/MARCO/A b.pdf"),
         "xdg-open",
         {"/home/u/Paginor/D/2024/MARCO/A b.pdf"}},
        {HostOs::linux, QUrl::fromLocalFile("/d/$(rm -rf x); -x.pdf"), "xdg-open", {"/d/$(rm -rf x); -x.pdf"}},
        {HostOs::linux,
         QUrl("https://example.org/tutoriais.html#cap-2"),
         "xdg-open",
         {"https://example.org/tutoriais.html#cap-2"}},
        {HostOs::macos, QUrl::fromLocalFile("/Users/u/Paginor/F 1.pdf"), "open", {"/Users/u/Paginor/F 1.pdf"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        FakeRunner fake;
        // The toolkit callback refuses, so a true answer can only come from the opener program.
        SystemOpenerService service(c.host, fake.runner(), [](const QUrl &) { return false; });
        EXPECT_TRUE(runTask(service.open(c.url)));
        // Asserted, not expected, because the next lines index the first run.
        ASSERT_EQ(fake.runs.size(), 1u);
        EXPECT_EQ(fake.runs[0].program, c.program);
        EXPECT_EQ(fake.runs[0].arguments, c.arguments);
    }
}

TEST(SystemOpenerService, OnlyTheOpenersSuccessCountsAsOpened)
{
    struct Case
    {
        HostOs host;
        std::optional<int> exitCode; // nothing: could not be started, or crashed
        bool throws;
        bool desktopAnswer;
        bool expected;
    };
    // In the failing Linux and macOS rows the toolkit would say yes, so falling back to it would
    // turn the expected false into true. The Windows and Android rows carry exit code 0 to show
    // that it has no say there.
    const std::vector<Case> cases{
        {HostOs::linux, 0, false, false, true},
        // xdg-open: 3 when no tool to open the file exists, 4 when opening failed.
        {HostOs::linux, 3, false, true, false},
        {HostOs::linux, 4, false, true, false},
        {HostOs::linux, std::nullopt, false, true, false},
        {HostOs::linux, 0, true, true, false},
        {HostOs::macos, 1, false, true, false},
        // Where no opener program is run, the toolkit's own answer decides.
        {HostOs::windows, 0, false, true, true},
        {HostOs::windows, 0, false, false, false},
        {HostOs::android, 0, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.host) << " exit " << c.exitCode.value_or(-1)
                                        << (c.throws ? " throws" : ""));
        FakeRunner fake;
        fake.exitCode = c.exitCode;
        fake.throws = c.throws;
        QList<QUrl> asked;
        SystemOpenerService service(c.host, fake.runner(), [&](const QUrl &url) {
            asked << url;
            return c.desktopAnswer;
        });
        EXPECT_EQ(runTask(service.open(QUrl::fromLocalFile("/d/F.pdf"))), c.expected);
        // One attempt in total, by program or by toolkit: trying the second way after the first
        // would make this 2.
        EXPECT_EQ(fake.runs.size() + asked.size(), 1u);
    }
}

// A desktop without any application for PDFs: the real opener program is run and its exit
// status 3 is the answer, where the toolkit's own services would have reported success.
TEST(SystemOpenerService, ADesktopWithoutAPdfApplicationAnswersFalse)
{
    const QString bin = QDir(test::sandboxRoot()).filePath("opener-bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString record = QDir(bin).filePath("asked.txt");
    QFile script(QDir(bin).filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its argument count and first argument on separate lines, since printf
    // repeats its format for each argument. It then exits with FAKE_OPENER_EXIT, or 3 when that is
    // unset.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1'\nexit \"${FAKE_OPENER_EXIT:-3}\"\n")
                     .arg(record)
                     .toUtf8());
    // Must be closed before the run: Linux refuses to execute a file still open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    const QByteArray path = qgetenv("PATH");
    // Put in front, so this xdg-open is found before an installed one, while the script's own
    // tools stay reachable.
    qputenv("PATH", bin.toUtf8() + ':' + path);
    // Runs on every way out, including a failed ASSERT, so later tests get the old PATH back.
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        qunsetenv("FAKE_OPENER_EXIT");
    });

    SystemOpenerService service(HostOs::linux, platformProcessRunner());
    const QString pdf = QStringLiteral("/docs/Ata de março; $(true).pdf");
    EXPECT_FALSE(runTask(service.open(QUrl::fromLocalFile(pdf))));
    QFile asked(record);
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    // The leading 1 shows that the name with its spaces, semicolon and $(true) was passed as a
    // single argument, not split or expanded by a shell.
    EXPECT_EQ(QString::fromUtf8(asked.readAll()), QStringLiteral("1\n") + pdf + QStringLiteral("\n"));

    // Same script and file with exit status 0: only the status turns the answer to true.
    qputenv("FAKE_OPENER_EXIT", "0");
    EXPECT_TRUE(runTask(service.open(QUrl::fromLocalFile(pdf))));
}

} // namespace
} // namespace paginor

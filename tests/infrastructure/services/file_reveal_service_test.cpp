/*
 * Checks that revealing a filed PDF starts the right program for the host and turns the result of
 * that program into true or false. The service is built with a host and a runner, so its tests can
 * cover every listed host on one machine: a fake runner records the program and arguments instead.
 * The last test runs real Unix commands through the platform runner, which fixes the contract the
 * service builds on: an exit code, or nothing when there is none.
 */
#include "infrastructure/services/file_reveal_service.h"

#include "support/fake_process_runner.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <vector>

namespace paginor {
namespace {

using test::runTask;

using FakeRunner = test::FakeProcessRunner;

TEST(FileRevealService, RunsEachHostsFileManagerOnTheFile)
{
    struct Case
    {
        HostOs host;
        QString path;
        QString program;
        QStringList arguments;
    };
    // On Linux the program gets the folder, cut at the last slash with doubled slashes before it
    // trimmed, so "/a//b//F.pdf" gives "/a//b"; a bare name gives "." and a file at the root gives
    // "/". On Windows the path is cleaned, then written with backslashes, in one argument with
    // "/select,".
    const std::vector<Case> cases{
        {HostOs::linux, "/home/u/Paginor/DEPT/2024/MARCO/F.pdf", "xdg-open", {"/home/u/Paginor/DEPT/2024/MARCO"}},
        {HostOs::linux, "/F.pdf", "xdg-open", {"/"}},
        {HostOs::linux, "F.pdf", "xdg-open", {"."}},
        {HostOs::linux, "/a//b//F.pdf", "xdg-open", {"/a//b"}},
        {HostOs::linux, "/a/b/", "xdg-open", {"/a"}},
        {HostOs::linux, "/a/$(rm -rf x); b/F.pdf", "xdg-open", {"/a/$(rm -rf x); b"}},
        {HostOs::macos, "/Users/u/Paginor/F 1.pdf", "open", {"-R", "/Users/u/Paginor/F 1.pdf"}},
        {HostOs::windows, "C:/Users/u/./Paginor/x/../F.pdf", "explorer", {"/select,C:\\Users\\u\\Paginor\\F.pdf"}},
        {HostOs::windows, "C:\\Users\\u\\Paginor\\F.pdf", "explorer", {"/select,C:\\Users\\u\\Paginor\\F.pdf"}},
        {HostOs::windows, "\\\\server\\share\\..\\docs\\F.pdf", "explorer", {"/select,\\\\server\\docs\\F.pdf"}},
    };
    for (const Case &c : cases) {
        FakeRunner fake;
        FileRevealService service(c.host, fake.runner());
        EXPECT_TRUE(runTask(service.reveal(c.path))) << c.path.toStdString();
        // An assertion that stops the test, because the next lines index runs[0].
        ASSERT_EQ(fake.runs.size(), 1u) << c.path.toStdString();
        EXPECT_EQ(fake.runs[0].program, c.program);
        EXPECT_EQ(fake.runs[0].arguments, c.arguments) << c.path.toStdString();
    }
}

TEST(FileRevealService, ExitCodeDecidesTheResultExceptOnWindows)
{
    struct Case
    {
        HostOs host;
        std::optional<int> exitCode; // nothing: could not be started
        bool throws;
        bool expected;
    };
    // Windows with exit code 1 still expects true: there, just a failed start or an exception
    // gives false.
    const std::vector<Case> cases{
        {HostOs::linux, 0, false, true},   {HostOs::linux, 1, false, false},
        {HostOs::linux, 4, false, false},  {HostOs::linux, std::nullopt, false, false},
        {HostOs::linux, 0, true, false},   {HostOs::macos, 0, false, true},
        {HostOs::macos, 1, false, false},  {HostOs::windows, 1, false, true},
        {HostOs::windows, 0, false, true}, {HostOs::windows, std::nullopt, false, false},
        {HostOs::windows, 0, true, false},
    };
    for (const Case &c : cases) {
        FakeRunner fake;
        fake.exitCode = c.exitCode;
        fake.throws = c.throws;
        FileRevealService service(c.host, fake.runner());
        EXPECT_EQ(runTask(service.reveal("/d/F.pdf")), c.expected)
            << int(c.host) << " exit " << c.exitCode.value_or(-1) << (c.throws ? " throws" : "");
    }
}

TEST(FileRevealService, MobileHostsAnswerFalseWithoutRunningAnything)
{
    for (HostOs host : {HostOs::android, HostOs::ios}) {
        FakeRunner fake;
        FileRevealService service(host, fake.runner());
        EXPECT_FALSE(runTask(service.reveal("/d/F.pdf")));
        EXPECT_TRUE(fake.runs.empty());
    }
}

TEST(PlatformProcessRunner, AnswersTheExitCodeOrNothing)
{
    const ProcessRunner run = platformProcessRunner();
    EXPECT_EQ(runTask(run("true", {})), 0);
    EXPECT_EQ(runTask(run("sh", {"-c", "exit 3"})), 3);
    // Arguments reach the program as they are, with no shell in between.
    EXPECT_EQ(runTask(run("test", {"a b; exit 7", "=", "a b; exit 7"})), 0);
    EXPECT_EQ(runTask(run("paginor-no-such-program", {})), std::nullopt);
    // The shell expands $$ to its own process id and kills itself, so it ends without an exit
    // code.
    EXPECT_EQ(runTask(run("sh", {"-c", "kill -KILL $$"})), std::nullopt);
}

} // namespace
} // namespace paginor

/*
 * Checks the command line at two levels: answerCommandLine as a plain function over a table of
 * argument lists, then the built program in a process of its own. An empty result means that the
 * window should open. The process test takes its expected text from the function, so the wording
 * itself is pinned down by the table.
 */
#include "command_line.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

TEST(CommandLineTest, HelpAndVersionAnswerWhileEverythingElseOpensTheWindow)
{
    struct Case
    {
        QStringList arguments;
        const char *answerBegins; // nullptr: the window opens
    };
    // The list starts with the program's name, as in main; the first row lacks even that and must
    // still open the window. An unknown option alone opens it too, but does not hide a --version
    // that follows.
    const Case cases[] = {
        {{}, nullptr},
        {{"paginor"}, nullptr},
        {{"paginor", "--version"}, "Paginor " PAGINOR_VERSION "\n"},
        {{"paginor", "-v"}, "Paginor " PAGINOR_VERSION "\n"},
        {{"paginor", "--help"}, "Uso: paginor [opções]\n"},
        {{"paginor", "-h"}, "Uso: paginor [opções]\n"},
        {{"paginor", "-?"}, "Uso: paginor [opções]\n"},
        // Help first, whatever else is on the line.
        {{"paginor", "--version", "--help"}, "Uso: paginor [opções]\n"},
        {{"paginor", "--unknown", "--version"}, "Paginor " PAGINOR_VERSION "\n"},
        // The toolkit's own options, whose letters include a v or an h, open the window.
        {{"paginor", "-reverse"}, nullptr},
        {{"paginor", "-platform", "offscreen"}, nullptr},
        {{"paginor", "-session", "1a2b3c"}, nullptr},
        {{"paginor", "-stylehint", "x"}, nullptr},
        {{"paginor", "--unknown"}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const std::optional<CommandLineAnswer> answer = answerCommandLine(c.arguments);
        if (!c.answerBegins) {
            EXPECT_FALSE(answer.has_value());
            continue;
        }
        // Stops the test here, since the lines below dereference the answer.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, 0);
        // Compares just the beginning, so the help text can grow without touching the table.
        EXPECT_TRUE(answer->text.startsWith(QString::fromUtf8(c.answerBegins))) << answer->text.toStdString();
    }
    const QString help = answerCommandLine({"paginor", "--help"})->text;
    EXPECT_TRUE(help.contains(QStringLiteral("-h, --help"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("-v, --version"))) << help.toStdString();
}

// The command as built, with no display to open a window on: it answers and ends at once.
TEST(CommandLineTest, TheProgramAnswersOnTheConsoleWithoutADisplay)
{
    for (const char *option : {"--version", "--help"}) {
        SCOPED_TRACE(option);
        // Starts out empty instead of copying the test's own environment, so variables that name a
        // display, such as DISPLAY, do not reach the program.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), QDir::tempPath());
        // Passed on when set, so that a build with sanitizers runs under the same settings as the
        // test.
        for (const char *sanitizerSettings : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            if (qEnvironmentVariableIsSet(sanitizerSettings))
                environment.insert(QString::fromLatin1(sanitizerSettings), qEnvironmentVariable(sanitizerSettings));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PAGINOR_LAUNCHER), {QString::fromLatin1(option)});
        ASSERT_TRUE(program.waitForFinished(30'000)) << "it waits, as a window would";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        EXPECT_EQ(output, answerCommandLine({"paginor", QString::fromLatin1(option)})->text);
        // The message of the exit code check reads this stream only if that check fails, so on
        // success the output is still complete here.
        EXPECT_EQ(program.readAllStandardError(), QByteArray());
    }
}

} // namespace
} // namespace paginor::host

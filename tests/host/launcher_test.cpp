/*
 * Checks which glibc allocator settings the launcher hands to the program, first on plain strings
 * through tunablesWith and then by running the built launcher. The fixture copies the launcher
 * into a temporary folder and puts a shell script in the program's place. That script writes its
 * arguments and environment to files beside itself; launch runs the launcher and lines reads the
 * files back. The installed layout overrides just the two paths and reuses the rest.
 */
#include "launcher/start_tunables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

// The variable is a list of name=value entries separated by colons. The launcher's entry goes at
// the end, and an unset or empty variable gives that entry alone, without a leading colon.
TEST(StartTunablesTest, HugePagesJoinTheTunablesUnlessTheUserChoseThem)
{
    struct Case
    {
        const char *current;
        const char *expected;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.tcache_count=0", "glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1"},
        // The user's own value, wherever it stands in the list, wins.
        {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
        {"glibc.malloc.check=0:glibc.malloc.hugetlb=2", "glibc.malloc.check=0:glibc.malloc.hugetlb=2"},
        // A tunable whose name only begins the same way is another one.
        {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StartTunables::tunablesWith(c.current), c.expected) << (c.current ? c.current : "(unset)");
}

// The launcher in a folder of its own beside a stand-in program that writes down what it was
// started with.
class LauncherTest : public ::testing::Test
{
protected:
    // Where the launcher and the program lie in the test's folder: side by side, as built.
    virtual QString launcherPath() const { return QStringLiteral("Paginor"); }
    virtual QString programPath() const { return QStringLiteral(PAGINOR_PROGRAM_NAME); }

    // Runs after construction, so the virtual paths already come from the derived fixture; in a
    // constructor they would be those of this class.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        const QString launcher = folder_.filePath(launcherPath());
        // Resolves any .. step in the path as text, before the folders exist.
        const QString program = QDir::cleanPath(folder_.filePath(programPath()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(launcher).path()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
        // QFile::copy takes the permissions along, so the copy can be executed.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PAGINOR_LAUNCHER), launcher));
        QFile standIn(program);
        ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
        // Writes one argument per line. The quotes around $@ keep an argument with a space in one
        // piece, so "two words" stays a single line.
        standIn.write("#!/bin/sh\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/arguments\"\n"
                      "env > \"$(dirname \"$0\")/environment\"\n");
        // Closed before it is run, so the script is complete on disk and no longer open for
        // writing.
        standIn.close();
        ASSERT_TRUE(standIn.setPermissions(standIn.permissions() | QFileDevice::ExeOwner));
    }

    // The environment the stand-in saw, launched with these variables over a plain one.
    QStringList launch(const QStringList &arguments, const QStringList &variables)
    {
        QProcess launcher;
        QProcessEnvironment environment;
        // The script needs PATH to find dirname and env. Nothing else is inherited, so allocator
        // settings of the test run cannot pass for the launcher's.
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        // Splits at the first equals sign only: GLIBC_TUNABLES=glibc.malloc.check=0 gives the name
        // GLIBC_TUNABLES and the value glibc.malloc.check=0.
        for (const QString &variable : variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        launcher.setProcessEnvironment(environment);
        launcher.start(folder_.filePath(launcherPath()), arguments);
        EXPECT_TRUE(launcher.waitForFinished(10000));
        EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
        // Read once the launcher has ended, so the program must have finished by then too.
        return lines(QStringLiteral("environment"));
    }

    // Looks beside the program, which in the installed layout is not the launcher's folder. A
    // missing file gives an empty list, so a program that never ran fails the caller's
    // expectations. Skipping empty parts drops the piece after the last line break.
    QStringList lines(const QString &name)
    {
        QFile file(QFileInfo(QDir::cleanPath(folder_.filePath(programPath()))).dir().filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir folder_;
};

// The user's unrelated tunable is kept in front of the added one, and the arena limit is set
// because nobody chose one.
TEST_F(LauncherTest, StartsTheProgramBesideItWithTheAllocatorSettings)
{
    const QStringList environment = launch({QStringLiteral("one"), QStringLiteral("two words")},
                                           {QStringLiteral("GLIBC_TUNABLES=glibc.malloc.check=0")});

    EXPECT_TRUE(environment.contains(QStringLiteral("MALLOC_ARENA_MAX=2")));
    EXPECT_TRUE(environment.contains(QStringLiteral("GLIBC_TUNABLES=glibc.malloc.check=0:glibc.malloc.hugetlb=1")));
    EXPECT_EQ(lines(QStringLiteral("arguments")), (QStringList{QStringLiteral("one"), QStringLiteral("two words")}));
}

// A value the user has set is neither replaced nor added to, for both variables.
TEST_F(LauncherTest, KeepsTheUsersOwnSettings)
{
    const QStringList environment =
        launch({}, {QStringLiteral("MALLOC_ARENA_MAX=8"), QStringLiteral("GLIBC_TUNABLES=glibc.malloc.hugetlb=0")});

    EXPECT_TRUE(environment.contains(QStringLiteral("MALLOC_ARENA_MAX=8")));
    EXPECT_TRUE(environment.contains(QStringLiteral("GLIBC_TUNABLES=glibc.malloc.hugetlb=0")));
}

// Installed: the launcher in bin/, the program in its private folder under the same prefix.
class InstalledLauncherTest : public LauncherTest
{
protected:
    QString launcherPath() const override { return QStringLiteral("bin/paginor"); }
    QString programPath() const override
    {
        return QStringLiteral("bin/" PAGINOR_PROGRAM_FOLDER "/" PAGINOR_PROGRAM_NAME);
    }
};

// With no settings from the user, the default arena limit must also arrive in this layout.
TEST_F(InstalledLauncherTest, StartsTheProgramInItsPrivateFolder)
{
    const QStringList environment = launch({QStringLiteral("one")}, {});

    EXPECT_TRUE(environment.contains(QStringLiteral("MALLOC_ARENA_MAX=2")));
    EXPECT_EQ(lines(QStringLiteral("arguments")), QStringList{QStringLiteral("one")});
}

} // namespace
} // namespace paginor::host

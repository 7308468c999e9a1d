/*
 * Runs one gtest of this same program in a child process that a preloaded library can kill at a
 * chosen file operation, and tells a killed child from one that ended by itself.
 */
#include "support/killable_child.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace paginor::test {

void startKillableChild(QProcess &child, QProcessEnvironment environment, const QString &test)
{
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PAGINOR_KILL_AFTER_FILE_CALL));
    // AddressSanitizer stops a program when another library is loaded ahead of its runtime, as a
    // preloaded one is. Options are joined by colons, so those already set stay in force.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
}

bool runKilledAtStep(QProcessEnvironment environment, const QString &test, const QString &under, int step)
{
    environment.insert(QStringLiteral("PAGINOR_KILL_AFTER_STEP"), QString::number(step));
    environment.insert(QStringLiteral("PAGINOR_KILL_STEPS_UNDER"), under);
    QProcess child;
    startKillableChild(child, environment, test);
    // A hang also returns true, so a caller that raises step until it gets true still stops.
    if (!child.waitForFinished(180'000)) {
        ADD_FAILURE() << "the child hangs";
        child.kill();
        child.waitForFinished();
        return true;
    }
    if (child.exitStatus() == QProcess::CrashExit)
        return false;
    EXPECT_EQ(child.exitCode(), 0) << "the child failed";
    return true;
}

} // namespace paginor::test

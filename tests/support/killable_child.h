#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace paginor::test {

// Starts this test program as a child that runs only `test` (a gtest filter), with
// `environment` and the kill library (kill_after_file_call.cpp) preloaded, its output dropped
// and its errors shown.
void startKillableChild(QProcess &child, QProcessEnvironment environment, const QString &test);

// Runs such a child killed right after its `step`th successful rename or unlink of a path that
// begins with `under`, and waits for it: false when it was killed there, true when it ended
// first (a failure of it, or a child that hangs, fails the calling test).
bool runKilledAtStep(QProcessEnvironment environment, const QString &test, const QString &under, int step);

} // namespace paginor::test

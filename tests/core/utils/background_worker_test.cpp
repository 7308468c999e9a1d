#include "core/utils/background_worker.h"

#include "domain/repositories/file_system_exception.h"
#include "support/task_runner.h"

#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace paginor {
namespace {

using test::runTask;

TEST(RunInBackground, AnswersTheJobsValueFromAnotherThread)
{
    QThread *const caller = QThread::currentThread();
    const auto job = [caller] { return QThread::currentThread() != caller; };
    EXPECT_TRUE(runTask(runInBackground(job)));

    // A one-shot job may change and hand over what it holds.
    auto handOver = [names = QStringList{QStringLiteral("a")}]() mutable {
        names.append(QStringLiteral("b"));
        return std::move(names);
    };
    EXPECT_EQ(runTask(runInBackground(std::move(handOver))), (QStringList{"a", "b"}));
}

// The failure a job throws reaches the awaiting caller as the same kind with the same text,
// whether or not it is a QException.
TEST(RunInBackground, HandsEveryFailureToTheCallerAsItself)
{
    const auto standard = [] { return std::runtime_error("disk gone"); };
    const auto valueJob = [standard]() -> int { throw standard(); };
    try {
        runTask(runInBackground(valueJob));
        FAIL() << "no failure";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "disk gone");
    }

    const auto voidJob = [standard] { throw standard(); };
    EXPECT_THROW(runTask(runInBackground(voidJob)), std::runtime_error);

    const auto domainJob = [] { throw FileSystemException(QStringLiteral("cheio"), QStringLiteral("/x"), 28); };
    try {
        runTask(runInBackground(domainJob));
        FAIL() << "no failure";
    } catch (const FileSystemException &error) {
        EXPECT_EQ(error.osErrorCode(), 28);
    }
}

} // namespace
} // namespace paginor

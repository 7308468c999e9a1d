#include "core/utils/background_worker.h"

#include "support/task_runner.h"

#include <QException>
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

// A QException kind with a field of its own, as the application's failures are.
class DiskFull : public QException
{
public:
    explicit DiskFull(int code)
        : osErrorCode(code)
    { }
    void raise() const override { throw *this; }
    DiskFull *clone() const override { return new DiskFull(*this); }

    int osErrorCode;
};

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

    const auto qexceptionJob = [] { throw DiskFull(28); };
    try {
        runTask(runInBackground(qexceptionJob));
        FAIL() << "no failure";
    } catch (const DiskFull &error) {
        EXPECT_EQ(error.osErrorCode, 28);
    }
}

} // namespace
} // namespace paginor

#include "core/utils/serial_task_queue.h"

#include "support/task_runner.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

namespace paginor {
namespace {

// An operation that completes only when the test opens it.
class Gate
{
public:
    void open()
    {
        opened_ = true;
        if (waiter_) {
            std::exchange(waiter_, {}).resume();
        }
    }

    auto operator co_await()
    {
        struct Awaiter
        {
            Gate *gate;
            bool await_ready() const noexcept { return gate->opened_; }
            void await_suspend(std::coroutine_handle<> h) noexcept { gate->waiter_ = h; }
            void await_resume() const noexcept { }
        };
        return Awaiter{this};
    }

private:
    bool opened_ = false;
    std::coroutine_handle<> waiter_;
};

// The error a task ends with, or null. QCoro's waitFor never returns from a task that
// throws, so failures are caught inside a coroutine first.
struct Failure
{
    std::exception_ptr error;
};

template<typename T>
QCoro::Task<Failure> failureOf(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (...) {
        co_return Failure{std::current_exception()};
    }
    co_return Failure{};
}

void turnEventLoop()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

enum class FailureKind { throwsAtOnce, operationFails };

class SerialTaskQueueFailure : public testing::TestWithParam<FailureKind>
{ };

// Three tasks back to back, the second failing: each caller gets its own outcome, and each
// task starts only after the previous one's operation completed.
TEST_P(SerialTaskQueueFailure, RunsInOrderAndIsolatesTheFailingTask)
{
    SerialTaskQueue queue;
    QStringList log;
    Gate first;
    Gate second;

    auto one = queue.run([&]() -> QCoro::Task<int> {
        log << "start 1";
        co_await first;
        log << "end 1";
        co_return 1;
    });
    const FailureKind kind = GetParam();
    // The callable itself is no coroutine, so it can throw before any operation exists.
    auto two = queue.run([&, kind]() -> QCoro::Task<int> {
        log << "start 2";
        if (kind == FailureKind::throwsAtOnce) {
            throw std::runtime_error("falhou na hora");
        }
        return [](QStringList &log, Gate &gate) -> QCoro::Task<int> {
            co_await gate;
            log << "end 2";
            throw std::runtime_error("falhou depois");
        }(log, second);
    });
    auto three = queue.run([&]() -> QCoro::Task<QString> {
        log << "start 3";
        co_return QStringLiteral("três");
    });
    EXPECT_TRUE(log.isEmpty()) << "a task started inside run";

    turnEventLoop();
    EXPECT_EQ(log, QStringList({"start 1"}));
    first.open();
    EXPECT_EQ(log, QStringList({"start 1", "end 1"})) << "the next task must wait for a later turn";
    turnEventLoop();
    if (kind == FailureKind::operationFails) {
        EXPECT_EQ(log, QStringList({"start 1", "end 1", "start 2"}));
        second.open();
    }
    turnEventLoop();

    const QStringList expected = kind == FailureKind::throwsAtOnce
        ? QStringList({"start 1", "end 1", "start 2", "start 3"})
        : QStringList({"start 1", "end 1", "start 2", "end 2", "start 3"});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(test::runTask(std::move(one)), 1);
    const std::exception_ptr error = test::runTask(failureOf(std::move(two))).error;
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
    EXPECT_EQ(test::runTask(std::move(three)), QStringLiteral("três"));

    // Still usable after the failure.
    EXPECT_EQ(test::runTask(queue.run([]() -> QCoro::Task<int> { co_return 4; })), 4);
}

INSTANTIATE_TEST_SUITE_P(SerialTaskQueue, SerialTaskQueueFailure,
                         testing::Values(FailureKind::throwsAtOnce, FailureKind::operationFails));

TEST(SerialTaskQueue, IdleQueueStartsTheTaskOnlyAfterRunReturned)
{
    SerialTaskQueue queue;
    bool started = false;
    const std::function<QCoro::Task<void>()> work = [&]() -> QCoro::Task<void> {
        started = true;
        co_return;
    };
    auto task = queue.run(work);
    EXPECT_FALSE(started);
    test::runTask(std::move(task));
    EXPECT_TRUE(started);
}

TEST(SerialTaskQueue, CarriesMoveOnlyValuesAndKeepsCapturesAlive)
{
    SerialTaskQueue queue;
    Gate gate;
    // The lambda's captures are used after it resumed: the queue must keep the lambda alive.
    auto task = queue.run([&gate, text = std::string(64, 'x')]() -> QCoro::Task<std::unique_ptr<std::string>> {
        co_await gate;
        co_return std::make_unique<std::string>(text);
    });
    turnEventLoop();
    gate.open();
    const std::unique_ptr<std::string> value = test::runTask(std::move(task));
    EXPECT_EQ(*value, std::string(64, 'x'));
}

TEST(SerialTaskQueue, QueuedTasksStillRunWhenTheQueueIsGone)
{
    QStringList log;
    QCoro::Task<void> last;
    {
        SerialTaskQueue queue;
        for (int i = 1; i <= 3; ++i) {
            last = queue.run([&log, i]() -> QCoro::Task<void> {
                log << QString::number(i);
                co_return;
            });
        }
    }
    test::runTask(std::move(last));
    EXPECT_EQ(log, QStringList({"1", "2", "3"}));
}

// A long run of tasks that finish at once must not pile up on the stack.
TEST(SerialTaskQueue, ManyQuickTasksRunInOrder)
{
    SerialTaskQueue queue;
    std::vector<int> order;
    QCoro::Task<int> last;
    for (int i = 0; i < 10000; ++i) {
        last = queue.run([&order, i]() -> QCoro::Task<int> {
            order.push_back(i);
            co_return i;
        });
    }
    EXPECT_EQ(test::runTask(std::move(last)), 9999);
    ASSERT_EQ(order.size(), 10000u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

} // namespace
} // namespace paginor

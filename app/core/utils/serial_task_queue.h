#pragma once

#include <QCoroTask>

#include <concepts>
#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

namespace paginor {

namespace serial_task_queue_detail {

template<typename>
struct TaskValue
{ };

template<typename T>
struct TaskValue<QCoro::Task<T>>
{
    using type = T;
};

// One place in the chain: finished once its task has completed, successfully or not.
// The task queued behind it waits here for its turn.
class Slot
{
public:
    // Suspends the awaiting coroutine and resumes it on a later event-loop turn, once this slot
    // has finished: never inside the call that queued it, even on an idle queue.
    auto turn()
    {
        struct Awaiter
        {
            Slot *slot;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { slot->wait(waiter); }
            void await_resume() const noexcept { }
        };
        return Awaiter{this};
    }

    void finish() noexcept;

private:
    void wait(std::coroutine_handle<> waiter) noexcept;

    bool finished_ = false;
    std::coroutine_handle<> waiter_;
};

// Finishes a slot when the running task's coroutine ends, however it ends.
class SlotRelease
{
public:
    explicit SlotRelease(std::shared_ptr<Slot> slot)
        : slot_(std::move(slot))
    { }
    SlotRelease(const SlotRelease &) = delete;
    SlotRelease &operator=(const SlotRelease &) = delete;
    ~SlotRelease() { slot_->finish(); }

private:
    std::shared_ptr<Slot> slot_;
};

} // namespace serial_task_queue_detail

// A callable of no arguments that starts an asynchronous operation (a QCoro task).
// clang-format 14 breaks concept definitions apart.
// clang-format off
template<typename Fn>
concept SerialTask = std::move_constructible<Fn> && std::invocable<Fn &>
    && requires { typename serial_task_queue_detail::TaskValue<std::invoke_result_t<Fn &>>::type; };
// clang-format on

template<SerialTask Fn>
using SerialTaskValue = typename serial_task_queue_detail::TaskValue<std::invoke_result_t<Fn &>>::type;

// Runs asynchronous tasks one at a time, in the order they were handed in. A task's failure
// reaches only its own caller; the queue goes on with the next task. There is no list: each
// task is chained behind the previous one, and the chain outlives the queue object, so tasks
// already queued still run if the owner goes away. Used on the user-interface thread only.
class SerialTaskQueue
{
public:
    SerialTaskQueue();
    SerialTaskQueue(const SerialTaskQueue &) = delete;
    SerialTaskQueue &operator=(const SerialTaskQueue &) = delete;

    // Returns at once with the pending result of `task`. The task is called on a later
    // event-loop turn, after every earlier task's operation has completed; the result takes
    // on its value or its error (an exception thrown by the call itself included).
    template<SerialTask Fn>
    QCoro::Task<SerialTaskValue<Fn>> run(Fn task)
    {
        auto previous = std::exchange(tail_, std::make_shared<serial_task_queue_detail::Slot>());
        return runInTurn<SerialTaskValue<Fn>>(std::move(previous), tail_, std::move(task));
    }

private:
    // Static, so that a queued task never refers to the queue object. The callable lives in
    // this frame until its operation has completed, which keeps a coroutine lambda's
    // captures alive while it is suspended.
    template<typename T, typename Fn>
    static QCoro::Task<T> runInTurn(std::shared_ptr<serial_task_queue_detail::Slot> previous,
                                    std::shared_ptr<serial_task_queue_detail::Slot> own, Fn task)
    {
        const serial_task_queue_detail::SlotRelease release(std::move(own));
        co_await previous->turn();
        previous.reset();
        if constexpr (std::is_void_v<T>) {
            co_await task();
        } else {
            co_return co_await task();
        }
    }

    std::shared_ptr<serial_task_queue_detail::Slot> tail_;
};

} // namespace paginor

#include "core/utils/serial_task_queue.h"

#include <QTimer>

namespace paginor {

namespace serial_task_queue_detail {

namespace {

// Resumes on the posting thread's next event-loop turn. Posting, never resuming in place,
// keeps a long run of quickly finishing tasks from nesting on the stack.
void resumeLater(std::coroutine_handle<> waiter)
{
    QTimer::singleShot(0, [waiter] { waiter.resume(); });
}

} // namespace

void Slot::finish() noexcept
{
    finished_ = true;
    if (waiter_) {
        resumeLater(std::exchange(waiter_, {}));
    }
}

void Slot::wait(std::coroutine_handle<> waiter) noexcept
{
    if (finished_) {
        resumeLater(waiter);
    } else {
        waiter_ = waiter;
    }
}

} // namespace serial_task_queue_detail

SerialTaskQueue::SerialTaskQueue()
    : tail_(std::make_shared<serial_task_queue_detail::Slot>())
{
    // A new queue behaves as if an empty task had already completed.
    tail_->finish();
}

} // namespace paginor

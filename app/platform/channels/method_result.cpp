/*
 * Makes sure one call gets one answer, whichever copy or thread comes first. The copies share a
 * state whose atomic flag is claimed before anything is sent, and the state's destructor claims it
 * as a last resort.
 */
#include "platform/channels/method_result.h"

#include "platform/channels/standard_method_codec.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>

namespace paginor {

namespace {

// Replies directly when already on the application's thread or when no application object exists;
// otherwise the reply is queued to that thread's event loop.
void deliver(ChannelMessenger::Reply reply, QByteArray bytes)
{
    if (!reply)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        reply(bytes);
        return;
    }
    QMetaObject::invokeMethod(
        app, [reply = std::move(reply), bytes = std::move(bytes)] { reply(bytes); }, Qt::QueuedConnection);
}

} // namespace

struct MethodResult::State
{
    ChannelMessenger::Reply reply;
    std::atomic<bool> answered = false;

    // The exchange returns the old flag, so even among racing threads just one caller sees true.
    bool claim() { return !answered.exchange(true); }

    ~State()
    {
        if (claim())
            deliver(std::move(reply), StandardMethodCodec::encodeReply(MethodReply::error(QStringLiteral("no_reply"))));
    }
};

MethodResult::MethodResult(ChannelMessenger::Reply reply)
    : state_(std::make_shared<State>())
{
    state_->reply = std::move(reply);
}

void MethodResult::reply(const MethodReply &reply) const
{
    if (state_->claim())
        deliver(state_->reply, StandardMethodCodec::encodeReply(reply));
}

} // namespace paginor

/*
 * Routes encoded messages by channel name through a hash of handlers, running the handler directly
 * on the sender's stack.
 */
#include "platform/channels/channel_messenger.h"

namespace paginor {

ChannelMessenger &ChannelMessenger::instance()
{
    static ChannelMessenger messenger;
    return messenger;
}

void ChannelMessenger::setMessageHandler(const QString &channel, Handler handler)
{
    if (handler)
        handlers_.insert(channel, std::move(handler));
    else
        handlers_.remove(channel);
}

bool ChannelMessenger::hasMessageHandler(const QString &channel) const
{
    return handlers_.contains(channel);
}

bool ChannelMessenger::send(const QString &channel, const QByteArray &message, Reply reply) const
{
    // For an unknown channel the reply callback is destroyed uncalled, so a sender must look at
    // the result before it waits for an answer.
    const auto found = handlers_.constFind(channel);
    if (found == handlers_.constEnd())
        return false;
    // A copy: the handler may replace itself while it runs.
    const Handler handler = found.value();
    handler(message, std::move(reply));
    return true;
}

} // namespace paginor

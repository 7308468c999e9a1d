#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace paginor {

// The process-wide exchange of encoded channel messages: the host registers one handler per
// channel name, the application sends messages by name. Only encoded bytes cross, so nothing
// is shared between the two sides. Used on the user-interface thread only.
class ChannelMessenger
{
public:
    // Takes the encoded reply; called exactly once per delivered message.
    using Reply = std::function<void(const QByteArray &reply)>;
    using Handler = std::function<void(const QByteArray &message, Reply reply)>;

    static ChannelMessenger &instance();

    // Replaces the channel's handler; an empty handler removes it.
    void setMessageHandler(const QString &channel, Handler handler);
    bool hasMessageHandler(const QString &channel) const;

    // Hands the message to the channel's handler, which may reply before it returns or later.
    // False, and no reply, when the channel has no handler.
    bool send(const QString &channel, const QByteArray &message, Reply reply) const;

private:
    QHash<QString, Handler> handlers_;
};

} // namespace paginor

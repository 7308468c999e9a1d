#pragma once

#include "platform/channels/channel_messenger.h"
#include "platform/channels/standard_method_codec.h"

#include <QTest>

#include <memory>
#include <optional>

namespace paginor::test {

// Sends one encoded call the way the application does and collects the encoded reply.
class ChannelProbe
{
public:
    ChannelProbe(ChannelMessenger &messenger, QString channel, const MethodCall &call)
        : reply_(std::make_shared<std::optional<QByteArray>>())
    {
        messenger.send(channel, StandardMethodCodec::encodeMethodCall(call),
                       [reply = reply_](const QByteArray &bytes) { *reply = bytes; });
        answeredAtOnce_ = reply_->has_value();
    }

    // Whether the reply came before the handler returned.
    bool answeredAtOnce() const { return answeredAtOnce_; }

    // The reply, waiting for it when it comes later.
    MethodReply reply() const
    {
        if (!QTest::qWaitFor([this] { return reply_->has_value(); }, 120000))
            return MethodReply::error(QStringLiteral("test: no reply"));
        return StandardMethodCodec::decodeReply(**reply_);
    }

private:
    std::shared_ptr<std::optional<QByteArray>> reply_;
    bool answeredAtOnce_ = false;
};

} // namespace paginor::test

#pragma once

#include "platform/channels/channel_messenger.h"
#include "platform/channels/method_reply.h"

#include <memory>

namespace paginor {

// The handler's side of one call: answers it exactly once, from any thread; the answer is
// delivered on the user-interface thread. Copies share the one answer. A call dropped
// without an answer is answered with the error "no_reply", so no caller waits forever.
class MethodResult
{
public:
    explicit MethodResult(ChannelMessenger::Reply reply);

    void success(const ChannelValue &value = {}) const { reply(MethodReply::success(value)); }
    void error(const QString &code, const ChannelValue &message = {}, const ChannelValue &details = {}) const
    {
        reply(MethodReply::error(code, message, details));
    }
    void notImplemented() const { reply(MethodReply::notImplemented()); }

    // Later answers to the same call are ignored.
    void reply(const MethodReply &reply) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace paginor

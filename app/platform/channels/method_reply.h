#pragma once

#include "platform/channels/channel_value.h"

#include <QString>

namespace paginor {

// The answer to one method call: a value, an error with a code, or "not implemented".
struct MethodReply
{
    enum class Kind { Success, Error, NotImplemented };

    Kind kind = Kind::NotImplemented;
    ChannelValue value; // success only
    QString errorCode; // error only
    ChannelValue errorMessage; // error only: null or a string
    ChannelValue errorDetails; // error only: any value

    static MethodReply success(ChannelValue value = {}) { return {Kind::Success, std::move(value), {}, {}, {}}; }
    static MethodReply error(QString code, ChannelValue message = {}, ChannelValue details = {})
    {
        return {Kind::Error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodReply notImplemented() { return {}; }

    friend bool operator==(const MethodReply &, const MethodReply &) = default;
};

} // namespace paginor

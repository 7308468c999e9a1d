#pragma once

#include "platform/channels/channel_value.h"

#include <QString>

namespace paginor {

// One call on a method channel: the method's name and its arguments (null when none).
struct MethodCall
{
    QString method;
    ChannelValue arguments;

    friend bool operator==(const MethodCall &, const MethodCall &) = default;
};

} // namespace paginor

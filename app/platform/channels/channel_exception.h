#pragma once

#include "platform/channels/channel_value.h"

#include <QString>

#include <stdexcept>

namespace paginor {

// A method call answered with an error: its code, and the message (null or a string) and
// details the handler gave. Also raised with the code "malformed" when a reply cannot be read.
class ChannelException : public std::runtime_error
{
public:
    ChannelException(QString code, ChannelValue message = {}, ChannelValue details = {})
        : std::runtime_error(code.toStdString())
        , code_(std::move(code))
        , message_(std::move(message))
        , details_(std::move(details))
    { }

    const QString &code() const { return code_; }
    const ChannelValue &message() const { return message_; }
    const ChannelValue &details() const { return details_; }

private:
    QString code_;
    ChannelValue message_;
    ChannelValue details_;
};

} // namespace paginor

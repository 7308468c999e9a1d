#pragma once

#include <QString>

#include <stdexcept>

namespace paginor {

// Nobody implements the method: the channel has no handler, or its handler answered
// "not implemented".
class ChannelNotImplementedException : public std::runtime_error
{
public:
    ChannelNotImplementedException(QString channel, QString method, bool noHandler)
        : std::runtime_error((channel + QLatin1Char(' ') + method).toStdString())
        , channel_(std::move(channel))
        , method_(std::move(method))
        , noHandler_(noHandler)
    { }

    const QString &channel() const { return channel_; }
    const QString &method() const { return method_; }
    // True when no handler was registered for the channel at all.
    bool noHandler() const { return noHandler_; }

private:
    QString channel_;
    QString method_;
    bool noHandler_;
};

} // namespace paginor

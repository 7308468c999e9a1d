#pragma once

#include "platform/channels/channel_messenger.h"
#include "platform/channels/channel_value.h"
#include "platform/channels/method_call.h"
#include "platform/channels/method_result.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace paginor {

// A named channel of method calls over the messenger, encoded with the standard method
// codec. The application invokes methods; the host installs the handler.
class MethodChannel
{
public:
    using Handler = std::function<void(const MethodCall &call, MethodResult result)>;

    explicit MethodChannel(QString name, ChannelMessenger &messenger = ChannelMessenger::instance());

    const QString &name() const { return name_; }

    // Answers the success value. Throws ChannelException for an error reply (code
    // "malformed" when the reply cannot be read) and ChannelNotImplementedException when
    // there is no handler or it does not implement the method.
    QCoro::Task<ChannelValue> invokeMethod(QString method, ChannelValue arguments = {}) const;

    // Installs the handler of this channel's calls; an empty handler removes it. A call
    // that cannot be decoded is answered with the error "malformed" and never reaches it.
    void setMethodCallHandler(Handler handler) const;

private:
    QString name_;
    ChannelMessenger *messenger_;
};

} // namespace paginor

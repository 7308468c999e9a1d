#pragma once

#include <QString>

#include <stdexcept>

namespace paginor {

// A failure reported by the phone's scanner or permission service, with its own message.
class ScannerPlatformException : public std::runtime_error
{
public:
    explicit ScannerPlatformException(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    { }

    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace paginor

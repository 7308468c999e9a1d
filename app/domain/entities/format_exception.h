#pragma once

#include <QString>

#include <stdexcept>

namespace paginor {

// A stored record that cannot be read: a missing or mistyped value, an unknown name.
// Readers throw it before anything is built, so a caller never sees half a record.
class FormatException : public std::runtime_error
{
public:
    explicit FormatException(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    { }

    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace paginor

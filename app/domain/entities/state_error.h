#pragma once

#include <QString>

#include <stdexcept>

namespace paginor {

// An operation asked for in a state that does not allow it.
class StateError : public std::logic_error
{
public:
    explicit StateError(const QString &message)
        : std::logic_error(message.toStdString())
        , message_(message)
    { }

    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace paginor

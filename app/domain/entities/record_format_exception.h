#pragma once

#include <QString>

#include <stdexcept>

namespace paginor {

// A stored record (page, edits, crop) that cannot be read: a missing or mistyped field, or a
// value that does not parse. The whole record is rejected; nothing is read partially.
class RecordFormatException : public std::runtime_error
{
public:
    explicit RecordFormatException(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace paginor

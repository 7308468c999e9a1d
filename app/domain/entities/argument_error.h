#pragma once

#include <QString>

#include <stdexcept>

namespace paginor {

// An argument that the operation rejects; `name` is the argument's name when one applies.
class ArgumentError : public std::invalid_argument
{
public:
    explicit ArgumentError(const QString &message, const QString &name = QString())
        : std::invalid_argument(describe(message, name).toStdString())
        , message_(message)
        , name_(name)
    { }

    QString message() const { return message_; }
    QString name() const { return name_; }

private:
    static QString describe(const QString &message, const QString &name)
    {
        return name.isEmpty() ? message : QStringLiteral("%1: %2").arg(name, message);
    }

    QString message_;
    QString name_;
};

} // namespace paginor

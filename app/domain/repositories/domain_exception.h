#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

namespace paginor {

// Base of the typed failures of the domain. They are QExceptions so that a failure thrown
// in a QtConcurrent worker reaches the awaiting coroutine with its own type (clone/raise).
// Their text is for logs; users only ever see UiError messages.
class DomainException : public QException
{
public:
    const char *what() const noexcept override { return text_.constData(); }
    QString toString() const { return QString::fromUtf8(text_); }

protected:
    explicit DomainException(const QString &text)
        : text_(text.toUtf8())
    { }

private:
    QByteArray text_;
};

// Gives a concrete exception its clone() and raise(), so it keeps its type across threads.
template<typename Derived>
class DomainExceptionOf : public DomainException
{
public:
    void raise() const override { throw static_cast<const Derived &>(*this); }
    QException *clone() const override { return new Derived(static_cast<const Derived &>(*this)); }

protected:
    using DomainException::DomainException;
};

} // namespace paginor

#pragma once

#include "domain/repositories/domain_exception.h"

namespace paginor {

// The PDF could not be read for want of an answer: a bound hit, a helper that died or was
// stopped, no helper to run. The message is for logs; the user sees the UiError of the action.
class PdfReaderException : public DomainExceptionOf<PdfReaderException>
{
public:
    explicit PdfReaderException(const QString &message)
        : DomainExceptionOf(QStringLiteral("PdfReaderException(") + message + QLatin1Char(')'))
        , message_(message)
    { }

    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace paginor

#pragma once

#include "domain/repositories/domain_exception.h"

namespace paginor {

// A PDF that cannot be opened (missing, corrupt, password-protected) or a page that gives no
// image. The message is for logs; the user sees the UiError of the action.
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

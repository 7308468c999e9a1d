#pragma once

#include "domain/repositories/domain_exception.h"

namespace paginor {

// A PDF that cannot be read, for a reason that trying again does not change: the file is
// damaged or no PDF at all, it is protected by a password, or it is gone.
class PdfUnreadableException : public DomainExceptionOf<PdfUnreadableException>
{
public:
    enum class Reason { damaged, passwordProtected, missing };

    // `detail` says more for the logs (the page that gave no image, the library's answer).
    PdfUnreadableException(Reason reason, const QString &source, const QString &detail = {})
        : DomainExceptionOf(QStringLiteral("PdfUnreadableException(%1, %2%3)")
                                .arg(int(reason))
                                .arg(source, detail.isEmpty() ? QString() : QStringLiteral(", ") + detail))
        , reason_(reason)
        , source_(source)
    { }

    Reason reason() const { return reason_; }
    const QString &source() const { return source_; }

private:
    Reason reason_;
    QString source_;
};

} // namespace paginor

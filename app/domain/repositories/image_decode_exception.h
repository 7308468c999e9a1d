#pragma once

#include "domain/repositories/domain_exception.h"

namespace paginor {

// An image file that could not be decoded (missing, empty or not an image).
class ImageDecodeException : public DomainExceptionOf<ImageDecodeException>
{
public:
    explicit ImageDecodeException(const QString &source)
        : DomainExceptionOf(QStringLiteral("ImageDecodeException(%1)").arg(source))
        , source_(source)
    { }

    const QString &source() const { return source_; }

private:
    QString source_;
};

} // namespace paginor

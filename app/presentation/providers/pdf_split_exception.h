#pragma once

#include "domain/repositories/domain_exception.h"

namespace paginor {

// A split that cannot go on: groups outside the source's pages, or a part not saved.
class PdfSplitException : public DomainExceptionOf<PdfSplitException>
{
public:
    explicit PdfSplitException(const QString &text)
        : DomainExceptionOf(text)
    { }
};

} // namespace paginor

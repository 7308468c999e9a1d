#pragma once

#include "domain/repositories/domain_exception.h"

#include <optional>

namespace paginor {

// The capture back-end cannot run; `cause` is the text of the failure behind it, if any.
class ScannerUnavailableException : public DomainExceptionOf<ScannerUnavailableException>
{
public:
    explicit ScannerUnavailableException(std::optional<QString> cause = std::nullopt)
        : DomainExceptionOf(QStringLiteral("ScannerUnavailableException(%1)").arg(cause.value_or(QString())))
        , cause_(std::move(cause))
    { }

    const std::optional<QString> &cause() const { return cause_; }

private:
    std::optional<QString> cause_;
};

} // namespace paginor

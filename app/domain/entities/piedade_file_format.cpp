#include "domain/entities/piedade_file_format.h"

#include "core/utils/value_names.h"

namespace paginor {

QString PiedadeFileFormat::name() const
{
    return value_ == pdf ? QStringLiteral("pdf") : QStringLiteral("jpeg");
}

QString PiedadeFileFormat::label() const
{
    return value_ == pdf ? QStringLiteral("PDF") : QStringLiteral("JPEG");
}

QString PiedadeFileFormat::extension() const
{
    return value_ == pdf ? QStringLiteral("pdf") : QStringLiteral("jpg");
}

const std::array<PiedadeFileFormat, 2> &PiedadeFileFormat::values()
{
    static const std::array<PiedadeFileFormat, 2> all = {pdf, jpeg};
    return all;
}

PiedadeFileFormat PiedadeFileFormat::fromName(const std::optional<QString> &name)
{
    return name ? valueNamed(values(), *name).value_or(pdf) : PiedadeFileFormat(pdf);
}

} // namespace paginor

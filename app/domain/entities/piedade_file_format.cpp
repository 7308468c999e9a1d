#include "domain/entities/piedade_file_format.h"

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
    if (name) {
        for (const PiedadeFileFormat format : values()) {
            if (format.name() == *name) {
                return format;
            }
        }
    }
    return pdf;
}

} // namespace paginor

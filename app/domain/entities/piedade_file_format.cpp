/*
 * Gives the stored name, the label and the file extension of an output format, and turns a stored
 * name back into a format. Reading a name cannot fail, since pdf stands in for whatever is not
 * recognised.
 */
#include "domain/entities/piedade_file_format.h"

#include "core/utils/value_names.h"

namespace paginor {

namespace {

constexpr ValueNames<PiedadeFileFormat::Value, 2> names = {{
    {PiedadeFileFormat::pdf, u"pdf"},
    {PiedadeFileFormat::jpeg, u"jpeg"},
}};

} // namespace

QString PiedadeFileFormat::name() const
{
    return nameOf(names, value_);
}

QString PiedadeFileFormat::label() const
{
    return value_ == pdf ? QStringLiteral("PDF") : QStringLiteral("JPEG");
}

QString PiedadeFileFormat::extension() const
{
    // For jpeg the extension differs from the stored name "jpeg". The two are not interchangeable:
    // fromName("jpg") finds no match and gives pdf.
    return value_ == pdf ? QStringLiteral("pdf") : QStringLiteral("jpg");
}

const std::array<PiedadeFileFormat, 2> &PiedadeFileFormat::values()
{
    static const std::array<PiedadeFileFormat, 2> all = valuesOf<PiedadeFileFormat>(names);
    return all;
}

PiedadeFileFormat PiedadeFileFormat::fromName(const std::optional<QString> &name)
{
    return name ? valueNamed(names, *name).value_or(pdf) : pdf;
}

} // namespace paginor

/*
 * Converts preference values between their C++ types and what the preference file holds. The
 * decoders accept either a typed value or its text where both can occur, and the richer types
 * build on the text and flag decoders. An empty result means "not convertible" and lets
 * Preference::read choose the row's fallback, so it must stay distinct from a real false or zero.
 */
#include "domain/repositories/preference_table.h"

#include "core/utils/whole_number.h"

namespace paginor {

// The type is checked first because QVariant::toString would also convert numbers and other types.
// An absent key arrives as an invalid variant and gives nothing too.
std::optional<QString> PreferenceCodec<QString>::decode(const QVariant &stored)
{
    // A hand-edited list or byte array is not a text.
    if (stored.typeId() == QMetaType::QString)
        return stored.toString();
    return std::nullopt;
}

// Text such as "1" or "TRUE" gives nothing, so the row's fallback applies. Both accepted words
// also serve as fallbacks in the table, and Preference::read dereferences their decoded value
// unchecked, so they must stay readable here.
std::optional<bool> PreferenceCodec<bool>::decode(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    // Only the two words the store writes; QVariant would take any other text as true.
    const std::optional<QString> text = PreferenceCodec<QString>::decode(stored);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// An int just written comes back typed; after a reload it is text and has to be parsed.
std::optional<int> PreferenceCodec<int>::decode(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::Int)
        return stored.toInt();
    return parseWholeNumber<int>(PreferenceCodec<QString>::decode(stored).value_or(QString()));
}

std::optional<QDateTime> PreferenceCodec<QDateTime>::decode(const QVariant &stored)
{
    // A value that is no text becomes an empty string, which parses to an invalid time and so
    // gives nothing.
    const QDateTime time =
        QDateTime::fromString(PreferenceCodec<QString>::decode(stored).value_or(QString()), Qt::ISODateWithMs);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

QVariant PreferenceCodec<QDateTime>::encode(const QDateTime &value)
{
    // Must be the same format that decode reads, or stored times would no longer convert.
    return value.toString(Qt::ISODateWithMs);
}

// An unreadable flag stays empty instead of turning into light, which leaves the choice to the
// row's fallback.
std::optional<ThemeMode> PreferenceCodec<ThemeMode>::decode(const QVariant &stored)
{
    const std::optional<bool> dark = PreferenceCodec<bool>::decode(stored);
    if (!dark)
        return std::nullopt;
    return *dark ? ThemeMode::dark : ThemeMode::light;
}

// Empty only when the stored value is no text. An unknown name is settled by fromName and so never
// reaches the row's fallback.
std::optional<ImageFilter> PreferenceCodec<ImageFilter>::decode(const QVariant &stored)
{
    const std::optional<QString> name = PreferenceCodec<QString>::decode(stored);
    return name ? std::optional<ImageFilter>(ImageFilterX::fromName(*name)) : std::nullopt;
}

QVariant PreferenceCodec<ImageFilter>::encode(ImageFilter value)
{
    return imageFilterName(value);
}

std::optional<PiedadeFileFormat::Value> PreferenceCodec<PiedadeFileFormat::Value>::decode(const QVariant &stored)
{
    const std::optional<QString> name = PreferenceCodec<QString>::decode(stored);
    return name ? std::optional<PiedadeFileFormat::Value>(PiedadeFileFormat::fromName(*name)) : std::nullopt;
}

// Writes the name that decode later passes to fromName, so renaming a format changes how files
// already saved are read.
QVariant PreferenceCodec<PiedadeFileFormat::Value>::encode(PiedadeFileFormat::Value value)
{
    return PiedadeFileFormat(value).name();
}

} // namespace paginor

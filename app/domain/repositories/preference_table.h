#pragma once

#include "core/theme/theme_mode.h"
#include "domain/entities/image_filter.h"
#include "domain/entities/piedade_acceptance.h"
#include "domain/entities/piedade_file_format.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <type_traits>

namespace paginor {

// How a value of one type is kept in the preference file. The file is an INI file, which
// gives back every value as text (or as the typed value just written through the same
// handle), so `decode` converts what it finds and answers nothing when that does not convert.
template<typename T>
struct PreferenceCodec;

template<>
struct PreferenceCodec<QString>
{
    static std::optional<QString> decode(const QVariant &stored);
    static QVariant encode(const QString &value) { return value; }
};

template<>
struct PreferenceCodec<bool>
{
    static std::optional<bool> decode(const QVariant &stored);
    static QVariant encode(bool value) { return value; }
};

template<>
struct PreferenceCodec<int>
{
    static std::optional<int> decode(const QVariant &stored);
    static QVariant encode(int value) { return value; }
};

template<>
struct PreferenceCodec<QDateTime>
{
    static std::optional<QDateTime> decode(const QVariant &stored);
    static QVariant encode(const QDateTime &value);
};

// Kept as a flag: true for the dark theme.
template<>
struct PreferenceCodec<ThemeMode>
{
    static std::optional<ThemeMode> decode(const QVariant &stored);
    static QVariant encode(ThemeMode value) { return value == ThemeMode::dark; }
};

// Kept by name; any text names a filter (an unknown one the original picture).
template<>
struct PreferenceCodec<ImageFilter>
{
    static std::optional<ImageFilter> decode(const QVariant &stored);
    static QVariant encode(ImageFilter value);
};

// Kept by name; any text names a format (an unknown one PDF).
template<>
struct PreferenceCodec<PiedadeFileFormat::Value>
{
    static std::optional<PiedadeFileFormat::Value> decode(const QVariant &stored);
    static QVariant encode(PiedadeFileFormat::Value value);
};

// A value that may be absent: what does not convert reads as absent, and writing nothing
// removes the key.
template<typename T>
struct PreferenceCodec<std::optional<T>>
{
    static std::optional<std::optional<T>> decode(const QVariant &stored)
    {
        return std::optional<T>(PreferenceCodec<T>::decode(stored));
    }
    static QVariant encode(const std::optional<T> &value)
    {
        return value ? PreferenceCodec<T>::encode(*value) : QVariant();
    }
};

template<typename T>
inline constexpr bool isOptionalPreference = false;
template<typename T>
inline constexpr bool isOptionalPreference<std::optional<T>> = true;

// One key of the preference file and the type of its value. A value that may be absent has
// no fallback; any other has the text that stands for it when the key is absent or does not
// convert, written as the file would hold it, or the constant that other layers read as well.
template<typename T>
struct Preference
{
    consteval Preference(const char *key, const char *fallback = nullptr)
        : key(key)
        , fallback(fallback)
    {
        if (isOptionalPreference<T> != (fallback == nullptr))
            throw "a value that may be absent has no fallback; any other has one";
    }
    consteval Preference(const char *key, T (*fallbackValue)())
        : key(key)
        , fallbackValue(fallbackValue)
    {
        if (isOptionalPreference<T> || fallbackValue == nullptr)
            throw "a value that may be absent has no fallback; any other has one";
    }

    const char *key;
    const char *fallback = nullptr;
    T (*fallbackValue)() = nullptr;

    QString name() const { return QLatin1String(key); }

    // `stored` is what the file holds under the key (an invalid value when nothing).
    T read(const QVariant &stored) const
    {
        if (std::optional<T> value = PreferenceCodec<T>::decode(stored))
            return *value;
        if (fallbackValue)
            return fallbackValue();
        return *PreferenceCodec<T>::decode(QString::fromUtf8(fallback));
    }
    // What the file is to hold; an invalid value removes the key.
    QVariant write(const T &value) const { return PreferenceCodec<T>::encode(value); }
};

// Every key of the preference file, declared once.
namespace preference {

// The letters in front of the house number in a file name when the user has set none: the
// fallback of "file_prefix", and the default of every layer that names a prefix.
inline QString defaultFilePrefix()
{
    return QStringLiteral("BR");
}

inline constexpr Preference<ImageFilter> lastFilter{"last_filter", "enhance"};
inline constexpr Preference<bool> onboardingComplete{"onboarding_complete", "false"};
inline constexpr Preference<bool> showCoverPage{"showCoverPage", "true"};
inline constexpr Preference<bool> searchablePdf{"searchable_pdf", "true"};
inline constexpr Preference<ThemeMode> themeMode{"isDarkMode", "false"};
inline constexpr Preference<std::optional<QString>> houseNumber{"house_number"};
inline constexpr Preference<std::optional<QString>> customDepartment{"custom_department"};
inline constexpr Preference<std::optional<QString>> locationName{"location_name"};
// The stored text itself, which may name no location type.
inline constexpr Preference<QString> locationType{"location_type", "casaDeOracao"};
inline constexpr Preference<QString> filePrefix{"file_prefix", defaultFilePrefix};
inline constexpr Preference<bool> naturalFileName{"natural_file_name", "false"};
inline constexpr Preference<std::optional<int>> savedMonth{"saved_month"};
inline constexpr Preference<std::optional<int>> savedYear{"saved_year"};
inline constexpr Preference<bool> piedadeEnabled{"piedade_enabled", "false"};
// The acceptance of the Piedade terms, under two keys (see piedadeAcceptanceOf).
inline constexpr Preference<std::optional<int>> piedadeAcceptedVersion{"piedade_accepted_version"};
inline constexpr Preference<std::optional<QDateTime>> piedadeAcceptedAt{"piedade_accepted_at"};
inline constexpr Preference<PiedadeFileFormat::Value> piedadeFormat{"piedade_format", "pdf"};
inline constexpr Preference<bool> piedadeCover{"piedade_cover", "false"};
inline constexpr Preference<bool> piedadeC1Merged{"piedade_c1_merged", "false"};
// The update checker's record of its last prompt, and the version the user chose to skip.
inline constexpr Preference<std::optional<QDateTime>> lastTimeAlerted{"lastTimeAlerted"};
inline constexpr Preference<QString> lastVersionAlerted{"lastVersionAlerted", ""};
inline constexpr Preference<QString> userIgnoredVersion{"userIgnoredVersion", ""};

} // namespace preference

// The acceptance counts only when both of its keys hold a readable value.
inline std::optional<PiedadeAcceptance> piedadeAcceptanceOf(std::optional<int> version,
                                                            std::optional<QDateTime> acceptedAt)
{
    if (!version || !acceptedAt)
        return std::nullopt;
    return PiedadeAcceptance{*acceptedAt, *version};
}

} // namespace paginor

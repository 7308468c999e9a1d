#pragma once

#include <array>
#include <climits>
#include <cstddef>

namespace paginor {

// Every key of the preference file, declared once: its stored name, the kind of value it
// holds, what a reader answers when the value is absent or unreadable, and the range a
// stored number must lie in to count.
enum class Preference : std::size_t {
    lastFilter,
    onboardingComplete,
    showCoverPage,
    searchablePdf,
    isDarkMode,
    houseNumber,
    customDepartment,
    locationName,
    locationType,
    filePrefix,
    naturalFileName,
    savedMonth,
    savedYear,
    piedadeEnabled,
    piedadeAcceptedVersion,
    piedadeAcceptedAt,
    piedadeFormat,
    piedadeCover,
    piedadeC1Merged,
    count,
};

struct PreferenceKey
{
    enum class Type { text, flag, number };

    Preference preference;
    const char *key;
    Type type;
    // The answer for an absent or unreadable value, as the file would hold it; none when null.
    const char *fallback = nullptr;
    int minimum = INT_MIN;
    int maximum = INT_MAX;
};

namespace preference_table_detail {
using Type = PreferenceKey::Type;
using P = Preference;
} // namespace preference_table_detail

inline constexpr std::array<PreferenceKey, std::size_t(Preference::count)> preferenceTable = [] {
    using namespace preference_table_detail;
    return std::array<PreferenceKey, std::size_t(Preference::count)>{{
        {P::lastFilter, "last_filter", Type::text, "enhance"},
        {P::onboardingComplete, "onboarding_complete", Type::flag, "false"},
        {P::showCoverPage, "showCoverPage", Type::flag, "true"},
        {P::searchablePdf, "searchable_pdf", Type::flag, "true"},
        {P::isDarkMode, "isDarkMode", Type::flag, "false"},
        {P::houseNumber, "house_number", Type::text},
        {P::customDepartment, "custom_department", Type::text},
        {P::locationName, "location_name", Type::text},
        {P::locationType, "location_type", Type::text, "casaDeOracao"},
        {P::filePrefix, "file_prefix", Type::text, "BR"},
        {P::naturalFileName, "natural_file_name", Type::flag, "false"},
        {P::savedMonth, "saved_month", Type::number},
        {P::savedYear, "saved_year", Type::number},
        {P::piedadeEnabled, "piedade_enabled", Type::flag, "false"},
        {P::piedadeAcceptedVersion, "piedade_accepted_version", Type::number},
        {P::piedadeAcceptedAt, "piedade_accepted_at", Type::text},
        {P::piedadeFormat, "piedade_format", Type::text, "pdf"},
        {P::piedadeCover, "piedade_cover", Type::flag, "false"},
        {P::piedadeC1Merged, "piedade_c1_merged", Type::flag, "false"},
    }};
}();

// The table is in enumeration order, so a preference is its own index.
static_assert([] {
    for (std::size_t index = 0; index < preferenceTable.size(); ++index) {
        if (std::size_t(preferenceTable[index].preference) != index)
            return false;
    }
    return true;
}());

constexpr const PreferenceKey &preferenceKey(Preference preference)
{
    return preferenceTable[std::size_t(preference)];
}

} // namespace paginor

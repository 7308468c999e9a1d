/*
 * Turns a compile-time table of labels and icon names into the list of maps the filter strip
 * reads. A check run by the compiler ties the table's rows to kImageFilters, so the strip's order
 * follows the enumeration.
 */
#include "presentation/widgets/edit/filter_choices.h"

#include <QVariantMap>

#include <array>

namespace paginor {

namespace {

struct FilterLook
{
    ImageFilter filter;
    const char16_t *label;
    const char16_t *icon;
};

// The one label table of the filters.
constexpr std::array<FilterLook, 6> kLooks = {{
    {ImageFilter::original, u"Original", u"image"},
    {ImageFilter::enhance, u"Aprimorar", u"description"},
    {ImageFilter::lighten, u"Clarear", u"brightness_5"},
    {ImageFilter::noShadow, u"Sem sombra", u"blur_off"},
    {ImageFilter::blackWhite, u"P&B", u"contrast"},
    {ImageFilter::grayscale, u"Cinza", u"gradient"},
}};

constexpr bool inFilterOrder()
{
    // Compared first so that the loop cannot index past the end of kImageFilters. A swapped row,
    // or a filter added there without a row here, stops the build.
    if (kLooks.size() != kImageFilters.size())
        return false;
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        if (kLooks[i].filter != kImageFilters[i])
            return false;
    }
    return true;
}
static_assert(inFilterOrder(), "one row per filter, in the order of ImageFilter");

} // namespace

FilterChoices::FilterChoices(QObject *parent)
    : QObject(parent)
{ }

QVariantList FilterChoices::filters()
{
    QVariantList filters;
    for (const FilterLook &look : kLooks) {
        // The name comes from imageFilterName, as do the keys of the preview sources, so a picture
        // can be looked up by it.
        filters.append(QVariantMap{{QStringLiteral("filter"), int(look.filter)},
                                   {QStringLiteral("name"), imageFilterName(look.filter)},
                                   {QStringLiteral("label"), QString::fromUtf16(look.label)},
                                   {QStringLiteral("icon"), QString::fromUtf16(look.icon)}});
    }
    return filters;
}

} // namespace paginor

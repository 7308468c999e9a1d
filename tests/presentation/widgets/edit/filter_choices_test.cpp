/*
 * Compares the list from FilterChoices, entry by entry, with a fixed table of six filters and
 * their names, labels and icons.
 */
#include "presentation/widgets/edit/filter_choices.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(FilterChoices, EveryFilterInItsOrderWithItsLabelAndIcon)
{
    struct Row
    {
        ImageFilter filter;
        const char *name;
        const char *label;
        const char *icon;
    };
    // Entry i is compared with row i, so the order counts too: a filter that is added, moved or
    // relabelled needs the same change here.
    const Row rows[] = {
        {ImageFilter::original, "original", "Original", "image"},
        {ImageFilter::enhance, "enhance", "Aprimorar", "description"},
        {ImageFilter::lighten, "lighten", "Clarear", "brightness_5"},
        {ImageFilter::noShadow, "noShadow", "Sem sombra", "blur_off"},
        {ImageFilter::blackWhite, "blackWhite", "P&B", "contrast"},
        {ImageFilter::grayscale, "grayscale", "Cinza", "gradient"},
    };
    const QVariantList filters = FilterChoices::filters();
    // Fatal on purpose: with a longer list the loop would read past the end of rows.
    ASSERT_EQ(filters.size(), 6);
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QVariantMap choice = filters.at(i).toMap();
        EXPECT_EQ(choice.value("filter").toInt(), int(rows[i].filter)) << i;
        EXPECT_EQ(choice.value("name").toString(), rows[i].name) << i;
        EXPECT_EQ(choice.value("label").toString(), QString::fromUtf8(rows[i].label)) << i;
        EXPECT_EQ(choice.value("icon").toString(), rows[i].icon) << i;
    }
}

} // namespace
} // namespace paginor

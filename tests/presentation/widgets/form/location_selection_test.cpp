#include "presentation/widgets/form/location_selection.h"

#include "support/qt_printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

QStringList field(const QVariantList &segments, const char *key)
{
    QStringList values;
    for (const QVariant &segment : segments)
        values << segment.toMap().value(QString::fromLatin1(key)).toString();
    return values;
}

TEST(LocationSelection, TheBatchSegmentDropsIconsAndCheckMark)
{
    LocationSelection selection;
    EXPECT_EQ(field(selection.segments(), "label"),
              (QStringList{QStringLiteral("Casa de Oração"), QStringLiteral("Outros")}));
    EXPECT_EQ(field(selection.segments(), "icon"),
              (QStringList{QStringLiteral("home"), QStringLiteral("location_city")}));
    EXPECT_TRUE(selection.showsCheckMark());

    selection.setAllowPiedade(true);
    EXPECT_EQ(field(selection.segments(), "value"),
              (QStringList{QStringLiteral("casaDeOracao"), QStringLiteral("outros"), QStringLiteral("piedade")}));
    EXPECT_EQ(field(selection.segments(), "icon"), (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(selection.showsCheckMark());
}

TEST(LocationSelection, AStoredBatchChoiceShowsAsCasaDeOracaoWhenTheBatchIsNotAllowed)
{
    LocationSelection refused;
    refused.start(QStringLiteral("piedade"));
    EXPECT_EQ(refused.selectedTypeName(), QStringLiteral("casaDeOracao"));

    LocationSelection allowed;
    allowed.setAllowPiedade(true);
    allowed.start(QStringLiteral("piedade"));
    EXPECT_EQ(allowed.selectedTypeName(), QStringLiteral("piedade"));
}

TEST(LocationSelection, ChoosingMovesTheChoiceThenReportsIt)
{
    LocationSelection selection;
    selection.start(QStringLiteral("casaDeOracao"));
    QSignalSpy chosen(&selection, &LocationSelection::chosen);
    selection.choose(QStringLiteral("outros"));
    selection.choose(QStringLiteral("piedade"));
    EXPECT_EQ(selection.selectedTypeName(), QStringLiteral("outros"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("outros"));
}

} // namespace
} // namespace paginor

/*
 * Checks the shortening of a file name by a mark in its middle, first with a made-up rule of 10
 * units per character and then with a real font. fit finds the most characters that still fit, and
 * cut builds the text for a given number of kept ones. The object form gives the same result and
 * follows changes of its text, font and width.
 */
#include "presentation/widgets/piedade/middle_ellipsis.h"

#include "support/pdf_tools.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Every character, "…" included, is 10 units wide.
MiddleEllipsis::Fits within(qreal width)
{
    // Captures width by value, so the predicate stays valid after within has returned.
    return [width](const QString &text) { return text.size() * 10 <= width; };
}

TEST(MiddleEllipsis, KeepsTheMostCharactersAroundTheCut)
{
    struct Case
    {
        QString text;
        qreal width;
        QString shown;
    };
    const QString name = QStringLiteral("001234_declaracao_MARCO_2024.pdf");
    for (const Case &c : {
             Case{name, 1000, name}, // fits whole
             Case{name, qreal(name.size() * 10), name}, // exactly as wide
             Case{name, 110, QStringLiteral("00123…4.pdf")}, // 10 kept: 5 + 5
             Case{name, 100, QStringLiteral("0012…4.pdf")}, // 9 kept: 4 + 5, the end gets the odd one
             Case{name, 10, QStringLiteral("…")}, // nothing but the mark
             Case{name, 0, QStringLiteral("…")}, // not even that: still the mark
             Case{QString(), 0, QString()},
         }) {
        EXPECT_EQ(MiddleEllipsis::fit(c.text, within(c.width)), c.shown) << c.width;
    }
    // Of 3 kept characters the start gets 3 / 2 = 1 and the end the other 2.
    EXPECT_EQ(MiddleEllipsis::cut(QStringLiteral("abcdef"), 3), QStringLiteral("a…ef"));
    EXPECT_EQ(MiddleEllipsis::cut(QStringLiteral("abcdef"), 0), QStringLiteral("…"));
}

TEST(MiddleEllipsis, FitsARealFontAndFollowsItsInputs)
{
    const int id = QFontDatabase::addApplicationFont(test::buildAsset(QStringLiteral("fonts/Roboto-Regular.ttf")));
    ASSERT_GE(id, 0);
    QFont font(QFontDatabase::applicationFontFamilies(id).first());
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    const QString name = QStringLiteral("001234_0000012345_recibo_atendimento_MARCO_2024.pdf");
    const qreal width = metrics.horizontalAdvance(name) / 2;

    const QString shown = MiddleEllipsis::fit(name, metrics, width);
    EXPECT_TRUE(shown.contains(MiddleEllipsis::kEllipsis));
    EXPECT_LE(metrics.horizontalAdvance(shown), width);
    const int kept = int(shown.size()) - 1;
    // One more kept character must overflow. This proves that shown is the longest fit and not
    // merely a text that fits.
    EXPECT_GT(metrics.horizontalAdvance(MiddleEllipsis::cut(name, kept + 1)), width);
    EXPECT_TRUE(name.startsWith(shown.left(kept / 2)));
    EXPECT_TRUE(name.endsWith(shown.right(kept - kept / 2)));
    // An unbounded line shows everything.
    EXPECT_EQ(MiddleEllipsis::fit(name, metrics, -1), name);

    MiddleEllipsis line;
    QSignalSpy changes(&line, &MiddleEllipsis::changed);
    line.setFont(font);
    line.setText(name);
    // No width has been set at this point, and the name is shown whole.
    EXPECT_EQ(line.shown(), name);
    line.setAvailableWidth(width);
    EXPECT_EQ(line.shown(), shown);
    line.setAvailableWidth(metrics.horizontalAdvance(name) + 1);
    EXPECT_EQ(line.shown(), name);
    // Four setter calls after the spy was attached, and four signals in total.
    EXPECT_EQ(changes.count(), 4);
}

} // namespace
} // namespace paginor

#include "domain/entities/text_snippet.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(TextSnippet, FoldsToCapitalsWithoutAccentsKeepingEveryPosition)
{
    struct Case
    {
        QString input;
        QString folded;
    };
    const Case cases[] = {
        {"Ação", "ACAO"},         {"Ñandú ÿý Ç", "NANDU YY C"},
        {"Straße", "STRAßE"}, // "ß" would upper-case to two letters
        {"İzmir", "İZMIR"}, // "İ" would lower-case to two units
        {"São 😀 nº", "SAO 😀 Nº"}, // a surrogate pair stays as it is
    };
    for (const Case &c : cases) {
        const QString folded = TextSnippet::_fold(c.input);
        EXPECT_EQ(folded, c.folded) << qPrintable(c.input);
        EXPECT_EQ(folded.size(), c.input.size()) << qPrintable(c.input);
    }
}

TEST(TextSnippet, IndexCollapsesWhiteSpace)
{
    const auto index = TextSnippet::Index::fromText(QString::fromUtf8("\n Reunião\t\tde\u00A0\u00A0Março \n\uFEFF"));
    EXPECT_EQ(index.flat, QString("Reunião de Março"));
    EXPECT_EQ(index.folded, QString("REUNIAO DE MARCO"));
}

TEST(TextSnippet, FindsTheQueryWithoutCaseOrAccents)
{
    const auto index = TextSnippet::Index::fromText("Ata da Ação social");
    EXPECT_EQ(TextSnippet::findIn(index, "ac"), std::nullopt);
    EXPECT_EQ(TextSnippet::findIn(index, "   "), std::nullopt);
    EXPECT_EQ(TextSnippet::findIn(index, "missa"), std::nullopt);

    const auto hit = TextSnippet::findIn(index, "  acao ");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->text, QString("Ata da Ação social"));
    EXPECT_EQ(hit->text.mid(hit->matchStart, hit->matchEnd - hit->matchStart), QString("Ação"));

    const auto spaced = TextSnippet::findIn(index, "AÇÃO    SOC");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->matchStart, 7);
    EXPECT_EQ(spaced->matchEnd, 15);
}

TEST(TextSnippet, CutsContextAroundTheHit)
{
    const QString tail = QString(80, QLatin1Char('x'));
    // A hit at position 3: no leading ellipsis, match start 3, trailing ellipsis.
    const auto early = TextSnippet::findIn(TextSnippet::Index::fromText("ab Dízimo " + tail), "dizimo");
    ASSERT_TRUE(early);
    EXPECT_EQ(early->matchStart, 3);
    EXPECT_EQ(early->matchEnd, 9);
    EXPECT_EQ(early->text, "ab Dízimo " + QString(59, QLatin1Char('x')) + QChar(0x2026));

    // A hit near the end of a long text: leading ellipsis, none at the end.
    const auto late = TextSnippet::findIn(TextSnippet::Index::fromText(tail + " fim do livro"), "livro");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->text, QChar(0x2026) + QString(7, QLatin1Char('x')) + " fim do livro");
    EXPECT_EQ(late->text.mid(late->matchStart, late->matchEnd - late->matchStart), QString("livro"));
}

TEST(TextSnippet, NeverCutsASurrogatePair)
{
    // The context start (15 before the hit) and end (60 after it) both fall inside a pair.
    const QString emoji = QString::fromUtf8("😀");
    const QString before = "a" + emoji + QString(14, QLatin1Char('b'));
    const QString after = QString(59, QLatin1Char('c')) + emoji + "d";
    const auto hit = TextSnippet::findIn(TextSnippet::Index::fromText(before + "ALVO" + after), "alvo");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->text,
              QChar(0x2026) + emoji + QString(14, QLatin1Char('b')) + "ALVO" + QString(59, QLatin1Char('c')) + emoji
                  + QChar(0x2026));
    EXPECT_EQ(hit->text.mid(hit->matchStart, 4), QString("ALVO"));
}

} // namespace
} // namespace paginor

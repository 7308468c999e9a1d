/*
 * Checks the text OrderedJson writes, byte for byte, and reads it back with Qt's parser where
 * characters are at stake. Key order has to be checked on the bytes, since a QJsonObject keeps its
 * keys sorted and would hide it.
 */
#include "core/utils/ordered_json.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace paginor {
namespace {

TEST(OrderedJson, KeepsInsertionOrderAndEscapes)
{
    OrderedJson json = OrderedJson::object();
    // A default-built OrderedJson is written as null, and insert can be chained.
    json.insert("zeta", 1).insert("alpha", "Tesouraria \"SP\"\n").insert("mid", OrderedJson());
    json.insert("list", OrderedJson::array().append(true).append(2.5));
    EXPECT_EQ(json.toJson(), QByteArray(R"({"zeta":1,"alpha":"Tesouraria \"SP\"\n","mid":null,"list":[true,2.5]})"));
}

TEST(OrderedJson, ReplacingAKeyKeepsItsPlace)
{
    OrderedJson json = OrderedJson::object();
    // The second "a" overwrites the 1 where it stands instead of moving to the end.
    json.insert("a", 1).insert("b", 2).insert("a", 3);
    EXPECT_EQ(json.toJson(), QByteArray(R"({"a":3,"b":2})"));
}

TEST(OrderedJson, DoublesAreDeterministicAndReadBackExactly)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // A whole double keeps its ".0", and 0.7000000000000001 needs all 16 digits to read back as
    // the same value. JSON has no infinity or NaN, so both become null.
    const Case cases[] = {
        {0.1, "0.1"},           {1.0, "1.0"},
        {-0.0, "-0.0"},         {0.7000000000000001, "0.7000000000000001"},
        {1e21, "1e+21"},        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(jsonNumberText(c.value), QByteArray(c.text)) << c.text;
        // "null" cannot be read back as a number. For -0.0 only the text check above sees the
        // sign, as -0.0 equals 0.0.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(QByteArray(c.text).toDouble(), c.value);
        }
    }
}

TEST(OrderedJson, AccentsStayUtf8AndParseWithQt)
{
    OrderedJson json = OrderedJson::object();
    json.insert("mês", "Março");
    const QJsonObject parsed = QJsonDocument::fromJson(json.toJson(true)).object();
    EXPECT_EQ(parsed.value("mês").toString(), QString("Março"));
}

// Code points above U+FFFF are one UTF-8 sequence, never two replaced halves; a lone
// surrogate, which has no UTF-8 form, is kept as its escape.
TEST(OrderedJson, WholeCodePointsAreWrittenAsUtf8)
{
    const QString astral = QString::fromUtf8("Olá 😀 𝐀");
    // The x between the high and the low surrogate keeps them from forming a pair.
    const QString lone = QString(QChar(0xD83D)) + u'x' + QChar(0xDE00);
    OrderedJson json = OrderedJson::object();
    // The same text serves as a value and as a key, so both ways of writing it are checked.
    json.insert("t", astral).insert(astral, lone);

    const QByteArray text = json.toJson();
    EXPECT_EQ(text, QByteArray("{\"t\":\"Olá 😀 𝐀\",\"Olá 😀 𝐀\":\"\\ud83dx\\ude00\"}"));
    const QJsonObject parsed = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(parsed.value("t").toString(), astral);
    EXPECT_EQ(parsed.value(astral).toString(), lone);
}

} // namespace
} // namespace paginor

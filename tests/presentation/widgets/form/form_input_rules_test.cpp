#include "presentation/widgets/form/form_input_rules.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace paginor {

inline void PrintTo(const EditedText &edited, std::ostream *os)
{
    *os << '"' << edited.text.toStdString() << "\" cursor " << edited.cursor << " selection " << edited.selectionStart
        << '-' << edited.selectionEnd;
}

namespace {

// Each edit is applied to the text the previous one left, as the field does.
QString typed(const QString &keys)
{
    QString field;
    for (const QChar key : keys)
        field = FormInputRules::houseNumber(field + key);
    return field;
}

TEST(HouseNumberInput, TypingKeepsTwoDigitsAHyphenAndFourDigits)
{
    EXPECT_EQ(typed(QStringLiteral("1234567")), QStringLiteral("12-3456"));
    EXPECT_EQ(typed(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(typed(QStringLiteral("123")), QStringLiteral("12-3"));
    EXPECT_EQ(typed(QStringLiteral("a1-b")), QStringLiteral("1"));
}

TEST(HouseNumberInput, EditsOfAFormattedText)
{
    struct Case
    {
        const char *edited;
        const char *shown;
    };
    const Case cases[] = {
        {"12a3", "12-3"}, // pasted
        {"123", "12-3"}, // the hyphen of 12-3 deleted: it comes back
        {"12-", "12"}, // the 3 of 12-3 deleted
        {"12-345", "12-345"}, // the last digit of 12-3456 deleted
        {"12-34567", "12-3456"}, // a seventh digit at the end
        {"192-3456", "19-2345"}, // a digit inserted early: the first six are kept
        {"", ""},
        {"-", ""},
        {"١٢٣", ""}, // only ASCII digits count
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormInputRules::houseNumber(QString::fromUtf8(c.edited)), QString::fromUtf8(c.shown)) << c.edited;
}

TEST(UpperCaseInput, KeepsCursorAndSelectionAfterTheSameCharacters)
{
    struct Case
    {
        EditedText edited;
        EditedText shown;
    };
    const Case cases[] = {
        // typing in the middle: the cursor stays after the new letter
        {{QStringLiteral("ABcD"), 3, 3, 3}, {QStringLiteral("ABCD"), 3, 3, 3}},
        {{QStringLiteral("ação"), 4, 4, 4}, {QStringLiteral("AÇÃO"), 4, 4, 4}},
        // a selection survives
        {{QStringLiteral("abcd"), 3, 1, 3}, {QStringLiteral("ABCD"), 3, 1, 3}},
        // "ß" turns into two letters: what follows it moves along
        {{QStringLiteral("straße"), 5, 5, 5}, {QStringLiteral("STRASSE"), 6, 6, 6}},
        {{QStringLiteral("ßx"), 0, 0, 2}, {QStringLiteral("SSX"), 0, 0, 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormInputRules::upperCase(c.edited, 25), c.shown) << c.edited.text.toStdString();
}

TEST(UpperCaseInput, ALongerUpperCaseIsCutToTheLimit)
{
    const EditedText shown = FormInputRules::upperCase({QStringLiteral("abcß"), 4, 4, 4}, 5);
    EXPECT_EQ(shown, (EditedText{QStringLiteral("ABCSS"), 5, 5, 5}));
    const EditedText cut = FormInputRules::upperCase({QStringLiteral("abcdß"), 5, 5, 5}, 5);
    EXPECT_EQ(cut, (EditedText{QStringLiteral("ABCDS"), 5, 5, 5}));
}

TEST(FilePrefixInput, LimitsThenKeepsLettersThenCapitalises)
{
    struct Case
    {
        const char *previous;
        const char *edited;
        const char *shown;
    };
    const Case cases[] = {
        {"", "a", "A"},
        {"A", "Ab", "AB"},
        {"AB", "AB1", "AB"},
        {"AB", "AB1c", "ABC"},
        {"ABCDE", "ABCDEF", "ABCDE"}, // a sixth letter is refused
        {"ABCDE", "ABXCDE", "ABCDE"}, // also in the middle
        {"", "ab1cdef", "ABCD"}, // a paste is cut to five before filtering
        {"BR", "B", "B"},
        {"B", "", ""},
        {"", "ção", "O"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormInputRules::filePrefix(QString::fromUtf8(c.previous), QString::fromUtf8(c.edited)),
                  QString::fromUtf8(c.shown))
            << c.previous << " -> " << c.edited;
    }
}

} // namespace
} // namespace paginor

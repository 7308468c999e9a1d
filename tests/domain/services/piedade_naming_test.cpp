/*
 * Pins down the rules by which PiedadeNaming cleans the parts of a document's name, validates them
 * and joins them into a file name. The normalizers come first because the expected names further
 * down hold normalized parts: 1234 goes in and 001234 comes out. The validation table then fixes
 * which problem is reported when several are present, and the file name tests cover both the
 * joined result and the exceptions. Expected names also go through isFileName, so the builder and
 * the recognizer have to agree on the format. The tests share no state, and their tables can grow
 * by a row at a time.
 */
#include "domain/services/piedade_naming.h"

#include "domain/entities/argument_error.h"
#include "domain/entities/range_error.h"

#include <gtest/gtest.h>

#include <ostream>

// Stands in the global namespace because QString lives there: GoogleTest finds PrintTo by
// argument-dependent lookup and would miss it inside paginor. It makes failed comparisons show the
// string as quoted text.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace paginor {
namespace {

using Type = PiedadeDocumentType;
using Text = std::optional<QString>;

// Quotes a text that is present, so an empty string prints as "" and cannot be confused with a
// missing one, which prints as absent without quotes.
std::string show(const Text &text)
{
    return text ? '"' + text->toStdString() + '"' : std::string("absent");
}

// White space is dropped wherever it stands, the no-break space and the tab included, and one to
// six digits are then padded with zeros on the left: " 12 34 " becomes 1234 and then 001234. Seven
// digits, letters, hyphens, blank text and a number made of zeros alone give no result.
TEST(PiedadeNaming, NormalizeProntuario)
{
    // On either side {} means absent, while u""_qs is present but empty. The row with Arabic
    // digits rules out a plain Unicode digit test, which would accept them.
    const std::pair<Text, Text> cases[] = {
        {u" 12 34 "_qs, u"001234"_qs},
        {u"1234"_qs, u"001234"_qs},
        {u"123456"_qs, u"123456"_qs},
        {u"000001"_qs, u"000001"_qs},
        {u"12\u00A034\t"_qs, u"001234"_qs},
        {u"0000"_qs, {}},
        {u"1234567"_qs, {}},
        {u"12a4"_qs, {}},
        {u"12-34"_qs, {}},
        {u""_qs, {}},
        {u"  "_qs, {}},
        {u"١٢٣"_qs, {}},
        {{}, {}},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(PiedadeNaming::normalizeProntuario(input), expected) << show(input);
    }
}

// The type decides how strict the number is. An envelope, a reciboAtendimento and a
// declaracaoTransito need exactly six digits, so 12345 is refused, not padded. A reciboManual and
// outros pad shorter numbers, turning 45 into 000045. A fichaC1 takes no number, so even 123456
// gives nothing. Unlike the prontuario, a number of zeros is valid here.
TEST(PiedadeNaming, NormalizeNumero)
{
    struct Case
    {
        Type type;
        Text input;
        Text expected;
    };
    // Spaces go before the digits are counted, which is why "12 34 56" passes as six digits for a
    // type that does not pad.
    const Case cases[] = {
        {Type::envelope, u"567890"_qs, u"567890"_qs},
        {Type::envelope, u"12345"_qs, {}},
        {Type::envelope, u"1234567"_qs, {}},
        {Type::reciboAtendimento, u"12345"_qs, {}},
        {Type::reciboAtendimento, u"000000"_qs, u"000000"_qs},
        {Type::reciboManual, u"45"_qs, u"000045"_qs},
        {Type::reciboManual, u"0"_qs, u"000000"_qs},
        {Type::reciboManual, u"1234567"_qs, {}},
        {Type::outros, u" 7 "_qs, u"000007"_qs},
        {Type::declaracaoTransito, u"12 34 56"_qs, u"123456"_qs},
        {Type::declaracaoTransito, u"1234"_qs, {}},
        {Type::fichaC1, u"123456"_qs, {}},
        {Type::outros, {}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PiedadeNaming::normalizeNumero(c.type, c.input), c.expected)
            << c.type.name().toStdString() << " " << show(c.input);
    }
}

// A label ends up in lower case without accents, with a run of other characters turned into one
// underscore and none left at the ends. In the second row the accents are separate combining
// characters; they have to vanish with no underscore in their place, giving cafe_cha. A label with
// nothing usable in it gives no result.
TEST(PiedadeNaming, NormalizeCustomLabel)
{
    // The two spaces become one underscore at position 30, exactly where the label is cut. The cut
    // would leave it at the end, so the result is 29 letters only if underscores are trimmed after
    // cutting.
    const QString cutAtUnderscores = QString(29, u'a') + u"  "_qs + QString(10, u'b');
    const std::pair<Text, Text> cases[] = {
        {u"Declaração de Renda"_qs, u"declaracao_de_renda"_qs},
        {u"Cafe\u0301 / Cha\u0301"_qs, u"cafe_cha"_qs},
        {QString(40, u'x'), QString(30, u'x')},
        {cutAtUnderscores, QString(29, u'a')},
        {u"  Outro  Tipo "_qs, u"outro_tipo"_qs},
        {u"!!!"_qs, {}},
        {u"   "_qs, {}},
        {{}, {}},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(PiedadeNaming::normalizeCustomLabel(input), expected) << show(input);
    }
}

// Rows with two faults fix the order of the rules: the first one lacks the prontuario and has a
// bad number, and the prontuario is reported. Likewise outros with 1234567 and no label reports
// the number before the label. Blank text counts as missing, whereas 0000 or 12a4 counts as
// invalid. A reciboAtendimento may go without a number, but one that is given must be valid; a
// fichaC1 ignores it.
TEST(PiedadeNaming, ValidateFirstFailingRuleWins)
{
    struct Case
    {
        Type type;
        Text prontuario;
        Text numero;
        Text customLabel;
        // Empty when the parts are valid.
        std::optional<PiedadeIssue> expected;
    };
    const Case cases[] = {
        {Type::envelope, {}, u"bad"_qs, {}, PiedadeIssue::missingProntuario},
        {Type::envelope, u" \t"_qs, {}, {}, PiedadeIssue::missingProntuario},
        {Type::envelope, u"0000"_qs, {}, {}, PiedadeIssue::invalidProntuario},
        {Type::envelope, u"12a4"_qs, {}, {}, PiedadeIssue::invalidProntuario},
        {Type::envelope, u"1234"_qs, u"12345"_qs, {}, PiedadeIssue::invalidNumero},
        {Type::envelope, u"1234"_qs, {}, {}, PiedadeIssue::missingNumero},
        {Type::envelope, u"1234"_qs, u"  "_qs, {}, PiedadeIssue::missingNumero},
        {Type::envelope, u"1234"_qs, u"567890"_qs, {}, std::nullopt},
        {Type::declaracaoTransito, u"1234"_qs, {}, {}, PiedadeIssue::missingNumero},
        {Type::reciboAtendimento, u"1234"_qs, {}, {}, std::nullopt},
        {Type::reciboAtendimento, u"1234"_qs, u"12345"_qs, {}, PiedadeIssue::invalidNumero},
        {Type::reciboManual, u"1234"_qs, u"45"_qs, {}, std::nullopt},
        {Type::fichaC1, u"1234"_qs, u"not a number"_qs, {}, std::nullopt},
        {Type::outros, u"1234"_qs, {}, u""_qs, PiedadeIssue::emptyCustomLabel},
        {Type::outros, u"1234"_qs, {}, u"***"_qs, PiedadeIssue::emptyCustomLabel},
        {Type::outros, u"1234"_qs, u"1234567"_qs, {}, PiedadeIssue::invalidNumero},
        {Type::outros, u"1234"_qs, {}, u"Renda"_qs, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto issue = PiedadeNaming::validate(c.type, c.prontuario, c.numero, c.customLabel);
        EXPECT_EQ(issue.has_value(), c.expected.has_value())
            << c.type.name().toStdString() << " " << show(c.prontuario);
        // EXPECT_EQ does not stop the test, so both sides are checked again before they are
        // dereferenced.
        if (issue && c.expected) {
            EXPECT_EQ(issue->name(), c.expected->name()) << c.type.name().toStdString() << " " << show(c.prontuario);
        }
    }
}

// The parts are joined by underscores in a fixed order: prontuario, number if there is one, a tag
// or label for the type, month and year. So 987654 with 45 in month 12 of 2025 gives
// 987654_000045_rec_emergencia_DEZEMBRO_2025. For a fichaC1 the number 999999 is left out, and
// c1Merged drops the side even when one is set.
TEST(PiedadeNaming, FileNames)
{
    struct Case
    {
        // The rows use designated initializers, which must follow the declaration order of
        // NameParts; members left out keep their defaults.
        PiedadeNaming::NameParts parts;
        QString expected;
    };
    const Case cases[] = {
        {{.type = Type::envelope,
          .prontuario = u"1234"_qs,
          .numero = u"567890"_qs,
          .extension = u"pdf"_qs,
          .month = 3,
          .year = 2024},
         u"001234_567890_env_frente_MARCO_2024.pdf"_qs},
        {{.type = Type::fichaC1,
          .prontuario = u"1234"_qs,
          .side = C1Side::front,
          .extension = u"jpg"_qs,
          .month = 3,
          .year = 2024},
         u"001234_c1_frente_MARCO_2024.jpg"_qs},
        {{.type = Type::fichaC1,
          .prontuario = u"1234"_qs,
          .numero = u"999999"_qs,
          .side = C1Side::back,
          .extension = u"pdf"_qs,
          .month = 3,
          .year = 2024},
         u"001234_c1_verso_MARCO_2024.pdf"_qs},
        {{.type = Type::fichaC1,
          .prontuario = u"1234"_qs,
          .c1Merged = true,
          .extension = u"pdf"_qs,
          .month = 3,
          .year = 2024},
         u"001234_c1_MARCO_2024.pdf"_qs},
        {{.type = Type::fichaC1,
          .prontuario = u"1234"_qs,
          .side = C1Side::front,
          .c1Merged = true,
          .extension = u"pdf"_qs,
          .month = 3,
          .year = 2024},
         u"001234_c1_MARCO_2024.pdf"_qs},
        {{.type = Type::reciboAtendimento, .prontuario = u"1234"_qs, .extension = u"pdf"_qs, .month = 3, .year = 2024},
         u"001234_recibo_MARCO_2024.pdf"_qs},
        {{.type = Type::reciboManual,
          .prontuario = u"987654"_qs,
          .numero = u"45"_qs,
          .extension = u"pdf"_qs,
          .month = 12,
          .year = 2025},
         u"987654_000045_rec_emergencia_DEZEMBRO_2025.pdf"_qs},
        {{.type = Type::declaracaoTransito,
          .prontuario = u"1"_qs,
          .numero = u"123456"_qs,
          .extension = u"jpg"_qs,
          .month = 1,
          .year = 2024},
         u"000001_123456_DT_JANEIRO_2024.jpg"_qs},
        {{.type = Type::outros,
          .prontuario = u"1234"_qs,
          .customLabel = u"Declaração de Renda"_qs,
          .extension = u"pdf"_qs,
          .month = 3,
          .year = 2024},
         u"001234_declaracao_de_renda_MARCO_2024.pdf"_qs},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PiedadeNaming::fileName(c.parts), c.expected);
        // Takes the expected name, not the built one, so the recognizer is tested even when the
        // line above fails.
        EXPECT_TRUE(PiedadeNaming::isFileName(c.expected)) << c.expected.toStdString();
    }
}

TEST(PiedadeNaming, FileNameFailures)
{
    // Turns the outcome into one string to compare: the message of an ArgumentError, "range" for a
    // RangeError, or "no error" if nothing was thrown. RangeError is caught first, so it is told
    // apart even if it is a kind of ArgumentError.
    const auto messageOf = [](const PiedadeNaming::NameParts &parts) {
        try {
            (void)PiedadeNaming::fileName(parts);
        } catch (const RangeError &) {
            return u"range"_qs;
        } catch (const ArgumentError &error) {
            return error.message();
        }
        return u"no error"_qs;
    };
    EXPECT_EQ(messageOf({.type = Type::envelope, .prontuario = u"1234"_qs, .numero = u"12345"_qs, .month = 3}),
              u"Número precisa ter 6 dígitos"_qs);
    // Both the prontuario and the number are absent here; the prontuario is reported, in the same
    // order as in validate.
    EXPECT_EQ(messageOf({.type = Type::envelope, .month = 3}), u"Prontuário não encontrado"_qs);
    EXPECT_EQ(messageOf({.type = Type::outros, .prontuario = u"1234"_qs, .month = 3}),
              u"Texto do tipo Outros vazio"_qs);
    // validate has no parameter for the side, so this rule shows up only when the name is built. A
    // merged C1 needs no side.
    EXPECT_EQ(messageOf({.type = Type::fichaC1, .prontuario = u"1234"_qs, .month = 3}),
              u"A Ficha C1 exige o lado (frente ou verso)."_qs);
    // The other parts are valid for this type, which leaves the month as the cause.
    EXPECT_EQ(messageOf({.type = Type::reciboAtendimento, .prontuario = u"1234"_qs, .month = 13}), u"range"_qs);
}

// The number goes before the last dot, so a.b.pdf becomes a.b (2).pdf, and at the end of a name
// without a dot. Values from 1 to 2147483648 are accepted; the upper bound is one more than a
// signed 32-bit integer holds, hence the 64-bit argument.
TEST(PiedadeNaming, WithSequence)
{
    EXPECT_EQ(PiedadeNaming::withSequence(u"a.b.pdf"_qs, 2), u"a.b (2).pdf"_qs);
    EXPECT_EQ(PiedadeNaming::withSequence(u"nome"_qs, 2), u"nome (2)"_qs);
    EXPECT_EQ(PiedadeNaming::withSequence(u"x.jpg"_qs, 1), u"x (1).jpg"_qs);
    EXPECT_EQ(PiedadeNaming::withSequence(u"x.pdf"_qs, 2147483648LL), u"x (2147483648).pdf"_qs);
    for (const std::int64_t n : {std::int64_t(0), std::int64_t(-1), std::int64_t(2147483649LL)}) {
        // A try block is used instead of EXPECT_THROW because the name carried by the exception is
        // checked too.
        try {
            (void)PiedadeNaming::withSequence(u"x.pdf"_qs, n);
            ADD_FAILURE() << "no range error for " << n;
        } catch (const RangeError &error) {
            EXPECT_EQ(error.name(), u"n"_qs);
        }
    }
}

// Month labels are upper case and without the cedilla, as in MARCO. The folder path is the fixed
// folder, the year and that label, so a bad month makes folderPath throw as well.
TEST(PiedadeNaming, MonthLabelAndFolder)
{
    EXPECT_EQ(PiedadeNaming::monthLabel(1), u"JANEIRO"_qs);
    EXPECT_EQ(PiedadeNaming::monthLabel(3), u"MARCO"_qs);
    EXPECT_EQ(PiedadeNaming::monthLabel(12), u"DEZEMBRO"_qs);
    EXPECT_EQ(PiedadeNaming::folderName(), u"PIEDADE"_qs);
    EXPECT_EQ(PiedadeNaming::folderPath(3, 2024), u"PIEDADE/2024/MARCO"_qs);
    // The nearest values outside the range 1 to 12.
    for (const int month : {0, 13}) {
        try {
            (void)PiedadeNaming::monthLabel(month);
            ADD_FAILURE() << "no range error for " << month;
        } catch (const RangeError &error) {
            EXPECT_EQ(error.name(), u"month"_qs);
        }
        EXPECT_THROW((void)PiedadeNaming::folderPath(month, 2024), RangeError);
    }
}

// A name needs six digits, a middle part, an upper-case month, a four-digit year and a lower-case
// pdf or jpg extension. A sequence number is optional but must be digits in parentheses after a
// space. The middle part may be free text, as "rótulo livre" shows, though it may not be missing
// or contain a line break.
TEST(PiedadeNaming, IsFileName)
{
    // The row ending in a line break catches a regular expression closed with $, which can match
    // just before a final newline. The row starting with x requires the match to begin at the
    // first character.
    const std::pair<QString, bool> cases[] = {
        {u"001234_env_frente_MARCO_2024 (2).jpg"_qs, true},
        {u"001234_567890_env_frente_MARCO_2024.pdf"_qs, true},
        {u"001234_c1_DEZEMBRO_2025 (12).pdf"_qs, true},
        {u"001234_rótulo livre_JUNHO_2024.pdf"_qs, true},
        {u"1234_env_frente_MARCO_2024.pdf"_qs, false},
        {u"001234_env_frente_marco_2024.pdf"_qs, false},
        {u"001234_env_frente_Marco_2024.pdf"_qs, false},
        {u"001234_env_frente_MARCO_2024.PDF"_qs, false},
        {u"001234_env_frente_MARCO_2024.jpeg"_qs, false},
        {u"001234_MARCO_2024.pdf"_qs, false},
        {u"001234_x_MARCO_24.pdf"_qs, false},
        {u"001234_x_MARCO_2024(2).pdf"_qs, false},
        {u"001234_x_MARCO_2024 (a).pdf"_qs, false},
        {u"001234_x_MARCO_2024.pdf\n"_qs, false},
        {u"001234_a\nb_MARCO_2024.pdf"_qs, false},
        {u"x001234_c1_MARCO_2024.pdf"_qs, false},
    };
    for (const auto &[name, expected] : cases) {
        EXPECT_EQ(PiedadeNaming::isFileName(name), expected) << name.toStdString();
    }
}

} // namespace
} // namespace paginor

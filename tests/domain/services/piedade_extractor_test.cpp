/*
 * Checks how two numbers are found on a recognised page and how the type of the document is
 * guessed. A page is a list of text lines with their boxes, so a case can place a value beside,
 * below or away from its label. The extraction test runs a table of such pages through the
 * extractor with a type and, for C1 sheets, a side, and compares both numbers and two flags. The
 * other tests cover the text normalization behind label matching and the type detector, which is
 * tried here on phrases alone.
 */
#include "domain/services/piedade_extractor.h"
#include "domain/services/piedade_type_detector.h"

#include <gtest/gtest.h>

#include <ostream>

namespace paginor {
namespace {

using Type = PiedadeDocumentType;
using Text = std::optional<QString>;

// The box is given in fractions of the page, measured from the top left: titles stand near 0.03,
// footers near 0.95. Swapping two numbers still compiles but changes what counts as beside or
// below. A line without a confidence does not make a result uncertain.
OcrLine line(const char16_t *text, double left, double top, double right, double bottom,
             std::optional<double> confidence = std::nullopt)
{
    return OcrLine{QString::fromUtf16(text), {left, top, right, bottom}, confidence};
}

// The quotes keep an empty string apart from an absent value, both in the comparison and in the
// failure message.
std::string show(const Text &text)
{
    return text ? '"' + text->toStdString() + '"' : std::string("absent");
}

struct ExtractCase
{
    const char *name;
    // Decides which prontuário wins when there are several, how many digits a número needs and
    // whether one is expected at all.
    Type type;
    // Matters when a C1 sheet shows several prontuários: the front takes the one nearest the top
    // right, 222222, and the back takes the first, 111111.
    std::optional<C1Side> side;
    QList<OcrLine> lines;
    // Filled with zeros to six digits, so 4321 becomes 004321 and 77 becomes 000077. A value of 0
    // is not accepted, yet it counts as a second reading and makes the result uncertain.
    Text prontuario;
    // Kept as read, without added zeros. A transit form refuses 12345 because it needs six digits,
    // a manual receipt refuses eleven digits, and the parts of a date are not used.
    Text numero;
    // Set when a value was found in a doubtful way: a letter taken for a digit, uneven grouping
    // such as 12 34, several candidates, a smudged stamp, or a confidence of 0.5 on a line that
    // was used. A confidence of 0.51 passes, and a poor line elsewhere does no harm.
    bool uncertain;
    // Tells that the type needs a número and none was accepted. The C1 rows expect false even
    // where the page shows Nº 123456, which is not read there.
    bool numeroMissing;
};

// Recognised pages as the host reports them: lost accents, letters for digits, labels with
// their value beside or under them, stamps, dates and footers.
TEST(PiedadeExtractor, ReadsRecognisedPages)
{
    const QString none;
    // Much of the meaning lies in the boxes. Below a label from 0.1 to 0.3, a number from 0.2 to
    // 0.5 has its centre at 0.35, only 0.05 past the label and within half its width, so it is
    // taken. Stretched to 0.62, its centre lies 0.11 past the label and it is refused. The order
    // of the lines counts too, because some types take the first match.
    const ExtractCase cases[] = {
        {"transit form, value after each label, date and company footer",
         Type::declaracaoTransito,
         {},
         {line(u"DECLARACAO DE TRANSITO", 0.3, 0.03, 0.7, 0.06), line(u"Pront.: 12345", 0.05, 0.12, 0.3, 0.15),
          line(u"Nº 123456", 0.6, 0.12, 0.8, 0.15), line(u"Data: 12/05/2023", 0.05, 0.85, 0.3, 0.88),
          line(u"CNPJ 12.345.678/0001-90 Rua das Flores, 100", 0.05, 0.94, 0.9, 0.97)},
         u"012345"_qs,
         u"123456"_qs,
         false,
         false},
        {"no-break space after the label",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT.:\u00A012345", 0.05, 0.12, 0.3, 0.15), line(u"N°\u2003654321", 0.6, 0.12, 0.8, 0.15)},
         u"012345"_qs,
         u"654321"_qs,
         false,
         false},
        {"a date after the número label is blanked, never read",
         Type::declaracaoTransito,
         {},
         {line(u"PRONTUARIO 4321", 0.05, 0.12, 0.3, 0.15), line(u"Nº 12/05/2023", 0.6, 0.12, 0.8, 0.15)},
         u"004321"_qs,
         {},
         false,
         true},
        {"transit número needs six digits",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT 4321", 0.05, 0.12, 0.3, 0.15), line(u"Nº 12345", 0.6, 0.12, 0.8, 0.15)},
         u"004321"_qs,
         {},
         false,
         true},
        {"bare N0 label does not look to its right",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT 4321", 0.05, 0.12, 0.3, 0.15), line(u"N0", 0.6, 0.12, 0.64, 0.15),
          line(u"123456", 0.66, 0.12, 0.8, 0.15)},
         u"004321"_qs,
         {},
         false,
         true},
        {"stamp BAIXADO Nº read through the número label",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT 4321", 0.05, 0.12, 0.3, 0.15), line(u"BAIXADO Nº 123456", 0.5, 0.5, 0.9, 0.55)},
         u"004321"_qs,
         u"123456"_qs,
         false,
         false},
        {"stamp without a label mark",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT 4321", 0.05, 0.12, 0.3, 0.15), line(u"BAIXADO N 123456", 0.5, 0.5, 0.9, 0.55)},
         u"004321"_qs,
         u"123456"_qs,
         false,
         false},
        {"stamp with seven digits",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT 4321", 0.05, 0.12, 0.3, 0.15), line(u"BAIXADO N 1234567", 0.5, 0.5, 0.9, 0.55)},
         u"004321"_qs,
         u"1234567"_qs,
         true,
         false},
        {"stamp with a lost first letter and the mark read as >",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT 4321", 0.05, 0.12, 0.3, 0.15), line(u"AIXAD0> 654321", 0.5, 0.5, 0.9, 0.55)},
         u"004321"_qs,
         u"654321"_qs,
         false,
         false},
        {"smudged stamp mark",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT 4321", 0.05, 0.12, 0.3, 0.15), line(u"BAIXADOXX 123456", 0.5, 0.5, 0.9, 0.55)},
         u"004321"_qs,
         u"123456"_qs,
         true,
         false},
        {"prontuário right of its label",
         Type::reciboAtendimento,
         {},
         {line(u"PRONTUARIO", 0.6, 0.05, 0.75, 0.08), line(u"123456", 0.78, 0.05, 0.9, 0.08),
          line(u"SEQUENCIA 98765", 0.05, 0.2, 0.4, 0.23)},
         u"123456"_qs,
         u"98765"_qs,
         false,
         false},
        {"l read for 1 right of the label",
         Type::reciboAtendimento,
         {},
         {line(u"PRONTUARIO", 0.6, 0.05, 0.75, 0.08), line(u"l23456", 0.78, 0.05, 0.9, 0.08),
          line(u"SEQUENCIA 98765", 0.05, 0.2, 0.4, 0.23)},
         u"123456"_qs,
         u"98765"_qs,
         true,
         false},
        {"número below its label with O read for 0",
         Type::reciboAtendimento,
         {},
         {line(u"PRONT 123456", 0.7, 0.05, 0.95, 0.08), line(u"SEQ.", 0.6, 0.2, 0.7, 0.23),
          line(u"1O2345", 0.6, 0.24, 0.75, 0.27)},
         u"123456"_qs,
         u"102345"_qs,
         true,
         false},
        {"a label below is never the value below",
         Type::reciboAtendimento,
         {},
         {line(u"SEQUENCIA", 0.1, 0.1, 0.3, 0.13), line(u"PRONT 123456", 0.1, 0.15, 0.4, 0.18)},
         u"123456"_qs,
         {},
         false,
         true},
        {"two numbers under the label",
         Type::reciboAtendimento,
         {},
         {line(u"PRONTUARIO", 0.1, 0.1, 0.3, 0.13), line(u"12345 | 67890", 0.1, 0.14, 0.3, 0.17)},
         u"067890"_qs,
         {},
         true,
         true},
        {"number beside the label's column, within half its width",
         Type::reciboAtendimento,
         {},
         {line(u"SEQUENCIA", 0.1, 0.1, 0.3, 0.13), line(u"......445566", 0.2, 0.14, 0.5, 0.17)},
         {},
         u"445566"_qs,
         true,
         false},
        {"number too far from the label's column",
         Type::reciboAtendimento,
         {},
         {line(u"SEQUENCIA", 0.1, 0.1, 0.3, 0.13), line(u"......445566", 0.2, 0.14, 0.62, 0.17)},
         {},
         {},
         false,
         true},
        {"lone number mark between label and value, another number below",
         Type::reciboAtendimento,
         {},
         {line(u"SEQUENCIA", 0.1, 0.1, 0.3, 0.13), line(u"Nº", 0.31, 0.1, 0.35, 0.13),
          line(u"445566", 0.4, 0.1, 0.55, 0.13), line(u"778899", 0.1, 0.15, 0.3, 0.18)},
         {},
         u"445566"_qs,
         true,
         false},
        {"one number right of two stacked labels",
         Type::reciboAtendimento,
         {},
         {line(u"PRONT", 0.05, 0.1, 0.2, 0.13), line(u"SEQ", 0.05, 0.14, 0.2, 0.17),
          line(u"123456", 0.22, 0.115, 0.4, 0.155)},
         u"123456"_qs,
         u"123456"_qs,
         true,
         false},
        {"footer series after the sequence label",
         Type::reciboAtendimento,
         {},
         {line(u"PRONT 123456", 0.7, 0.05, 0.95, 0.08), line(u"SEQ 12/2023 E 13/2023", 0.05, 0.95, 0.5, 0.98)},
         u"123456"_qs,
         {},
         false,
         true},
        {"prontuário followed by a fraction looks no further",
         Type::reciboAtendimento,
         {},
         {line(u"PRONT: 12/05", 0.6, 0.05, 0.8, 0.08), line(u"654321", 0.82, 0.05, 0.95, 0.08),
          line(u"SEQUENCIA 5555", 0.05, 0.2, 0.4, 0.23)},
         {},
         u"5555"_qs,
         false,
         false},
        {"thousands grouping is plausible",
         Type::envelope,
         {},
         {line(u"PRONTUARIO Nº 1 234", 0.6, 0.05, 0.95, 0.08), line(u"Nº DOCUMENTO 1234", 0.05, 0.2, 0.4, 0.23)},
         u"001234"_qs,
         u"1234"_qs,
         false,
         false},
        {"uneven grouping is not",
         Type::envelope,
         {},
         {line(u"PRONT 12 34", 0.6, 0.05, 0.95, 0.08), line(u"Nº DOCUMENTO 1234", 0.05, 0.2, 0.4, 0.23)},
         u"001234"_qs,
         u"1234"_qs,
         true,
         false},
        {"short prontuário",
         Type::envelope,
         {},
         {line(u"PRONT 77", 0.6, 0.05, 0.95, 0.08), line(u"N. DO DOCUMENTO: 20231", 0.05, 0.2, 0.4, 0.23)},
         u"000077"_qs,
         u"20231"_qs,
         true,
         false},
        {"zero prontuário still counts as a second reading",
         Type::envelope,
         {},
         {line(u"PRONT 0", 0.05, 0.05, 0.3, 0.08), line(u"PRONT 123456", 0.6, 0.05, 0.95, 0.08)},
         u"123456"_qs,
         {},
         true,
         true},
        {"número of more than ten digits",
         Type::reciboManual,
         {},
         {line(u"PRONT 123456", 0.6, 0.05, 0.95, 0.08), line(u"SEQ 12345678901", 0.05, 0.2, 0.4, 0.23)},
         u"123456"_qs,
         {},
         false,
         true},
        {"confidence 0.5 on a chosen line",
         Type::reciboAtendimento,
         {},
         {line(u"PRONT. 123456", 0.6, 0.05, 0.95, 0.08, 0.5), line(u"SEQ 4567", 0.05, 0.2, 0.4, 0.23, 0.9)},
         u"123456"_qs,
         u"4567"_qs,
         true,
         false},
        {"confidence 0.51, a poor line elsewhere",
         Type::reciboAtendimento,
         {},
         {line(u"Recibo", 0.3, 0.01, 0.5, 0.04, 0.2), line(u"PRONT. 123456", 0.6, 0.05, 0.95, 0.08, 0.51),
          line(u"SEQ 4567", 0.05, 0.2, 0.4, 0.23)},
         u"123456"_qs,
         u"4567"_qs,
         false,
         false},
        {"C1 front takes the prontuário nearest the top right",
         Type::fichaC1,
         C1Side::front,
         {line(u"PRONT 111111", 0.05, 0.05, 0.3, 0.08), line(u"PRONT 222222", 0.7, 0.3, 0.95, 0.33),
          line(u"Nº 123456", 0.05, 0.5, 0.3, 0.53)},
         u"222222"_qs,
         {},
         true,
         false},
        {"C1 back takes the first prontuário",
         Type::fichaC1,
         C1Side::back,
         {line(u"PRONT 111111", 0.05, 0.05, 0.3, 0.08), line(u"PRONT 222222", 0.7, 0.3, 0.95, 0.33)},
         u"111111"_qs,
         {},
         true,
         false},
        {"transit prontuário nearest the top left",
         Type::declaracaoTransito,
         {},
         {line(u"PRONT 111111", 0.05, 0.1, 0.3, 0.13), line(u"PRONT 222222", 0.7, 0.05, 0.95, 0.08)},
         u"111111"_qs,
         {},
         true,
         true},
        {"outros takes the first prontuário",
         Type::outros,
         {},
         {line(u"PRONT 222222", 0.7, 0.05, 0.95, 0.08), line(u"PRONT 111111", 0.7, 0.3, 0.95, 0.33),
          line(u"Nº DOCUMENTO 98765", 0.05, 0.5, 0.4, 0.53)},
         u"222222"_qs,
         u"98765"_qs,
         true,
         false},
        {"empty transit page", Type::declaracaoTransito, {}, {}, {}, {}, false, true},
        {"empty C1 page", Type::fichaC1, C1Side::front, {}, {}, {}, false, false},
    };
    for (const ExtractCase &c : cases) {
        const PiedadeExtraction got = PiedadeExtractor::extract(OcrPage(c.lines), c.type, c.side);
        EXPECT_EQ(show(got.prontuario), show(c.prontuario)) << c.name;
        EXPECT_EQ(show(got.numero), show(c.numero)) << c.name;
        EXPECT_EQ(got.uncertain, c.uncertain) << c.name;
        EXPECT_EQ(got.numeroMissing, c.numeroMissing) << c.name;
    }
}

TEST(PiedadeExtractor, NormalizeKeepsPositions)
{
    // A date gives way to as many spaces as it had characters, so the text after it stays in
    // place: ten for 12/05/2023 and the two around it make twelve. The dots in 1.234.567 form no
    // date and remain. An e with a combining circumflex gives the same letter as a ready-made ê,
    // while ß grows into two letters.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Declaração de Trânsito", u"DECLARACAO DE TRANSITO"},
        {u"Sequência 12/05/2023 fim", u"SEQUENCIA            FIM"},
        {u"Sequ\u0065\u0302ncia", u"SEQUENCIA"},
        {u"Straße", u"STRASSE"},
        {u"nº 1.234.567", u"Nº 1.234.567"},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(PiedadeExtractor::normalize(QString::fromUtf16(input)).toStdString(),
                  QString::fromUtf16(expected).toStdString());
    }
}

TEST(PiedadeTypeDetector, GuessesOnlyWhenOneRuleFires)
{
    using Guess = std::optional<PiedadeTypeGuess>;
    const Guess transit = PiedadeTypeGuess{Type::declaracaoTransito};
    const Guess front = PiedadeTypeGuess{Type::fichaC1, C1Side::front};
    const Guess back = PiedadeTypeGuess{Type::fichaC1, C1Side::back};
    // This guess needs three things at once: REVI VE ROVADEZ, the whole word SEQUENCIA, and either
    // RECIBO or ATENDIDO POR. A longer word such as RECIBOS does not count as one of them.
    const Guess recibo = PiedadeTypeGuess{Type::reciboAtendimento};
    const struct
    {
        const char *name;
        // One entry for each line of the page, from top to bottom. A phrase may run over two
        // lines, and the digits 0 and 1 may stand for O and I.
        QList<const char16_t *> texts;
        // Empty means that no guess may be made, because no rule matches or because two types do,
        // as with transit and C1 phrases on one page. The two C1 phrases together are no such
        // conflict.
        Guess expected;
    } cases[] = {
        {"accented title", {u"DECLARAÇÃO DE TRÂNSITO", u"PRONT 1234"}, transit},
        {"zeros for O", {u"DECLARACA0 DE TRANSIT0"}, transit},
        {"C1 front over two lines", {u"FICHA C1 - APRESENTAÇÃO", u"DE CASO"}, front},
        {"C1 back, no-break space", {u"ROUPAS\u00A0E  DIVERSOS"}, back},
        {"both C1 phrases count as a front", {u"APRESENTACAO DE CASO", u"ROUPAS E DIVERSOS"}, front},
        {"spaced-out RECIBO", {u"REVI VE ROVADEZ", u"SEQUÊNCIA 123", u"R E C I B O"}, recibo},
        {"RECIBO with 1 and 0", {u"REVI VE R0VADEZ", u"SEQUENCIA", u"REC1B0"}, recibo},
        {"ATENDIDO POR", {u"Revi ve Rovadez", u"Sequencia 5", u"Atendido por: Maria"}, recibo},
        {"recibo without SEQUENCIA", {u"REVI VE ROVADEZ", u"RECIBO"}, {}},
        {"SEQUENCIAS is another word", {u"REVI VE ROVADEZ", u"SEQUENCIAS", u"RECIBO"}, {}},
        {"RECIBOS is another word", {u"REVI VE ROVADEZ", u"SEQUENCIA", u"RECIBOS"}, {}},
        {"transit and C1 phrases", {u"DECLARACAO DE TRANSITO", u"ROUPAS E DIVERSOS"}, {}},
        {"no phrase", {u"PRONT 123456", u"Nº 654321"}, {}},
    };
    for (const auto &c : cases) {
        QList<OcrLine> lines;
        // Lines are 0.03 high and start 0.05 apart, so the first runs from 0.05 to 0.08 and the
        // second from 0.10 to 0.13, without overlap.
        double top = 0.05;
        for (const char16_t *text : c.texts) {
            lines.append(line(text, 0.1, top, 0.9, top + 0.03));
            top += 0.05;
        }
        const Guess got = PiedadeTypeDetector::detect(OcrPage(lines));
        // Checked first, because the details below can be compared only when both sides hold a
        // guess.
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got && c.expected) {
            EXPECT_EQ(got->type.name().toStdString(), c.expected->type.name().toStdString()) << c.name;
            EXPECT_EQ(got->side.has_value(), c.expected->side.has_value()) << c.name;
            // Tells front from back, which the checks above leave open: they look at the type and
            // at whether there is a side.
            EXPECT_TRUE(*got == *c.expected) << c.name;
        }
    }
}

} // namespace
} // namespace paginor

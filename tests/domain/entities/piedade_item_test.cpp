/*
 * Covers a scanned item and the types around it. An item's type, side, numbers and flags together
 * decide which issue is reported, the label shown and the file name it gets. Just one issue is
 * reported at a time, so the order of the checks is part of the behaviour. The remaining tests
 * cover copying with changes, reading enum names back, and the ordered list of items in an output.
 */
#include "domain/entities/piedade_item.h"

#include "domain/entities/location_type.h"
#include "domain/entities/piedade_file_format.h"
#include "domain/entities/piedade_output.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this function through the namespace of its argument. QString is in the global
// namespace, so the function must stay outside paginor to be picked up for failure messages.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace paginor {
namespace {

using Type = PiedadeDocumentType;
using Details = PiedadeItem::Details;

// Id and path are fixed, so two items built here differ only in their details.
PiedadeItem item(Details details)
{
    return PiedadeItem(u"1"_qs, u"/sessao/1.jpg"_qs, std::move(details));
}

// Turns an issue into its name so that a failed comparison prints words; no issue becomes "none".
std::string nameOf(const std::optional<PiedadeIssue> &issue)
{
    return issue ? issue->name().toStdString() : std::string("none");
}

TEST(PiedadeItem, IssueOrder)
{
    struct Case
    {
        const char *what;
        Details details;
        std::optional<PiedadeIssue> expected;
    };
    // The order is: missing type, naming rule, number to confirm, doubtful reading. An envelope
    // with number 12 is therefore invalid even though the reading is also marked doubtful. For
    // types with an optional number, a missing or blank one has to be confirmed; once confirmed, a
    // doubtful reading can surface. Ficha C1 skips the confirmation.
    const Case cases[] = {
        {"untyped", {.prontuario = u"1234"_qs}, PiedadeIssue::missingType},
        {"naming rule", {.type = Type::envelope, .numero = u"567890"_qs}, PiedadeIssue::missingProntuario},
        {"naming rule before a doubtful reading",
         {.type = Type::envelope, .prontuario = u"1234"_qs, .numero = u"12"_qs, .numeroUncertain = true},
         PiedadeIssue::invalidNumero},
        {"optional número not confirmed",
         {.type = Type::reciboAtendimento, .prontuario = u"1234"_qs},
         PiedadeIssue::confirmNumero},
        {"blank número not confirmed",
         {.type = Type::reciboManual, .prontuario = u"1234"_qs, .numero = u" "_qs, .prontuarioUncertain = true},
         PiedadeIssue::confirmNumero},
        {"confirmed, then doubtful reading",
         {.type = Type::reciboAtendimento,
          .prontuario = u"1234"_qs,
          .prontuarioUncertain = true,
          .noNumeroConfirmed = true},
         PiedadeIssue::uncertain},
        {"confirmed",
         {.type = Type::reciboAtendimento, .prontuario = u"1234"_qs, .noNumeroConfirmed = true},
         std::nullopt},
        {"Ficha C1 has no número to confirm",
         {.type = Type::fichaC1, .side = C1Side::front, .prontuario = u"1"_qs},
         std::nullopt},
        {"complete envelope", {.type = Type::envelope, .prontuario = u"1234"_qs, .numero = u"567890"_qs}, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(nameOf(item(c.details).issue()), nameOf(c.expected)) << c.what;
    }
    // A required número is missing, not something to confirm.
    EXPECT_FALSE(item({.type = Type::envelope, .prontuario = u"1234"_qs}).needsNumeroConfirmation());
    // Without a type it is not known whether a number is expected, so there is nothing to confirm
    // yet.
    EXPECT_FALSE(item({}).needsNumeroConfirmation());
}

TEST(PiedadeItem, Labels)
{
    // A side without a type adds nothing to the label. The custom label is trimmed, and one made
    // of spaces falls back to the label of the type.
    const std::pair<Details, QString> cases[] = {
        {{}, u"Tipo não identificado"_qs},
        {{.side = C1Side::front}, u"Tipo não identificado"_qs},
        {{.type = Type::fichaC1, .side = C1Side::back}, u"Ficha C1 — verso"_qs},
        {{.type = Type::fichaC1}, u"Ficha C1"_qs},
        {{.type = Type::outros, .customLabel = u"  Declaração de Renda \t"_qs}, u"Declaração de Renda"_qs},
        {{.type = Type::outros, .customLabel = u"   "_qs}, u"Outros"_qs},
        {{.type = Type::reciboManual}, u"Recibo de Atendimento (manual)"_qs},
        {{.type = Type::declaracaoTransito}, u"Declaração de Trânsito"_qs},
    };
    for (const auto &[details, expected] : cases) {
        EXPECT_EQ(item(details).label(), expected);
    }
}

TEST(PiedadeItem, BaseFileName)
{
    // The extension is taken from the format and not written out, because it is jpg while the
    // format is named jpeg.
    const QString jpg = PiedadeFileFormat(PiedadeFileFormat::jpeg).extension();
    struct Case
    {
        const char *what;
        Details details;
        bool c1Merged;
        std::optional<QString> expected;
    };
    // The prontuário is padded to six digits, 1234 to 001234, and month 3 is written as MARCO. A
    // Ficha C1 needs a known side unless both sides are merged, in which case the side is left out
    // of the name. A blank number is left out too, without a doubled underscore. A number still to
    // be confirmed does not stop the name, but a broken naming rule does.
    const Case cases[] = {
        {"untyped", {.prontuario = u"1234"_qs}, false, std::nullopt},
        {"failing a naming rule", {.type = Type::envelope, .prontuario = u"1234"_qs}, false, std::nullopt},
        {"Ficha C1 side unknown", {.type = Type::fichaC1, .prontuario = u"1234"_qs}, false, std::nullopt},
        {"Ficha C1 both sides together",
         {.type = Type::fichaC1, .prontuario = u"1234"_qs},
         true,
         u"001234_c1_MARCO_2024.jpg"_qs},
        {"Ficha C1 front alone",
         {.type = Type::fichaC1, .side = C1Side::front, .prontuario = u"1234"_qs},
         false,
         u"001234_c1_frente_MARCO_2024.jpg"_qs},
        {"blank número counts as none",
         {.type = Type::reciboAtendimento, .prontuario = u"1234"_qs, .numero = u"  "_qs},
         false,
         u"001234_recibo_MARCO_2024.jpg"_qs},
        {"still to confirm does not block the name",
         {.type = Type::reciboAtendimento, .prontuario = u"1234"_qs},
         false,
         u"001234_recibo_MARCO_2024.jpg"_qs},
        {"envelope",
         {.type = Type::envelope, .prontuario = u"1234"_qs, .numero = u"567890"_qs},
         false,
         u"001234_567890_env_frente_MARCO_2024.jpg"_qs},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(item(c.details).baseFileName(jpg, c.c1Merged, 3, 2024), c.expected) << c.what;
    }
}

TEST(PiedadeItem, CopyWithReplacesClearsOrKeeps)
{
    const PiedadeItem original = item({.type = Type::envelope,
                                       .pairId = u"p"_qs,
                                       .prontuario = u"1234"_qs,
                                       .numero = u"567890"_qs,
                                       .numeroEdited = true});
    // An empty change must give an equal item, which shows that fields left out are kept.
    EXPECT_EQ(original.copyWith({}), original);

    // An empty optional of the field's own type clears that field, while leaving the field out
    // keeps it. Type and number are cleared here, and pairId is kept.
    const PiedadeItem changed = original.copyWith({.type = std::optional<Type>(),
                                                   .prontuario = u"42"_qs,
                                                   .numero = std::optional<QString>(),
                                                   .allowSequence = true});
    EXPECT_EQ(changed.id(), u"1"_qs);
    EXPECT_EQ(changed.imagePath(), u"/sessao/1.jpg"_qs);
    EXPECT_FALSE(changed.type().has_value());
    EXPECT_FALSE(changed.numero().has_value());
    EXPECT_EQ(changed.prontuario(), u"42"_qs);
    EXPECT_EQ(changed.pairId(), u"p"_qs);
    // Clearing the number does not reset its edited flag; a caller who wants both changed has to
    // pass both.
    EXPECT_TRUE(changed.numeroEdited());
    EXPECT_TRUE(changed.allowSequence());
    EXPECT_NE(changed, original);

    // A field that was cleared can be set again by a later copy.
    const PiedadeItem typed = changed.copyWith({.type = Type::fichaC1, .side = C1Side::back});
    EXPECT_EQ(typed.type(), Type::fichaC1);
    EXPECT_EQ(typed.side(), C1Side::back);
}

TEST(PiedadeEnums, NamesReadBack)
{
    // Loops over the values of the type, so a new one whose name does not read back is caught
    // here.
    for (const Type type : Type::values()) {
        EXPECT_EQ(Type::fromName(type.name()), type);
    }
    EXPECT_FALSE(Type::fromName(u"FichaC1"_qs).has_value());
    EXPECT_FALSE(Type::fromName(std::nullopt).has_value());
    EXPECT_EQ(PiedadeFileFormat::fromName(u"jpeg"_qs), PiedadeFileFormat::jpeg);
    // The file format always gives a value in these cases: "jpg" is the extension and not the
    // name, so it falls back to pdf, as does a missing name. The document and location types
    // return an empty optional for unknown names instead.
    EXPECT_EQ(PiedadeFileFormat::fromName(u"jpg"_qs), PiedadeFileFormat::pdf);
    EXPECT_EQ(PiedadeFileFormat::fromName(std::nullopt), PiedadeFileFormat::pdf);
    for (const LocationType type : LocationType::values()) {
        EXPECT_EQ(LocationType::fromName(type.name()), type);
    }
    EXPECT_FALSE(LocationType::fromName(u"Outros"_qs).has_value());
}

TEST(PiedadeOutput, KeepsItsItemsInOrder)
{
    const PiedadeItem front = item({.type = Type::fichaC1, .side = C1Side::front});
    const PiedadeItem back = PiedadeItem(u"2"_qs, u"/sessao/2.jpg"_qs, {.type = Type::fichaC1, .side = C1Side::back});
    const PiedadeOutput pair({front, back});
    ASSERT_EQ(pair.items().size(), 2);
    EXPECT_EQ(pair.items().at(0), front);
    EXPECT_EQ(pair.items().at(1), back);
    // The same two items in reverse order make a different output, so order takes part in
    // equality.
    EXPECT_NE(pair, PiedadeOutput({back, front}));
}

} // namespace
} // namespace paginor

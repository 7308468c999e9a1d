/*
 * Checks how a list of items becomes output file names and per-item issues. The builders make
 * items with or without a side and pair id, and view() bundles them with a March 2024 form, PDF
 * output and the names already in the folder. Each test then reads outputs(), nameFor(),
 * issueFor() and ready() from the finished view, so neither a session nor a real folder takes
 * part.
 */
#include "presentation/providers/piedade_review_view.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

using Type = PiedadeDocumentType;

// Month 3 and year 2024 become the MARCO_2024 part of the expected names. Passing std::nullopt
// gives a batch without a type.
DocumentFormData batchForm(std::optional<PiedadeDocumentType> type)
{
    DocumentFormData::Fields fields;
    fields.department = QStringLiteral("Piedade");
    fields.month = 3;
    fields.year = 2024;
    fields.locationType = LocationType::piedade;
    fields.piedadeType = type;
    return DocumentFormData(fields);
}

PiedadeItem c1(const QString &id, C1Side side, const QString &pair, const QString &prontuario)
{
    return PiedadeItem(id, QStringLiteral("page-") + id,
                       {.type = Type::fichaC1, .side = side, .pairId = pair, .prontuario = prontuario});
}

// With numero fixed, two transit items with the same prontuário propose the same name. `sequence`
// is the mark that lets an item take a number instead of clashing.
PiedadeItem transit(const QString &id, const QString &prontuario, bool sequence = false)
{
    return PiedadeItem(id, QStringLiteral("page-") + id,
                       {.type = Type::declaracaoTransito,
                        .prontuario = prontuario,
                        .numero = QStringLiteral("123456"),
                        .allowSequence = sequence});
}

// The tests that pass `existing` give those names in lower case, while the names proposed for the
// items keep their capitals.
PiedadeReviewView view(QList<PiedadeItem> items, std::optional<PiedadeDocumentType> type, bool merged = false,
                       QSet<QString> existing = {})
{
    return PiedadeReviewView({.items = std::move(items),
                              .existingNames = std::move(existing),
                              .form = batchForm(type),
                              .format = PiedadeFileFormat::pdf,
                              .c1Merged = merged});
}

TEST(PiedadeReviewView, MergedPairsAreOneOutputFrontFirstWhereTheirFirstItemStands)
{
    // The back stands first and its front last, with a transit between them. The pair still takes
    // the first place, ordered front then back, and the transit becomes the second output.
    const PiedadeReviewView merged =
        view({c1("b", C1Side::back, "c0", "000123"), transit("t", "000777"), c1("f", C1Side::front, "c0", "123")},
             Type::fichaC1, true);
    ASSERT_EQ(merged.outputs().size(), 2);
    EXPECT_EQ(merged.outputs()[0].items()[0].id(), QStringLiteral("f"));
    EXPECT_EQ(merged.outputs()[0].items()[1].id(), QStringLiteral("b"));
    EXPECT_EQ(merged.nameFor(QStringLiteral("b")), QStringLiteral("000123_c1_MARCO_2024.pdf"));
    // «123» and «000123» are the same prontuário.
    EXPECT_FALSE(merged.issueFor(merged.items()[0]));
    // Three items give 2 here, so ready() counts outputs: a merged pair counts once.
    EXPECT_EQ(merged.ready(), 2);

    // In an unmerged C1 batch one side is a file of its own, so it gets a name with its side in it
    // and needs no partner.
    const PiedadeReviewView apart = view({c1("f", C1Side::front, "c0", "000123")}, Type::fichaC1, false);
    EXPECT_EQ(apart.nameFor(QStringLiteral("f")), QStringLiteral("000123_c1_frente_MARCO_2024.pdf"));
    EXPECT_FALSE(apart.issueFor(apart.items()[0]));

    // A lone side is incomplete in both cases tried: a merged C1 batch, and an unmerged batch that
    // has no type. It then gets no name at all.
    for (const bool merge : {true, false}) {
        const PiedadeReviewView lone = view({c1("f", C1Side::front, "c0", "000123")},
                                            merge ? Type::fichaC1 : std::optional<PiedadeDocumentType>(), merge);
        EXPECT_FALSE(lone.nameFor(QStringLiteral("f")));
        EXPECT_EQ(lone.issueFor(lone.items()[0]), PiedadeIssue::incompletePair);
    }
}

TEST(PiedadeReviewView, RepeatedNamesAreFlaggedUntilNumbered)
{
    // Both items are flagged, not just the later one, and neither counts as ready.
    const PiedadeReviewView clash = view({transit("a", "1"), transit("b", "1")}, Type::declaracaoTransito);
    EXPECT_EQ(clash.issueFor(clash.items()[0]), PiedadeIssue::duplicateName);
    EXPECT_EQ(clash.issueFor(clash.items()[1]), PiedadeIssue::duplicateName);
    EXPECT_EQ(clash.ready(), 0);

    // One mark is enough to end the clash: the unmarked item keeps the plain name and the marked
    // one gets (1).
    const PiedadeReviewView numbered = view({transit("a", "1"), transit("b", "1", true)}, Type::declaracaoTransito);
    const QString plain = *numbered.nameFor(QStringLiteral("a"));
    EXPECT_EQ(numbered.nameFor(QStringLiteral("b")),
              QString(plain).replace(QStringLiteral(".pdf"), QStringLiteral(" (1).pdf")));
    EXPECT_FALSE(numbered.issueFor(numbered.items()[0]));
    EXPECT_FALSE(numbered.issueFor(numbered.items()[1]));
    EXPECT_EQ(numbered.ready(), 2);

    // A name in the folder: flagged, then the next free number once marked.
    const PiedadeReviewView inFolder = view({transit("a", "1")}, Type::declaracaoTransito, false,
                                            {plain.toLower(), QString(plain).replace(".pdf", " (1).pdf").toLower()});
    // The item is not marked, so it stays flagged instead of being numbered silently.
    EXPECT_EQ(inFolder.issueFor(inFolder.items()[0]), PiedadeIssue::duplicateName);
    const PiedadeReviewView next = view({transit("a", "1", true)}, Type::declaracaoTransito, false,
                                        {plain.toLower(), QString(plain).replace(".pdf", " (1).pdf").toLower()});
    // The plain name and (1) are both in the folder, so the first free number is 2. The match
    // works although the folder's names are in lower case.
    EXPECT_EQ(next.nameFor(QStringLiteral("a")), QString(plain).replace(".pdf", " (2).pdf"));
}

TEST(PiedadeReviewView, IssuesComeInTheirOrder)
{
    // The two sides share pair c0 but carry prontuários 1 and 2. They are compared even though
    // this view does not merge them.
    const PiedadeReviewView mismatch =
        view({c1("f", C1Side::front, "c0", "1"), c1("b", C1Side::back, "c0", "2")}, Type::fichaC1);
    EXPECT_EQ(mismatch.issueFor(mismatch.items()[0]), PiedadeIssue::pairMismatch);
    const PiedadeReviewView untyped = view({PiedadeItem(QStringLiteral("u"), QStringLiteral("p"))}, std::nullopt);
    EXPECT_EQ(untyped.issueFor(untyped.items()[0]), PiedadeIssue::missingType);
    EXPECT_FALSE(untyped.nameFor(QStringLiteral("u")));
    // Another version of an item is judged against the view.
    const PiedadeItem typed =
        untyped.items()[0].copyWith({.type = std::optional<PiedadeDocumentType>(Type::declaracaoTransito)});
    // The view still holds the untyped item, yet the answer follows the copy passed in. With its
    // type set, the next thing it lacks is the prontuário.
    EXPECT_EQ(untyped.issueFor(typed), PiedadeIssue::missingProntuario);
}

} // namespace
} // namespace paginor

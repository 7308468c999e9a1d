/*
 * Checks how a PDF is divided into new files, first as a plain function and then through the
 * dialog's controller. The function turns a mode, a typed text and a page count into lists of page
 * indexes or an error message. The controller holds a text for each mode and derives the summary,
 * the error and the final request from the current one. Its test is one long sequence, so later
 * checks depend on texts entered earlier.
 */
#include "presentation/widgets/home/split_groups.h"
#include "presentation/widgets/home/split_pdf_dialog_controller.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

using Groups = QList<QList<int>>;

TEST(SplitGroups, EveryNAndRangesOnTenPages)
{
    struct Case
    {
        SplitMode mode;
        const char *text;
        Groups groups;
        const char *error;
    };
    // The user types pages from 1, while the groups hold indexes from 0, so "1-3" becomes {0, 1,
    // 2}. Ten pages in threes leave {9} as a shorter last group. Ranges may overlap, and a page
    // then lands in both files. A number too big for an int gets the same message as 11.
    const Case cases[] = {
        {SplitMode::EveryN, "1", {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}}, nullptr},
        {SplitMode::EveryN, "3", {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}}, nullptr},
        {SplitMode::EveryN, " 10 ", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, nullptr},
        {SplitMode::EveryN, "0", {}, "Informe um número de 1 a 10."},
        {SplitMode::EveryN, "11", {}, "Informe um número de 1 a 10."},
        {SplitMode::EveryN, "", {}, "Informe um número de 1 a 10."},
        {SplitMode::EveryN, "99999999999", {}, "Informe um número de 1 a 10."},
        {SplitMode::Ranges, "1-3, 4-6", {{0, 1, 2}, {3, 4, 5}}, nullptr},
        {SplitMode::Ranges, "1\u20133; 5", {{0, 1, 2}, {4}}, nullptr},
        {SplitMode::Ranges, "1-5, 3-7", {{0, 1, 2, 3, 4}, {2, 3, 4, 5, 6}}, nullptr},
        {SplitMode::Ranges, "6-4", {}, "Faixa invertida: 6-4."},
        {SplitMode::Ranges, "12", {}, "A página 12 não existe (total: 10)."},
        {SplitMode::Ranges, "1-3,,5", {}, "Use o formato 1, 3-5, 7."},
        {SplitMode::Ranges, "1 3", {}, "Use o formato 1, 3-5, 7."},
        {SplitMode::Ranges, "  ", {}, "Informe as páginas."},
    };
    for (const Case &c : cases) {
        const SplitGroups result = splitGroupsFor(c.mode, QString::fromUtf8(c.text), 10);
        EXPECT_EQ(result.groups, c.groups) << c.text;
        // A null error in the table means that no error is expected, which the result expresses as
        // std::nullopt and not as an empty text.
        EXPECT_EQ(result.error, c.error ? std::optional<QString>(QString::fromUtf8(c.error)) : std::nullopt) << c.text;
    }
}

TEST(SplitPdfDialogController, EachModeKeepsItsTextAndTheSummaryFollows)
{
    SplitPdfDialogController dialog;
    dialog.setPageCount(10);
    EXPECT_EQ(dialog.pageCountText(), "10 páginas, sem contar a capa.");
    EXPECT_EQ(dialog.summary(), "Serão criados 10 arquivos");
    EXPECT_TRUE(dialog.canSplit());

    // The letter is dropped and the digits join to 10, so all ten pages fit in one file and the
    // summary turns singular.
    dialog.setCountText("1a0");
    EXPECT_EQ(dialog.countText(), "10");
    EXPECT_EQ(dialog.summary(), "Será criado 1 arquivo");
    dialog.setCountText("");
    EXPECT_EQ(dialog.errorText(), "Informe um número de 1 a 10.");
    EXPECT_FALSE(dialog.canSplit());
    EXPECT_EQ(dialog.summary(), "");
    // Left here on purpose for the check after the return to this mode further down.
    dialog.setCountText("3");

    // An empty ranges field shows no error and cannot split.
    dialog.setMode(SplitMode::Ranges);
    EXPECT_EQ(dialog.errorText(), "");
    EXPECT_FALSE(dialog.canSplit());
    dialog.setRangesText("6-4");
    EXPECT_EQ(dialog.errorText(), "Faixa invertida: 6-4.");
    dialog.setRangesText("1-3, 4-6");
    dialog.setDeleteOriginal(true);
    EXPECT_EQ(dialog.request(), (SplitRequest{{{0, 1, 2}, {3, 4, 5}}, true}));

    // The 3 typed before the switch is still there, and ten pages in threes give four groups.
    dialog.setMode(SplitMode::EveryN);
    EXPECT_EQ(dialog.countText(), "3");
    EXPECT_EQ(dialog.request().groups.size(), 4);
    const QVariantMap value = dialog.requestValue();
    EXPECT_EQ(value.value("groups").toList().size(), 4);
    EXPECT_EQ(value.value("deleteOriginal"), true);

    dialog.setPageCount(1);
    EXPECT_EQ(dialog.pageCountText(), "1 página, sem contar a capa.");
}

// The screen writes the mode as a number, and any number may come.
TEST(SplitPdfDialogController, ANumberThatNamesNoModeChangesNothing)
{
    SplitPdfDialogController dialog;
    dialog.setPageCount(10);
    const SplitMode first = dialog.mode();
    for (const int number : {2, -1, 99})
        EXPECT_TRUE(dialog.setProperty("mode", number));
    EXPECT_EQ(dialog.mode(), first);
    // Picks the mode that is not current, so the next write is a real change whichever mode the
    // dialog starts in.
    const SplitMode other = first == SplitMode::EveryN ? SplitMode::Ranges : SplitMode::EveryN;
    EXPECT_TRUE(dialog.setProperty("mode", int(other)));
    EXPECT_EQ(dialog.mode(), other);
    EXPECT_EQ(dialog.property("mode").toInt(), int(other));
}

} // namespace
} // namespace paginor

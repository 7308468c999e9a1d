/*
 * Checks the split dialog from both ends: what showSplitPdfDialog hands to the dialog presenter,
 * and how splitRequestFrom turns the map that comes back into zero-based page groups or into
 * nothing. The presenter is a recording double that replays queued answers, so a test queues them
 * before it runs the task to its end. The refusal table calls splitRequestFrom directly, without a
 * dialog.
 */
#include "presentation/widgets/home/split_pdf_dialog.h"

#include "support/recording_dialog_presenter.h"
#include "support/task_runner.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Builds the map that the dialog body answers with. The "groups" key has to match the one
// splitRequestFrom reads, or the accepted cases would turn into refusals.
QVariantMap answerOf(const QVariantList &groups, bool deleteOriginal)
{
    return {{"groups", groups}, {"deleteOriginal", deleteOriginal}};
}

TEST(ShowSplitPdfDialog, AsksWithTheCountAndTheLegacyFlagAndReadsTheAnswer)
{
    test::RecordingDialogPresenter dialogs;
    dialogs.answers = {answerOf({QVariantList{0, 1, 2}, QVariantList{3}}, true)};
    const std::optional<SplitRequest> request = test::runTask(showSplitPdfDialog(dialogs, true, 4));

    ASSERT_EQ(dialogs.asked.size(), 1);
    const DialogRequest &asked = dialogs.asked.first();
    EXPECT_EQ(asked.kind, DialogRequest::Kind::dialog);
    EXPECT_EQ(asked.title, "Dividir / extrair páginas");
    EXPECT_TRUE(asked.dismissable);
    EXPECT_TRUE(asked.buttons.isEmpty()) << "the body carries its own buttons, so Dividir can follow the input";
    EXPECT_EQ(asked.content.fileName(), "SplitPdfDialog.qml");
    EXPECT_EQ(asked.contentProperties.value("pageCount"), 4);
    EXPECT_EQ(asked.contentProperties.value("legacy"), true);

    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->groups, (QList<QList<int>>{{0, 1, 2}, {3}}));
    EXPECT_TRUE(request->deleteOriginal);
}

TEST(ShowSplitPdfDialog, DismissedOrCancelledAnswersNone)
{
    test::RecordingDialogPresenter dialogs;
    // One answer for each call, taken in order: an invalid QVariant for a dismissal and a plain
    // string for a cancel. Neither is a map, so no request comes out.
    dialogs.answers = {QVariant(), QVariant("cancel")};
    EXPECT_FALSE(test::runTask(showSplitPdfDialog(dialogs, false, 3)).has_value());
    EXPECT_FALSE(test::runTask(showSplitPdfDialog(dialogs, false, 3)).has_value());
}

TEST(SplitRequestFrom, RefusesAnswersThatNameNoPageOrAPageOutsideTheDocument)
{
    struct Case
    {
        const char *name;
        QVariant answer;
        bool accepted;
    };
    const Case cases[] = {
        {"overlapping groups", answerOf({QVariantList{0, 1}, QVariantList{1, 2}}, false), true},
        {"no groups", answerOf({}, false), false},
        {"an empty group", answerOf({QVariantList{0}, QVariantList{}}, false), false},
        {"past the last page", answerOf({QVariantList{0, 3}}, false), false},
        {"negative page", answerOf({QVariantList{-1}}, false), false},
        {"not a number", answerOf({QVariantList{"x"}}, false), false},
        {"groups missing", QVariantMap{{"deleteOriginal", true}}, false},
        {"not a map", QVariant("split"), false},
    };
    // With 3 pages the valid indexes are 0 to 2, so {0, 3} fails on its second page, while {0, 1}
    // and {1, 2} pass although they share page 1.
    for (const Case &c : cases)
        EXPECT_EQ(splitRequestFrom(c.answer, 3).has_value(), c.accepted) << c.name;
}

} // namespace
} // namespace paginor

/*
 * Checks the state behind the edit screen: which tool and page lead to a preview load, when hold
 * and zoom notify, how the title and size texts read, and how a tool is chosen by number. Both
 * selectTool and setCurrentPage can start a load, but only with the filter tool shown, a page
 * present and a preview key not seen before. The fixture's loader answers at once and notes each
 * page index in loads, so loads can be counted without waiting.
 */
#include "presentation/widgets/edit/edit_mode_view_state.h"

#include "domain/entities/document_page.h"
#include "presentation/providers/page_image_provider.h"
#include "support/task_runner.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

DocumentPage page(const QString &id, PageEdits edits = PageEdits())
{
    return DocumentPage(id, QStringLiteral("/originals/%1.jpg").arg(id), 100, 100, PageSource::gallery, 0, 0,
                        {.edits = std::move(edits)});
}

class EditModeViewStateTest : public ::testing::Test
{
protected:
    EditModeViewStateTest()
    {
        view.previewCache().setImageProvider(&images);
        view.setPreviewLoader([this](int index) { return load(this, index); });
    }

    // A static function that takes the test as a parameter, because a coroutine keeps its
    // parameters in its own frame but not the captures of a lambda. It awaits nothing, so it has
    // finished by the time the call returns.
    static QCoro::Task<std::optional<FilterPreviews>> load(EditModeViewStateTest *test, int index)
    {
        test->loads << index;
        FilterPreviews previews;
        for (const ImageFilter filter : kImageFilters)
            previews.insert(filter, QByteArray("jpeg"));
        co_return previews;
    }

    PageImageProvider images;
    EditModeViewState view;
    QList<int> loads;
};

TEST_F(EditModeViewStateTest, LoadsPreviewsOnlyWhileTheFilterToolIsShown)
{
    // Filters is the tool at the start, so it must be left first, or setting the page would load
    // at once.
    view.selectTool(EditTool::Adjustments);
    view.setCurrentPage(0, page(QStringLiteral("a")));
    EXPECT_TRUE(loads.isEmpty());
    // The page set earlier is remembered, so changing the tool is enough to load its previews.
    view.selectTool(EditTool::Filters);
    EXPECT_EQ(loads, QList<int>{0});
    EXPECT_EQ(view.previews().toMap().size(), 6);

    // Another filter keeps the key; another brightness does not.
    view.setCurrentPage(0, page(QStringLiteral("a"), PageEdits().copyWith({.filter = ImageFilter::enhance})));
    EXPECT_EQ(loads.size(), 1);
    view.setCurrentPage(0, page(QStringLiteral("a"), PageEdits().copyWith({.brightness = 10})));
    EXPECT_EQ(loads.size(), 2);
}

TEST_F(EditModeViewStateTest, NoPageShowsNoPreviews)
{
    // The filter tool is shown here, so it is the missing page alone that prevents the load. The
    // previews are null, not an empty map.
    view.setCurrentPage(3, std::nullopt);
    EXPECT_TRUE(loads.isEmpty());
    EXPECT_TRUE(view.previews().isNull());
}

TEST_F(EditModeViewStateTest, HoldAndZoomNotifyOnlyWhenTheyChange)
{
    QSignalSpy changes(&view, &EditModeViewState::changed);
    view.markHold();
    view.markHold();
    EXPECT_TRUE(view.compareHintShown());
    view.setZoomScale(1.01);
    EXPECT_FALSE(view.zoomed()) << "1.01 counts as not zoomed";
    view.setZoomScale(2.0);
    view.setZoomScale(3.0);
    EXPECT_TRUE(view.zoomed());
    view.setZoomScale(1.0);
    EXPECT_FALSE(view.zoomed());
    // The three signals are the first hold, the step to 2.0 and the return to 1.0. The second
    // hold, 1.01 and 3.0 change neither the hint nor zoomed().
    EXPECT_EQ(changes.count(), 3);
}

TEST(EditModeViewTitle, SizeLineAndItsWarning)
{
    struct Case
    {
        double megabytes;
        const char *text;
        bool warns;
    };
    // The warning looks at the unrounded size: 9.9 and 9.94 both print as 9.9 MB, but only 9.94
    // warns.
    for (const Case &c : {Case{0.04, "Total: 0.0 MB", false}, Case{9.9, "Total: 9.9 MB", false},
                          Case{9.94, "Total: 9.9 MB", true}, Case{12.25, "Total: 12.3 MB", true}}) {
        EXPECT_EQ(EditModeViewState::sizeText(c.megabytes), QString::fromUtf8(c.text)) << c.megabytes;
        EXPECT_EQ(EditModeViewState::sizeWarns(c.megabytes), c.warns) << c.megabytes;
    }
    // The index counts from 0, so index 2 is shown as page 3.
    EXPECT_EQ(EditModeViewState::pageTitle(2, 12), QStringLiteral("3 de 12"));
}

// The screen names the tool by its number, and any number may come.
TEST_F(EditModeViewStateTest, ANumberThatNamesNoToolChangesNothing)
{
    QSignalSpy changed(&view, &EditModeViewState::changed);
    // The assertion only proves that a selectTool taking an int was found and called; the checks
    // after the loop prove that the number was ignored.
    for (const int number : {2, -1, 99})
        ASSERT_TRUE(QMetaObject::invokeMethod(&view, "selectTool", Q_ARG(int, number)));
    EXPECT_EQ(view.tool(), EditTool::Filters);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(&view, "selectTool", Q_ARG(int, int(EditTool::Adjustments))));
    EXPECT_EQ(view.tool(), EditTool::Adjustments);
}

} // namespace
} // namespace paginor

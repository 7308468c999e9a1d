/*
 * Checks a cache of filter previews kept per page state: what starts a load, what is served
 * without one, and when an entry leaves. The key comes from the page but leaves out its chosen
 * filter, so one load serves all six filters. shownPreviews tells three cases apart: nullopt while
 * nothing is known, an empty map after a failure, and the pictures after a success. The test ends
 * each load itself, and answers are numbered in the order the cache asked for them.
 */
#include "presentation/widgets/edit/filter_preview_cache.h"

#include "domain/entities/document_page.h"
#include "pending_answers.h"
#include "presentation/providers/page_image_provider.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

using Answers = test::PendingAnswers<std::optional<FilterPreviews>>;

DocumentPage page(const QString &id, PageEdits edits = PageEdits())
{
    return DocumentPage(id, QStringLiteral("/photos/") + id + QStringLiteral(".jpg"), 100, 140, PageSource::gallery, 10,
                        10, {.edits = edits});
}

// The bytes name both the load and the filter they came from: tag "a-" gives "a-lighten" for
// lighten, so a mix-up between entries or filters would show.
FilterPreviews sixPictures(const QByteArray &tag)
{
    FilterPreviews previews;
    for (const ImageFilter filter : kImageFilters)
        previews.insert(filter, tag + imageFilterName(filter).toLatin1());
    return previews;
}

class FilterPreviewCacheTest : public testing::Test
{
protected:
    FilterPreviewCacheTest()
    {
        cache.setImageProvider(nullptr);
        // Call n is at once indices[n] and the n that answers.answer takes, so a test can match a
        // load to its page index.
        cache.setLoader([this](int index) {
            indices.push_back(index);
            return answers.next();
        });
    }

    void show(int index, const DocumentPage &shown, bool filters = true)
    {
        cache.requestPreviews(filters, index, shown);
    }

    Answers answers;
    std::vector<int> indices;
    FilterPreviewCache cache;
};

TEST_F(FilterPreviewCacheTest, LoadsOncePerKeyAndServesOtherFiltersAndPagesFromTheCache)
{
    const DocumentPage first = page("p1");
    const DocumentPage second = page("p2");
    show(0, first);
    EXPECT_EQ(cache.shownPreviews(first), std::nullopt);
    // The same request while the first load is still waiting must not ask again.
    show(0, first);
    EXPECT_EQ(answers.count(), 1);

    QSignalSpy changed(&cache, &FilterPreviewCache::changed);
    answers.answer(0, sixPictures("a-"));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(cache.shownPreviews(first).has_value());
    EXPECT_EQ(cache.shownPreviews(first)->size(), 6);
    EXPECT_EQ(cache.shownPreviews(first)->value(ImageFilter::lighten), QByteArray("a-lighten"));

    show(1, second);
    answers.answer(1, sixPictures("b-"));
    show(0, first);
    // Differs from the first page in the filter alone, so it has the same key and is served from
    // the stored entry.
    const DocumentPage filtered =
        first.copyWith({.edits = first.edits().copyWith({.filter = ImageFilter::blackWhite})});
    show(0, filtered);
    EXPECT_EQ(answers.count(), 2);
    EXPECT_EQ(cache.shownPreviews(filtered), cache.shownPreviews(first));

    // Brightness is part of the key: this asks for call 2, and the old pictures are not shown in
    // the meantime.
    const DocumentPage brighter = first.copyWith({.edits = first.edits().copyWith({.brightness = 20})});
    show(0, brighter);
    EXPECT_EQ(answers.count(), 3);
    EXPECT_EQ(cache.shownPreviews(brighter), std::nullopt);
    // Only real loads reach the loader: p1, p2 and the brighter p1. The hits in between leave no
    // index.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 0}));
}

TEST_F(FilterPreviewCacheTest, EveryPartOfTheKeyButTheFilterGivesANewLoad)
{
    const DocumentPage base = page("p1");
    show(0, base);
    answers.answer(0, sixPictures("a-"));
    // Each variant changes one part of the base page, the crop counting as one with its mode.
    // Their loads are never answered, so this also shows that a load waiting for one key does not
    // hold up another: 1 + 5 calls.
    const std::vector<DocumentPage> variants = {
        base.copyWith({.imagePath = QStringLiteral("/photos/other.jpg")}),
        base.copyWith({.edits = base.edits().rotate(90)}),
        base.copyWith({.edits = base.edits().copyWith({.contrast = -5})}),
        base.copyWith({.edits = base.edits().copyWith({.quality = 60})}),
        base.copyWith(
            {.edits = base.edits().copyWith({.quad = CropQuad(CropQuad::Points{QPointF(0.1, 0.1), QPointF(0.9, 0.1),
                                                                               QPointF(0.9, 0.9), QPointF(0.1, 0.9)}),
                                             .cropMode = CropMode::custom})}),
    };
    for (const DocumentPage &variant : variants)
        show(0, variant);
    EXPECT_EQ(answers.count(), 1 + int(variants.size()));
}

TEST_F(FilterPreviewCacheTest, AFailedKeyShowsIconsAndIsRetriedOnlyAfterAnotherRequest)
{
    const DocumentPage first = page("p1");
    show(0, first);
    answers.fail(0);
    ASSERT_TRUE(cache.shownPreviews(first).has_value());
    EXPECT_TRUE(cache.shownPreviews(first)->isEmpty());

    // Asking again for the key asked for last does nothing, even though it failed. Otherwise a
    // broken page would be loaded again at each repeated request.
    show(0, first);
    EXPECT_EQ(answers.count(), 1);

    // "Ajustes" then "Filtros".
    cache.forgetLastKey();
    show(0, first, false);
    cache.forgetLastKey();
    show(0, first);
    EXPECT_EQ(answers.count(), 2);
    EXPECT_EQ(cache.shownPreviews(first), std::nullopt);
    answers.answer(1, std::nullopt);
    EXPECT_TRUE(cache.shownPreviews(first)->isEmpty());

    // Showing another page also frees the failed key. Call 2 is p2 and stays unanswered; call 3 is
    // the retry of p1.
    show(1, page("p2"));
    show(0, first);
    EXPECT_EQ(answers.count(), 4);
    answers.answer(3, sixPictures("a-"));
    EXPECT_EQ(cache.shownPreviews(first)->size(), 6);
}

TEST_F(FilterPreviewCacheTest, AKeyStillLoadingIsNotAskedForTwice)
{
    show(0, page("p1"));
    show(1, page("p2"));
    // Unlike a failed key, one still loading is not asked for again after another page was shown.
    show(0, page("p1"));
    EXPECT_EQ(answers.count(), 2);
    EXPECT_TRUE(cache.isLoading(FilterPreviewCache::previewKey(page("p1"))));
}

TEST_F(FilterPreviewCacheTest, KeepsTheLast24StoredStatesOldestOutFirst)
{
    std::vector<DocumentPage> pages;
    // Entry 25 (p24) goes over the limit of 24 and pushes out p0, although p0 was asked for again
    // at i = 10: entries leave in the order they were stored, not by last use. p1 is then the
    // oldest one left.
    for (int i = 0; i < 25; ++i) {
        pages.push_back(page(QStringLiteral("p%1").arg(i)));
        show(i, pages.back());
        answers.answer(i, sixPictures("x"));
        if (i == 10) {
            // A hit does not keep the first entry any longer.
            show(0, pages.front());
        }
    }
    EXPECT_EQ(cache.size(), FilterPreviewCache::kCapacity);
    EXPECT_EQ(cache.shownPreviews(pages.front()), std::nullopt);
    EXPECT_TRUE(cache.shownPreviews(pages[1]).has_value());

    show(0, pages.front());
    EXPECT_EQ(answers.count(), 26);
}

TEST_F(FilterPreviewCacheTest, NothingLoadsWhileAdjustmentsAreShownOrOffThePages)
{
    show(0, page("p1"), false);
    cache.requestPreviews(true, 3, std::nullopt);
    EXPECT_EQ(answers.count(), 0);
}

TEST_F(FilterPreviewCacheTest, AThrownLoadCountsAsNoneAndALateAnswerAfterCloseChangesNothing)
{
    FilterPreviewCache throwing;
    throwing.setImageProvider(nullptr);
    // This lambda has no co_ keyword, so it is a plain function: the exception leaves the loader
    // call itself, before there is a task to await. The cache must take that as a failed key too.
    throwing.setLoader(
        [](int) -> QCoro::Task<std::optional<FilterPreviews>> { throw std::runtime_error("no worker"); });
    throwing.requestPreviews(true, 0, page("p1"));
    Answers::settle();
    EXPECT_TRUE(throwing.hasFailed(FilterPreviewCache::previewKey(page("p1"))));

    show(0, page("p1"));
    QSignalSpy changed(&cache, &FilterPreviewCache::changed);
    cache.close();
    answers.answer(0, sixPictures("late"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(cache.shownPreviews(page("p1")), std::nullopt);
    EXPECT_EQ(cache.size(), 0);
}

TEST(FilterPreviewCacheImages, ShownPicturesGoToTheProviderAndLeaveWithTheirEntry)
{
    PageImageProvider images;
    Answers answers;
    FilterPreviewCache cache;
    cache.setImageProvider(&images);
    cache.setLoader([&answers](int) { return answers.next(); });
    const DocumentPage first = page("p1");
    // Another picture of the same page, stored under its own kind, to show that dropping the
    // previews leaves it alone.
    images.setBytes(first.id(), QStringLiteral("image"), QByteArray("rendered"));

    cache.requestPreviews(true, 0, first);
    EXPECT_TRUE(cache.shownPreviewSources(first).isNull());
    answers.answer(0, sixPictures("a-"));
    const QVariantMap sources = cache.shownPreviewSources(first).toMap();
    EXPECT_EQ(sources.size(), 6);
    EXPECT_EQ(sources.value(QStringLiteral("noShadow")).toString(),
              images.source(first.id(), QStringLiteral("preview-noShadow")));
    EXPECT_GT(images.revision(first.id(), QStringLiteral("preview-noShadow")), 0);

    // Pushed out by 24 newer states: its pictures go, the page's other pictures stay.
    for (int i = 1; i <= FilterPreviewCache::kCapacity; ++i) {
        // Call 0 belonged to the first page, so the numbers of the pages and of the calls agree
        // from 1 on.
        cache.requestPreviews(true, i, page(QStringLiteral("q%1").arg(i)));
        answers.answer(i, sixPictures("q"));
    }
    EXPECT_EQ(images.revision(first.id(), QStringLiteral("preview-noShadow")), 0);
    EXPECT_GT(images.revision(first.id(), QStringLiteral("image")), 0);

    const DocumentPage last = page(QStringLiteral("q%1").arg(FilterPreviewCache::kCapacity));
    // The result is not needed: asking for the sources counts as showing the pictures, and the
    // provider must hold them before close() can be seen to remove them.
    cache.shownPreviewSources(last);
    EXPECT_GT(images.revision(last.id(), QStringLiteral("preview-original")), 0);
    cache.close();
    EXPECT_EQ(images.revision(last.id(), QStringLiteral("preview-original")), 0);
}

} // namespace
} // namespace paginor

#include "domain/services/page_command_history.h"

#include "domain/entities/document_page.h"
#include "domain/services/history_only_bytes.h"

#include <QList>

#include <gtest/gtest.h>

#include <vector>

namespace paginor {
namespace {

using History = PageCommandHistory<int>;

TEST(PageCommandHistory, KeepsTheLastTwentyRecords)
{
    History history;
    EXPECT_EQ(history.maxEntries(), 20);
    EXPECT_FALSE(history.canUndo());
    for (int state = 0; state <= 20; ++state) {
        history.record(state);
    }
    ASSERT_EQ(history.undoStack().size(), 20u);
    EXPECT_EQ(history.undoStack().front(), 1); // state 0 fell off

    int current = 21;
    for (int expected = 20; expected >= 1; --expected) {
        const std::optional<int> back = history.undo(current);
        ASSERT_EQ(back, expected);
        current = *back;
    }
    EXPECT_EQ(history.undo(current), std::nullopt);
    EXPECT_FALSE(history.canUndo());
    // Every undo that gave something left its state for redo; the refused one left nothing.
    EXPECT_EQ(history.redoStack().size(), 20u);
    EXPECT_EQ(history.redo(current), 2);
}

TEST(PageCommandHistory, UndoAndRedoMoveTheLeftStateAcross)
{
    History history;
    history.record(1);
    history.record(2);
    EXPECT_EQ(history.undo(3), 2);
    EXPECT_EQ(history.undo(2), 1);
    EXPECT_EQ(history.redoStack(), (std::vector<int>{3, 2})); // last is the next redo
    EXPECT_EQ(history.redo(1), 2);
    EXPECT_EQ(history.undoStack(), (std::vector<int>{1}));
    EXPECT_EQ(history.redoStack(), (std::vector<int>{3}));

    history.record(7); // a new change forgets the way forward
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redo(9), std::nullopt);
    EXPECT_EQ(history.undoStack(), (std::vector<int>{1, 7})); // a refused redo pushes nothing

    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undo(5), std::nullopt);
    EXPECT_FALSE(history.canRedo()); // a refused undo pushes nothing either
}

TEST(PageCommandHistory, RedoIsNotBoundByTheEntryLimit)
{
    History history;
    for (int state = 0; state < 20; ++state) {
        history.record(state);
    }
    history.undo(20);
    history.record(99);
    history.undo(100);
    EXPECT_EQ(history.redo(99), 100);
    EXPECT_EQ(history.redo(100), std::nullopt);
    EXPECT_EQ(history.undoStack().size(), 20u);
    history.record(100);
    EXPECT_EQ(history.undoStack().size(), 20u);
}

TEST(PageCommandHistory, TrimDropsOldestUndoFirstThenFurthestRedo)
{
    // Each snapshot "weighs" a third of the budget; at most three fit.
    const auto third = History::kBudgetBytes / 3;
    const auto byCount = [third](const std::vector<int> &all) { return std::int64_t(all.size()) * third; };

    History history;
    for (int state = 1; state <= 5; ++state) {
        history.record(state);
    }
    history.undo(6);
    history.undo(5); // undo: 1 2 3, redo: 6 5
    EXPECT_EQ(history.trimTo(byCount), 2);
    EXPECT_EQ(history.undoStack(), (std::vector<int>{3}));
    EXPECT_EQ(history.redoStack(), (std::vector<int>{6, 5}));

    std::vector<std::vector<int>> measured;
    const auto alwaysOver = [&measured](const std::vector<int> &all) {
        measured.push_back(all);
        return History::kBudgetBytes + 1;
    };
    EXPECT_EQ(history.trimTo(alwaysOver), 3);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    // Undo side then redo side, one list; the redo furthest ahead goes before the next one.
    const std::vector<std::vector<int>> expected{{3, 6, 5}, {6, 5}, {5}};
    EXPECT_EQ(measured, expected);

    history.record(1);
    EXPECT_EQ(history.trimTo([](const std::vector<int> &) { return std::int64_t(0); }), 0);
    EXPECT_EQ(history.trimTo([](const std::vector<int> &) { return History::kBudgetBytes; }), 0);
    EXPECT_TRUE(history.canUndo());
}

// --- memory held only by the history ---

QByteArray bytesOf(qsizetype size, char fill)
{
    return QByteArray(size, fill);
}

// A buffer of its own whose content does not matter (left unwritten, so it costs no time).
QByteArray bufferOf(qsizetype size)
{
    return QByteArray(size, Qt::Uninitialized);
}

DocumentPage page(const QString &id, std::optional<QByteArray> image, std::optional<QByteArray> thumbnail)
{
    return DocumentPage(id, QStringLiteral("/originals/") + id + QStringLiteral(".jpg"), 100, 100, PageSource::gallery,
                        1, 1, {.imageBytes = image, .thumbnailBytes = thumbnail});
}

using Pages = std::vector<DocumentPage>;

TEST(HistoryOnlyBytes, CountsEachBufferOnceByIdentity)
{
    const QByteArray liveImage = bytesOf(1000, 'a');
    const QByteArray liveThumb = bytesOf(100, 'b');
    const QByteArray oldImage = bytesOf(700, 'c');
    const QByteArray oldThumb = bytesOf(70, 'd');
    const QByteArray equalToLive(liveImage.constData(), liveImage.size()); // same content, own buffer

    const DocumentPage live = page(u"p1"_qs, liveImage, liveThumb);
    const DocumentPage edited = live.copyWith({.imageBytes = oldImage, .thumbnailBytes = oldThumb});
    const DocumentPage unrendered = page(u"p2"_qs, std::nullopt, std::nullopt);
    const DocumentPage copied = page(u"p3"_qs, equalToLive, std::nullopt);

    const Pages livePages{live, unrendered};
    struct Case
    {
        const char *name;
        std::vector<Pages> snapshots;
        std::int64_t bytes;
    };
    const Case cases[] = {
        {"no snapshots", {}, 0},
        {"buffers still live cost nothing", {{live, unrendered}, {live}}, 0},
        {"a re-rendered page's old buffers", {{edited, unrendered}}, 770},
        {"shared by two snapshots, counted once", {{edited}, {edited, live}, {edited}}, 770},
        {"equal content is not the same buffer", {{copied}}, 1000},
        {"both together", {{edited}, {copied, edited}}, 1770},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(historyOnlyBytes(c.snapshots, livePages), c.bytes) << c.name;
    }

    // Shared QLists of pages measure the same way.
    const QList<QList<DocumentPage>> listSnapshots{{edited}, {edited, copied}};
    EXPECT_EQ(historyOnlyBytes(listSnapshots, QList<DocumentPage>{live}), 1770);
    // With nothing live, every buffer counts.
    EXPECT_EQ(historyOnlyBytes(std::vector<Pages>{{live, edited}}, Pages{}), 1870);
}

TEST(HistoryOnlyBytes, TrimsTheSessionHistoryToEightyMebibytes)
{
    constexpr qsizetype kQuarter = PageCommandHistory<Pages>::kBudgetBytes / 4; // 20 MiB
    const DocumentPage live = page(u"p"_qs, bufferOf(kQuarter), std::nullopt);
    const Pages livePages{live};
    const auto measure = [&livePages](const std::vector<Pages> &all) { return historyOnlyBytes(all, livePages); };
    const auto rendered = [&live](qsizetype size) { return Pages{live.copyWith({.imageBytes = bufferOf(size)})}; };

    struct Case
    {
        const char *name;
        std::vector<qsizetype> sizes; // one own image buffer per recorded snapshot
        int dropped;
    };
    const Case cases[] = {
        {"exactly the budget stays", {kQuarter, kQuarter, kQuarter, kQuarter}, 0},
        {"one byte over drops the oldest", {1, kQuarter, kQuarter, kQuarter, kQuarter}, 1},
        {"over by more than one snapshot", {kQuarter, kQuarter, kQuarter, kQuarter, kQuarter, 1}, 2},
    };
    for (const Case &c : cases) {
        PageCommandHistory<Pages> history;
        for (const qsizetype size : c.sizes) {
            history.record(rendered(size));
        }
        EXPECT_EQ(history.trimTo(measure), c.dropped) << c.name;
        EXPECT_EQ(history.undoStack().size(), c.sizes.size() - c.dropped) << c.name;
        EXPECT_LE(measure(history.undoStack()), PageCommandHistory<Pages>::kBudgetBytes) << c.name;
    }

    // Twenty snapshots of one shared 50 MiB render count it once: nothing is dropped.
    PageCommandHistory<Pages> shared;
    const Pages big = rendered(50 * 1024 * 1024);
    for (int i = 0; i < 20; ++i) {
        shared.record(big);
    }
    EXPECT_EQ(shared.trimTo(measure), 0);
    // Snapshots that hold only the live buffer cost nothing, however many.
    shared.record(livePages);
    EXPECT_EQ(shared.trimTo(measure), 0);
}

} // namespace
} // namespace paginor

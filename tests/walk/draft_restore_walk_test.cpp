// A document left as a draft comes back after a restart: photos, a filter in the editor, the
// original held for comparison, then a brightness step, a camera photo of a book split as a
// spread (with no QML warning), the program closed with the editor open, opened again, and
// "Continuar" on the home screen. The restored document starts a fresh history: the grid's
// undo and redo show nothing to do and do nothing.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/sample_photos.h"
#include "walk/screen_driver.h"

#include "main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor::walk {
namespace {

// The filters of the stored draft's pages, in page order; empty while there is none.
QStringList draftFilters()
{
    QFile record(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                 + QStringLiteral("/drafts/current/session.json"));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QStringList filters;
    const QJsonArray pages =
        QJsonDocument::fromJson(record.readAll()).object().value(QStringLiteral("pages")).toArray();
    for (const QJsonValue &page : pages)
        filters << page.toObject().value(QStringLiteral("edits")).toObject().value(QStringLiteral("filter")).toString();
    return filters;
}

} // namespace

#define SHOWN(found, what)                                                                                      \
    [&] {                                                                                                       \
        QQuickItem *item = (found);                                                                             \
        if (!item)                                                                                              \
            ADD_FAILURE() << "not shown: " << (what) << "\nscreen: " << screen->describeScreen().toStdString(); \
        return item;                                                                                            \
    }()

TEST(DraftRestoreWalk, ARestoredDraftHasNothingToUndoOrRedo)
{
    const QStringList photos = writeSamplePhotos(QDir::home().filePath(QStringLiteral("Fotos")), 2);
    ASSERT_EQ(photos.size(), 2);
    // The page split below is a camera's photo of an open book: its size and kind show what
    // small synthetic pictures do not.
    ASSERT_TRUE(writeBookSpreadPhoto(photos.first()));
    const QString shots = qEnvironmentVariable("PAGINOR_WALK_SHOTS");

    auto program = std::make_unique<host::MainWindow>();
    ASSERT_TRUE(openProgram(*program));
    auto screen =
        std::make_unique<ScreenDriver>(programWindow(), shots.isEmpty() ? shots : shots + QStringLiteral("/first-run"));

    {
        const QString failure = skipIntroduction(*screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    {
        const QString failure = openNewTreasuryDocument(*screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    {
        const QString failure = importPhotosToCropReview(*screen, photos);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    {
        const QString failure = applyCropReviewToGrid(*screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    // One page's filter in the editor: the grid can undo it.
    QQuickItem *thumbnail = SHOWN(screen->named(QStringLiteral("pageThumbnail")), "miniatura");
    ASSERT_TRUE(thumbnail);
    screen->click(thumbnail);
    QQuickItem *lighten = SHOWN(screen->waitForNamed(QStringLiteral("filter-lighten"), 20000), "Clarear");
    ASSERT_TRUE(lighten);
    screen->click(lighten);
    QQuickItem *done = SHOWN(screen->waitForNamed(QStringLiteral("editDone")), "Concluir edição");
    ASSERT_TRUE(done);
    ASSERT_TRUE(screen->waitUntil([&] { return done->isEnabled(); }, 60000));

    // The original held for comparison, then a brightness step: the comparison's picture is
    // let go, and the page shows the step.
    QQuickItem *holdArea = SHOWN(screen->named(QStringLiteral("compareHoldArea")), "a página");
    ASSERT_TRUE(holdArea);
    const QPoint middle = holdArea->mapToScene({holdArea->width() / 2, holdArea->height() / 2}).toPoint();
    const auto originalShown = [&] {
        QQuickItem *original = screen->named(QStringLiteral("compare-original"));
        return original && original->property("status").toInt() == 1 /* Image.Ready */;
    };
    // Held again when a press did not come to a hold (the page still settling under it).
    bool held = false;
    for (int attempt = 0; attempt < 3 && !held; ++attempt) {
        screen->waitUntilSettled(holdArea);
        QTest::mousePress(screen->window(), Qt::LeftButton, Qt::NoModifier, middle);
        held = screen->waitUntil(originalShown, 10000);
        if (!held)
            QTest::mouseRelease(screen->window(), Qt::LeftButton, Qt::NoModifier, middle);
    }
    ASSERT_TRUE(held) << screen->failure(QStringLiteral("the original, held")).toStdString();
    screen->shot(QStringLiteral("compare-held"));
    QTest::mouseRelease(screen->window(), Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_TRUE(screen->waitUntil([&] { return !screen->named(QStringLiteral("compareCaption")); }))
        << screen->failure(QStringLiteral("the page again, let go")).toStdString();
    QQuickItem *adjustments = SHOWN(screen->named(QStringLiteral("tileAdjustments")), "Ajustes");
    ASSERT_TRUE(adjustments);
    screen->click(adjustments);
    QQuickItem *brightness = SHOWN(screen->waitForNamed(QStringLiteral("brightness")), "Brilho");
    ASSERT_TRUE(brightness);
    // Pressed where its handle stands (the middle, 0), it takes the arrow keys.
    screen->click(brightness);
    screen->pressKey(Qt::Key_Right);
    EXPECT_TRUE(screen->waitUntil([&] { return brightness->property("value").toDouble() > 0; }))
        << screen->failure(QStringLiteral("Brilho above 0")).toStdString();
    ASSERT_TRUE(screen->waitUntil([&] { return done->isEnabled(); }, 60000));
    screen->shot(QStringLiteral("brightness-step"));

    // The first page cut in two at its fold, the page after it standing by: the editor shows
    // three pages.
    QQuickItem *previous = SHOWN(screen->named(QStringLiteral("editPrevious")), "Página anterior");
    ASSERT_TRUE(previous);
    screen->click(previous);
    ASSERT_TRUE(screen->waitUntil([&] {
        QQuickItem *title = screen->named(QStringLiteral("editTitle"));
        return title && title->property("text").toString() == QStringLiteral("1 de 2");
    })) << screen->failure(QStringLiteral("the first page")).toStdString();
    QQuickItem *bookSplit = SHOWN(screen->named(QStringLiteral("tileBookSplit")), "Dividir em 2");
    ASSERT_TRUE(bookSplit);
    screen->click(bookSplit);
    QQuickItem *split = SHOWN(screen->waitForNamed(QStringLiteral("bookSplitSplit"), 20000), "Dividir");
    ASSERT_TRUE(split);
    ASSERT_TRUE(screen->waitUntil([&] { return split->isEnabled(); }, 30000))
        << screen->failure(QStringLiteral("Dividir, enabled")).toStdString();
    screen->shot(QStringLiteral("book-split"));
    screen->click(split);
    ASSERT_TRUE(screen->waitUntil(
        [&] { return !screen->named(QStringLiteral("bookSplitPage")) && screen->named(QStringLiteral("editDone")); },
        60000))
        << screen->failure(QStringLiteral("the editor after the split")).toStdString();
    done = screen->named(QStringLiteral("editDone"));
    ASSERT_TRUE(screen->waitUntil([&] { return done->isEnabled(); }, 60000));
    screen->shot(QStringLiteral("book-split-done"));
    screen->click(done);
    QQuickItem *undo = SHOWN(screen->waitForNamed(QStringLiteral("undoButton"), 20000), "Desfazer");
    ASSERT_TRUE(undo);
    EXPECT_TRUE(screen->waitUntil([&] { return undo->isEnabled(); }, 30000)) << "the filter cannot be undone";
    screen->shot(QStringLiteral("grid-with-filter"));

    // The autosave writes the draft half a second after the last change; the editor is opened
    // again, and the program closed on it without a word, then opened again.
    ASSERT_TRUE(screen->waitUntil(
        [] { return draftFilters().size() == 3 && draftFilters().contains(QStringLiteral("lighten")); }, 20000))
        << draftFilters().join(u',').toStdString();
    thumbnail = SHOWN(screen->named(QStringLiteral("pageThumbnail")), "miniatura");
    ASSERT_TRUE(thumbnail);
    screen->click(thumbnail);
    ASSERT_TRUE(SHOWN(screen->waitForNamed(QStringLiteral("editDone"), 20000), "Concluir edição"));
    screen->shot(QStringLiteral("editor-at-close"));
    screen.reset();
    closeProgram(program);
    ASSERT_EQ(programWindow(), nullptr);

    program = std::make_unique<host::MainWindow>();
    ASSERT_TRUE(openProgram(*program));
    screen =
        std::make_unique<ScreenDriver>(programWindow(), shots.isEmpty() ? shots : shots + QStringLiteral("/restart"));

    QQuickItem *resume = SHOWN(screen->waitForNamed(QStringLiteral("continueDraftButton"), 20000), "Continuar");
    ASSERT_TRUE(resume);
    screen->shot(QStringLiteral("home-with-draft"));
    screen->click(resume);
    ASSERT_TRUE(SHOWN(screen->waitForNamed(QStringLiteral("documentPagesPage"), 20000), "Páginas do Documento"));
    ASSERT_TRUE(SHOWN(screen->waitForNamed(QStringLiteral("pageThumbnail"), 30000), "miniatura"));
    QQuickItem *generate = SHOWN(screen->waitForNamed(QStringLiteral("pdfAction"), 30000), "Gerar PDF");
    ASSERT_TRUE(generate);
    ASSERT_TRUE(screen->waitUntil([&] { return generate->isEnabled(); }, 60000));
    // Settled: nothing renders any more.
    QTest::qWait(1000);
    screen->shot(QStringLiteral("restored-grid"));

    undo = SHOWN(screen->named(QStringLiteral("undoButton")), "Desfazer");
    QQuickItem *redo = SHOWN(screen->named(QStringLiteral("redoButton")), "Refazer");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled()) << "undo offered on a freshly restored document";
    EXPECT_FALSE(redo->isEnabled()) << "redo offered on a freshly restored document";

    // A press does what the button shows: nothing.
    screen->click(undo);
    QTest::qWait(500);
    EXPECT_EQ(draftFilters().size(), 3);
    EXPECT_EQ(screen->named(QStringLiteral("pageThumbnail")) != nullptr, true);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    screen.reset();
    closeProgram(program);
}

} // namespace paginor::walk

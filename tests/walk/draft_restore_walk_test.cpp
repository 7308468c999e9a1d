// A document left as a draft comes back after a restart: photos, a filter in the editor, the
// program closed, opened again, and "Continuar" on the home screen. The restored document
// starts a fresh history: the grid's undo and redo show nothing to do and do nothing.
#include "walk/document_road.h"
#include "walk/sample_photos.h"
#include "walk/screen_driver.h"

#include "app_delegate.h"
#include "main_window.h"
#include "qt_texts.h"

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
    const QString shots = qEnvironmentVariable("PAGINOR_WALK_SHOTS");

    host::AppDelegate::install();
    host::QtTexts::installBrazilianPortuguese(*qApp);
    auto program = std::make_unique<host::MainWindow>();
    ASSERT_TRUE(program->open());
    ASSERT_TRUE(programWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(programWindow()));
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
    screen->click(done);
    QQuickItem *undo = SHOWN(screen->waitForNamed(QStringLiteral("undoButton"), 20000), "Desfazer");
    ASSERT_TRUE(undo);
    EXPECT_TRUE(screen->waitUntil([&] { return undo->isEnabled(); }, 30000)) << "the filter cannot be undone";
    screen->shot(QStringLiteral("grid-with-filter"));

    // The autosave writes the draft half a second after the last change; the program is then
    // closed without a word and opened again.
    ASSERT_TRUE(screen->waitUntil([] { return draftFilters().contains(QStringLiteral("lighten")); }, 20000))
        << draftFilters().join(u',').toStdString();
    screen.reset();
    program.reset();
    QTest::qWait(200);
    ASSERT_EQ(programWindow(), nullptr);

    program = std::make_unique<host::MainWindow>();
    ASSERT_TRUE(program->open());
    ASSERT_TRUE(programWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(programWindow()));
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
    EXPECT_EQ(draftFilters().size(), 2);
    EXPECT_EQ(screen->named(QStringLiteral("pageThumbnail")) != nullptr, true);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}

} // namespace paginor::walk

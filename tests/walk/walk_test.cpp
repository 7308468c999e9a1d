// The road a volunteer takes on a first run, in the real program and its own window: the
// introduction, the home screen, a new document's form, three photos imported through the
// desktop chooser, their crop review, one page's filter, the PDF and its viewer, and the filed
// file found again on the home screen by a word of its recognised text. Escape leaves the viewer
// and the search as their back arrows do. The window closes on the viewer, opened from the home
// screen's list.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/sample_photos.h"
#include "walk/screen_driver.h"

#include "main_window.h"
#include "support/pdf_tools.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace paginor::walk {
namespace {

void logStep(const char *step, qint64 ms)
{
    std::printf("walk step %-28s %6lld ms\n", step, static_cast<long long>(ms));
    std::fflush(stdout);
}

} // namespace

// The item must be shown within the wait; the failure tells what the screen showed instead.
#define SHOWN(found, what)                                                          \
    [&] {                                                                           \
        QQuickItem *item = (found);                                                 \
        if (!item)                                                                  \
            ADD_FAILURE() << screen.failure(QString::fromUtf8(what)).toStdString(); \
        return item;                                                                \
    }()

TEST(EndToEndWalk, FirstRunFilesASearchablePdf)
{
    const QStringList photos = writeSamplePhotos(QDir::home().filePath(QStringLiteral("Fotos")), 3);
    ASSERT_EQ(photos.size(), 3);

    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));

    // A first run: the splash, then the introduction, skipped to its last page.
    screen.step(QStringLiteral("introduction"));
    QQuickItem *skip = SHOWN(screen.waitForNamed(QStringLiteral("onboardingSkip"), 15000), "Pular");
    ASSERT_TRUE(skip);
    screen.shot(QStringLiteral("onboarding"));
    screen.click(skip);
    QQuickItem *start = SHOWN(screen.waitForNamed(QStringLiteral("onboardingStart")), "Começar a usar");
    ASSERT_TRUE(start);
    screen.shot(QStringLiteral("onboarding-setup"));
    logStep("start to introduction", screen.lap());
    screen.click(start);

    // Home, empty, then a new document's form and its capture screen.
    screen.step(QStringLiteral("form"));
    {
        const QString failure = openNewTreasuryDocument(screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    logStep("home to capture screen", screen.lap());

    // Three photos through the desktop chooser, then their crop review.
    screen.step(QStringLiteral("import"));
    {
        const QString failure = importPhotosToCropReview(screen, photos);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    logStep("three photos to crop review", screen.lap());

    // The grid: every thumbnail drawn, then one page's filter in the editor.
    screen.step(QStringLiteral("page grid"));
    {
        const QString failure = applyCropReviewToGrid(screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    QQuickItem *thumbnail = SHOWN(screen.named(QStringLiteral("pageThumbnail")), "miniatura");
    ASSERT_TRUE(thumbnail);
    logStep("crop review to last thumbnail", screen.lap());
    screen.step(QStringLiteral("editor filter"));
    screen.click(thumbnail);
    QQuickItem *lighten = SHOWN(screen.waitForNamed(QStringLiteral("filter-lighten"), 20000), "Clarear");
    ASSERT_TRUE(lighten);
    // The strip shows the page under each filter, not the filters' icons.
    EXPECT_TRUE(screen.waitUntil([&] { return screen.named(QStringLiteral("filterPicture")) != nullptr; }, 30000))
        << screen.failure(QStringLiteral("the filter previews")).toStdString();
    screen.click(lighten);
    QQuickItem *done = SHOWN(screen.waitForNamed(QStringLiteral("editDone")), "Concluir edição");
    ASSERT_TRUE(done);
    ASSERT_TRUE(screen.waitUntil([&] { return done->isEnabled(); }, 60000))
        << screen.failure(QStringLiteral("Concluir edição, enabled")).toStdString();
    screen.shot(QStringLiteral("editor-filter"));
    screen.click(done);
    logStep("editor filter", screen.lap());

    // The PDF, and the result screen.
    screen.step(QStringLiteral("generate"));
    QQuickItem *generate = SHOWN(screen.waitForNamed(QStringLiteral("generatePdfButton"), 30000), "Gerar PDF");
    ASSERT_TRUE(generate);
    ASSERT_TRUE(screen.waitUntil([&] { return generate->isEnabled(); }, 120000))
        << screen.failure(QStringLiteral("Gerar PDF, enabled")).toStdString();
    screen.lap();
    screen.click(generate);
    screen.shot(QStringLiteral("generating"));
    QQuickItem *finish = SHOWN(screen.waitForNamed(QStringLiteral("finishButton"), 180000), "Concluir");
    ASSERT_TRUE(finish);
    logStep("Gerar PDF to result screen", screen.lap());
    screen.shot(QStringLiteral("result"));

    // Filed under the department, year and month, with its side file.
    screen.step(QStringLiteral("filed file"));
    // The form offers this month first.
    const QStringList months{QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARCO"),
                             QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                             QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                             QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    const QString month = months.at(QDate::currentDate().month() - 1);
    const QDir folder(
        QDir::home().filePath(QStringLiteral("Paginor/TESOURARIA/%1/%2").arg(QDate::currentDate().year()).arg(month)));
    const QStringList pdfs = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << folder.path().toStdString() << "\n"
                              << screen.failure(QStringLiteral("the filed PDF")).toStdString();
    const QString pdf = folder.filePath(pdfs.first());
    EXPECT_EQ(test::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
    QFile side(pdf.chopped(4) + QStringLiteral(".meta.json"));
    ASSERT_TRUE(side.open(QIODevice::ReadOnly)) << side.fileName().toStdString();
    const QJsonObject meta = QJsonDocument::fromJson(side.readAll()).object();
    EXPECT_EQ(meta.value(QStringLiteral("v")).toInt(), 3);
    // One quality and one text per photo; the cover, when the setting adds one, comes first.
    EXPECT_EQ(meta.value(QStringLiteral("qualities")).toArray().size(), 3);
    EXPECT_EQ(meta.value(QStringLiteral("pagesText")).toArray().size(), 3);
    const size_t cover = meta.value(QStringLiteral("hasCover")).toBool() ? 1 : 0;
    EXPECT_EQ(test::pdfPageSizes(pdf).size(), 3 + cover);
    EXPECT_TRUE(test::pdfText(pdf).contains(searchWord()));

    // The filed PDF in the viewer from the result screen; Escape leaves it as its back arrow does.
    QQuickItem *fileCard = SHOWN(screen.named(QStringLiteral("fileCard0")), "o PDF gerado");
    ASSERT_TRUE(fileCard);
    screen.click(fileCard);
    ASSERT_TRUE(SHOWN(screen.waitForNamed(QStringLiteral("pdfViewerPage"), 20000), "o visualizador de PDF"));
    EXPECT_TRUE(screen.waitForNamed(QStringLiteral("viewerPageText"), 20000)) << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("viewer"));
    screen.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(screen.waitUntil([&] {
        return !screen.named(QStringLiteral("pdfViewerPage")) && screen.named(QStringLiteral("finishButton"));
    })) << screen.describeScreen().toStdString();
    logStep("viewer and back", screen.lap());

    // Home again: the new file listed, and found by a word of its text.
    screen.step(QStringLiteral("home search"));
    screen.click(finish);
    QQuickItem *searchToggle = SHOWN(screen.waitForNamed(QStringLiteral("searchToggle"), 20000), "Buscar");
    ASSERT_TRUE(searchToggle);
    const QString baseName = pdfs.first().chopped(4);
    EXPECT_TRUE(screen.waitForText(baseName, 10000)) << screen.failure(baseName).toStdString();
    screen.shot(QStringLiteral("home-with-file"));
    screen.click(searchToggle);
    QQuickItem *field = SHOWN(screen.waitForNamed(QStringLiteral("searchField")), "campo de busca");
    ASSERT_TRUE(field);
    screen.click(field);
    screen.typeText(searchWord());
    EXPECT_TRUE(screen.waitUntil([&] { return screen.containing(searchWord(), field) != nullptr; }, 20000))
        << screen.failure(QStringLiteral("a hit of the search")).toStdString();
    screen.shot(QStringLiteral("search"));
    logStep("search", screen.lap());

    // Escape leaves the search for the browser, where the file is listed again.
    screen.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(screen.waitUntil([&] {
        return !screen.named(QStringLiteral("searchField")) && screen.named(QStringLiteral("homeTree"));
    })) << screen.describeScreen().toStdString();
    QQuickItem *row = screen.waitForText(baseName);
    EXPECT_TRUE(row) << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("search-left"));

    // The file opened from the list, in the viewer, when the window closes.
    ASSERT_TRUE(row);
    screen.click(row);
    ASSERT_TRUE(SHOWN(screen.waitForNamed(QStringLiteral("pdfViewerPage"), 20000), "o visualizador de PDF"));
    EXPECT_TRUE(screen.waitForNamed(QStringLiteral("viewerPageText"), 20000)) << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("viewer-at-close"));
    closeProgram(program);
}

} // namespace paginor::walk

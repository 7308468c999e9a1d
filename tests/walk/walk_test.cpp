// The road a volunteer takes on a first run, in the real program and its own window: the
// introduction, the home screen, a new document's form, three photos imported through the
// desktop chooser, their crop review, one page's filter, the PDF, and the filed file found
// again on the home screen by a word of its recognised text.
#include "walk/sample_photos.h"
#include "walk/screen_driver.h"

#include "app_delegate.h"
#include "main_window.h"
#include "qt_texts.h"
#include "support/pdf_tools.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace paginor::walk {
namespace {

QQuickWindow *programWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    }
    return nullptr;
}

QFileDialog *shownFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Picks `paths` (one folder) in the desktop chooser as a user would: the folder, then the
// quoted names typed into its name field, then Enter.
void chooseInFileDialog(const QStringList &paths)
{
    QFileDialog *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = shownFileDialog()) != nullptr; }, 10000))
        << "the file chooser did not open";
    dialog->setDirectory(QFileInfo(paths.first()).absolutePath());
    auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameField, nullptr);
    QStringList quoted;
    for (const QString &path : paths)
        quoted << u'"' + QFileInfo(path).fileName() + u'"';
    nameField->setFocus();
    QTest::keyClicks(nameField, quoted.join(u' '));
    QTest::keyClick(nameField, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownFileDialog() == nullptr; }, 5000));
}

void logStep(const char *step, qint64 ms)
{
    std::printf("walk step %-28s %6lld ms\n", step, static_cast<long long>(ms));
    std::fflush(stdout);
}

} // namespace

// The item must be shown within the wait; the failure tells what the screen showed instead.
#define SHOWN(found, what)                                                                         \
    [&] {                                                                                          \
        QQuickItem *item = (found);                                                                \
        if (!item)                                                                                 \
            ADD_FAILURE() << "not shown: " << (what) << "\nscreen: " << screen.describeScreen().toStdString(); \
        return item;                                                                               \
    }()

TEST(EndToEndWalk, FirstRunFilesASearchablePdf)
{
    const QStringList photos = writeSamplePhotos(QDir::home().filePath(QStringLiteral("Fotos")), 3);
    ASSERT_EQ(photos.size(), 3);

    host::AppDelegate::install();
    host::QtTexts::installBrazilianPortuguese(*qApp);
    host::MainWindow program;
    ASSERT_TRUE(program.open());
    QQuickWindow *window = programWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));

    // A first run: the splash, then the introduction, skipped to its last page.
    QQuickItem *skip = SHOWN(screen.waitForNamed(QStringLiteral("onboardingSkip"), 15000), "Pular");
    ASSERT_TRUE(skip);
    screen.shot(QStringLiteral("onboarding"));
    screen.click(skip);
    QQuickItem *start = SHOWN(screen.waitForNamed(QStringLiteral("onboardingStart")), "Começar a usar");
    ASSERT_TRUE(start);
    screen.shot(QStringLiteral("onboarding-setup"));
    logStep("start to introduction", screen.lap());
    screen.click(start);

    // Home, empty, then a new document's form.
    QQuickItem *scan = SHOWN(screen.waitForNamed(QStringLiteral("scanFab")), "Escanear");
    ASSERT_TRUE(scan);
    screen.shot(QStringLiteral("home-empty"));

    {
        // The home screen comes in with a transition and then loads: press again until the
        // form opens.
        QQuickItem *house = nullptr;
        for (int attempt = 0; attempt < 5 && !house; ++attempt) {
            // Found again each time: the first home can give way to the one the
            // introduction leaves as the only screen.
            if (QQuickItem *fab = screen.waitForNamed(QStringLiteral("scanFab")))
                screen.click(fab);
            house = screen.waitForNamed(QStringLiteral("formHouseNumber"), 2000);
        }
        house = SHOWN(house, "Número da Casa de Oração");
        ASSERT_TRUE(house);
        screen.click(house);
        screen.typeText(QStringLiteral("123456"));
        QQuickItem *department = SHOWN(screen.waitForNamed(QStringLiteral("departmentField")), "Departamento");
        ASSERT_TRUE(department);
        screen.click(department);
        // The list opens with an animation: pick once it stands still.
        QTest::qWait(700);
        QQuickItem *treasury = SHOWN(screen.waitForText(QStringLiteral("Tesouraria")), "Tesouraria");
        ASSERT_TRUE(treasury);
        screen.shot(QStringLiteral("department-list"));
        screen.click(treasury);
        screen.shot(QStringLiteral("department-chosen"));
        QQuickItem *document = SHOWN(screen.waitForNamed(QStringLiteral("documentBox")), "Tipo de documento");
        ASSERT_TRUE(document);
        screen.click(document);
        QQuickItem *balance = SHOWN(screen.waitForNamed(QStringLiteral("document_Balancete")), "Balancete");
        ASSERT_TRUE(balance);
        screen.click(balance);
        QQuickItem *include = SHOWN(screen.waitForNamed(QStringLiteral("documentInclude")), "Incluir");
        ASSERT_TRUE(include);
        screen.click(include);
        ASSERT_TRUE(screen.waitUntil([&] { return screen.named(QStringLiteral("documentSheet")) == nullptr; }));
        screen.shot(QStringLiteral("form-filled"));
        QQuickItem *submit = SHOWN(screen.waitForNamed(QStringLiteral("formSubmit")), "Iniciar Scanner");
        ASSERT_TRUE(submit);
        screen.click(submit);
    }
    logStep("home to capture screen", screen.lap());

    // Three photos through the desktop chooser, then their crop review.
    QQuickItem *importImages = SHOWN(screen.waitForNamed(QStringLiteral("scanButton")), "Importar imagens");
    ASSERT_TRUE(importImages);
    screen.shot(QStringLiteral("capture"));
    screen.click(importImages);
    chooseInFileDialog(photos);
    QQuickItem *applyAll = SHOWN(screen.waitForNamed(QStringLiteral("cropApplyAll"), 60000), "Aplicar a todas");
    ASSERT_TRUE(applyAll);
    ASSERT_TRUE(screen.waitUntil([&] { return applyAll->isEnabled(); }, 60000));
    screen.shot(QStringLiteral("crop-review"));
    logStep("three photos to crop review", screen.lap());
    screen.click(applyAll);

    // The grid: every thumbnail drawn, then one page's filter in the editor.
    ASSERT_TRUE(screen.waitUntil(
        [&] { return screen.named(QStringLiteral("documentPagesPage")) && !screen.named(QStringLiteral("cropApplyAll")); },
        60000))
        << screen.describeScreen().toStdString();
    QQuickItem *thumbnail = SHOWN(screen.waitForNamed(QStringLiteral("pageThumbnail"), 60000), "miniatura");
    ASSERT_TRUE(thumbnail);
    QQuickItem *generate = SHOWN(screen.waitForNamed(QStringLiteral("pdfAction"), 120000), "Gerar PDF");
    ASSERT_TRUE(generate);
    ASSERT_TRUE(screen.waitUntil([&] { return generate->isEnabled(); }, 120000));
    screen.shot(QStringLiteral("pages"));
    logStep("crop review to last thumbnail", screen.lap());
    screen.click(thumbnail);
    QQuickItem *lighten = SHOWN(screen.waitForNamed(QStringLiteral("filter-lighten"), 20000), "Clarear");
    ASSERT_TRUE(lighten);
    // The strip shows the page under each filter, not the filters' icons.
    EXPECT_TRUE(screen.waitUntil([&] { return screen.named(QStringLiteral("filterPicture")) != nullptr; }, 30000))
        << screen.describeScreen().toStdString();
    screen.click(lighten);
    QQuickItem *done = SHOWN(screen.waitForNamed(QStringLiteral("editDone")), "Concluir edição");
    ASSERT_TRUE(done);
    ASSERT_TRUE(screen.waitUntil([&] { return done->isEnabled(); }, 60000));
    screen.shot(QStringLiteral("editor-filter"));
    screen.click(done);
    logStep("editor filter", screen.lap());

    // The PDF, and the result screen.
    generate = SHOWN(screen.waitForNamed(QStringLiteral("generatePdfButton"), 30000), "Gerar PDF");
    ASSERT_TRUE(generate);
    ASSERT_TRUE(screen.waitUntil([&] { return generate->isEnabled(); }, 120000));
    screen.lap();
    screen.click(generate);
    screen.shot(QStringLiteral("generating"));
    QQuickItem *finish = SHOWN(screen.waitForNamed(QStringLiteral("finishButton"), 180000), "Concluir");
    ASSERT_TRUE(finish);
    logStep("Gerar PDF to result screen", screen.lap());
    screen.shot(QStringLiteral("result"));

    // Filed under the department, year and month, with its side file.
    // The form offers this month first.
    const QStringList months{QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARCO"),
                             QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                             QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                             QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    const QString month = months.at(QDate::currentDate().month() - 1);
    const QDir folder(QDir::home().filePath(QStringLiteral("Paginor/TESOURARIA/%1/%2")
                                                .arg(QDate::currentDate().year())
                                                .arg(month)));
    const QStringList pdfs = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << folder.path().toStdString();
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

    // Home again: the new file listed, and found by a word of its text.
    screen.click(finish);
    QQuickItem *searchToggle = SHOWN(screen.waitForNamed(QStringLiteral("searchToggle"), 20000), "Buscar");
    ASSERT_TRUE(searchToggle);
    const QString baseName = pdfs.first().chopped(4);
    EXPECT_TRUE(screen.waitForText(baseName, 10000)) << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("home-with-file"));
    screen.click(searchToggle);
    QQuickItem *field = SHOWN(screen.waitForNamed(QStringLiteral("searchField")), "campo de busca");
    ASSERT_TRUE(field);
    screen.click(field);
    screen.typeText(searchWord());
    EXPECT_TRUE(screen.waitUntil([&] { return screen.containing(searchWord(), field) != nullptr; }, 20000))
        << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("search"));
    logStep("search", screen.lap());
}

} // namespace paginor::walk

// The keyboard in the real program, on a 1366x768 laptop screen: the window opens inside the
// screen; Tab reaches the settings' links and the result screen's file card, and the lists
// follow it; the long texts scroll with End and Page Down; Return presses the form's
// "Iniciar Scanner", the "Arquivo já existe" dialog's "Substituir" and the split dialog's
// "Dividir"; in a small window the last page's options stand clear of the add button.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/sample_photos.h"
#include "walk/screen_driver.h"

#include "infrastructure/services/preferences_service.h"
#include "main_window.h"
#include "presentation/widgets/common/flickable_range.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace paginor::walk {
namespace {

QQuickItem *focused(const ScreenDriver &screen)
{
    return screen.window()->activeFocusItem();
}

// The item, or the nearest item around it, named `objectName`.
bool within(QQuickItem *item, const QString &objectName)
{
    for (; item; item = item->parentItem()) {
        if (item->objectName() == objectName)
            return true;
    }
    return false;
}

// Whether the item stands inside the window and inside every list or flickable around it.
bool inView(QQuickItem *item)
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF window(0, 0, item->window()->width(), item->window()->height());
    if (!window.contains(box.adjusted(1, 1, -1, -1)))
        return false;
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent->inherits("QQuickFlickable")
            && !parent->mapRectToScene(QRectF(0, 0, parent->width(), parent->height()))
                    .contains(box.adjusted(1, 1, -1, -1)))
            return false;
    }
    return true;
}

// Presses Tab until the focus reaches the item named `objectName` (or an item inside it);
// every control passed on the way must be shown. That item, else null.
QQuickItem *tabTo(ScreenDriver &screen, const QString &objectName, QStringList &outOfView, int most = 40)
{
    for (int press = 0; press < most; ++press) {
        screen.pressKey(Qt::Key_Tab);
        QTest::qWait(30);
        QQuickItem *item = focused(screen);
        if (!item)
            continue;
        if (!inView(item))
            outOfView << (item->objectName().isEmpty() ? QString::fromUtf8(item->metaObject()->className())
                                                       : item->objectName());
        if (within(item, objectName))
            return item;
    }
    return nullptr;
}

// Where a flickable stands and where its end is.
struct Scroll
{
    double at = 0;
    double end = 0;
};
Scroll scrollOf(QQuickItem *flickable)
{
    return {flickable->property("contentY").toDouble(), verticalRange(*flickable).highest};
}

// The row menu button of the file row that shows `name`.
QQuickItem *rowMenuOf(const ScreenDriver &screen, const QString &name)
{
    QQuickItem *tile = screen.containing(name);
    while (tile && tile->objectName() != QStringLiteral("fileTile"))
        tile = tile->parentItem();
    if (!tile)
        return nullptr;
    const QList<QQuickItem *> inside = tile->findChildren<QQuickItem *>();
    const auto menu = std::find_if(inside.begin(), inside.end(), [](QQuickItem *item) {
        return item->property("entries").isValid() && item->isVisible();
    });
    return menu == inside.end() ? nullptr : *menu;
}

// The item, or null with a failure that says what the screen showed instead.
QQuickItem *shown(const ScreenDriver &screen, QQuickItem *item, const char *what)
{
    if (!item)
        ADD_FAILURE() << screen.failure(QString::fromUtf8(what)).toStdString();
    return item;
}

// The program of a volunteer who has seen the introduction, started in `program`: its window,
// else null.
QQuickWindow *openAfterIntroduction(std::unique_ptr<host::MainWindow> &program)
{
    {
        PreferencesService preferences;
        preferences.write(preference::onboardingComplete, true);
    }
    program = std::make_unique<host::MainWindow>();
    return openProgram(*program);
}

// Clicks the item once it is shown; false when it is not.
bool clickShown(ScreenDriver &screen, QQuickItem *item, const char *what)
{
    if (!shown(screen, item, what))
        return false;
    screen.click(item);
    return true;
}

} // namespace

TEST(KeyboardWalk, TabReachesTheSettingsAndTheTextsScroll)
{
    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));

    // The window, its title bar included, inside the screen's free area.
    screen.step(QStringLiteral("first size"));
    const QRect available = window->screen()->availableGeometry();
    // The window manager says how wide its frame is once the window is shown.
    waitFor([&] { return window->frameMargins().top() > 0; }, 3000);
    const QRect frame = window->frameGeometry();
    std::printf("screen %dx%d, window frame %d,%d %dx%d\n", available.width(), available.height(), frame.x(), frame.y(),
                frame.width(), frame.height());
    EXPECT_TRUE(available.contains(frame))
        << "frame bottom " << frame.bottom() << ", screen bottom " << available.bottom();
    {
        const QString failure = skipIntroduction(screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    ASSERT_TRUE(shown(screen, screen.waitForNamed(QStringLiteral("homeTree"), 15000), "a tela inicial"));
    QTest::qWait(800);
    screen.shot(QStringLiteral("home-1366x768"));

    // The home menu from the keyboard: an entry the arrows pass looks again like one never
    // highlighted (a style's fill turned back to transparent stayed painted black).
    screen.step(QStringLiteral("home menu by keys"));
    {
        QStringList outOfView;
        ASSERT_TRUE(tabTo(screen, QStringLiteral("homeMenuButton"), outOfView));
        screen.pressKey(Qt::Key_Space);
        QQuickItem *passed = screen.waitForNamed(QStringLiteral("menu_videos"));
        QQuickItem *never = screen.named(QStringLiteral("menu_tips"));
        ASSERT_TRUE(passed && never) << screen.describeScreen().toStdString();
        // The arrows count from the first entry, which has the focus once the menu is open.
        ASSERT_TRUE(screen.waitUntil([&] {
            QQuickItem *first = screen.named(QStringLiteral("menu_settings"));
            return first && first->hasActiveFocus();
        })) << "the first entry never took the focus";
        screen.pressKey(Qt::Key_Down);
        screen.pressKey(Qt::Key_Down);
        QTest::qWait(400);
        const QImage shown = window->grabWindow();
        const auto colourAt = [&](QQuickItem *entry) {
            const QPointF inside = entry->mapToScene(QPointF(8, entry->height() / 2)) * window->devicePixelRatio();
            return shown.pixelColor(inside.toPoint()).name().toStdString();
        };
        EXPECT_EQ(colourAt(passed), colourAt(never));
        screen.pressKey(Qt::Key_Escape);
    }

    // The settings in a small window: Tab walks down the general tab, each row shown as it
    // gets the focus.
    screen.step(QStringLiteral("settings"));
    window->resize(800, 600);
    ASSERT_TRUE(screen.waitUntil([&] { return window->height() == 600; })) << window->height();
    ASSERT_TRUE(clickShown(screen, screen.waitForNamed(QStringLiteral("homeMenuButton")), "menu"));
    ASSERT_TRUE(clickShown(screen, screen.waitForNamed(QStringLiteral("menu_settings")), "Configurações"));
    ASSERT_TRUE(shown(screen, screen.waitForNamed(QStringLiteral("generalTab")), "a aba Geral"));
    QStringList outOfView;
    QQuickItem *piedade =
        shown(screen, tabTo(screen, QStringLiteral("piedadeSwitch"), outOfView), "Habilitar modo Piedade");
    ASSERT_TRUE(piedade);
    screen.shot(QStringLiteral("settings-piedade-focused"));

    // Return on the switch opens the terms; End reaches their end, which enables "Li e aceito".
    screen.step(QStringLiteral("piedade terms"));
    screen.pressKey(Qt::Key_Return);
    QQuickItem *accept = shown(screen, screen.waitForNamed(QStringLiteral("piedadeTermsAccept")), "Li e aceito");
    ASSERT_TRUE(accept);
    EXPECT_FALSE(accept->isEnabled());
    QQuickItem *terms = shown(screen, screen.named(QStringLiteral("piedadeTermsText")), "o texto do termo");
    ASSERT_TRUE(terms);
    screen.pressKey(Qt::Key_PageDown);
    EXPECT_GT(scrollOf(terms).at, 0);
    screen.pressKey(Qt::Key_End);
    EXPECT_TRUE(screen.waitUntil([&] { return accept->isEnabled(); }, 3000))
        << "at " << scrollOf(terms).at << " of " << scrollOf(terms).end;
    screen.shot(QStringLiteral("piedade-terms-end"));
    ASSERT_TRUE(tabTo(screen, QStringLiteral("piedadeTermsAccept"), outOfView, 10))
        << screen.failure(QStringLiteral("Li e aceito, focused")).toStdString();
    screen.pressKey(Qt::Key_Return);

    // Back in the settings with the mode on: "Ver termo" is a Tab stop, shown when reached.
    screen.step(QStringLiteral("ver termo"));
    ASSERT_TRUE(screen.waitUntil([&] { return !screen.named(QStringLiteral("piedadeTermsPage")); }))
        << screen.describeScreen().toStdString();
    QQuickItem *viewTerms = shown(screen, tabTo(screen, QStringLiteral("viewTerms"), outOfView), "Ver termo, focused");
    ASSERT_TRUE(viewTerms);
    screen.shot(QStringLiteral("settings-view-terms-focused"));
    screen.pressKey(Qt::Key_Return);
    ASSERT_TRUE(shown(screen, screen.waitForNamed(QStringLiteral("piedadeTermsClose")), "Fechar"));
    terms = shown(screen, screen.named(QStringLiteral("piedadeTermsText")), "o texto do termo");
    ASSERT_TRUE(terms);
    screen.pressKey(Qt::Key_Down);
    screen.pressKey(Qt::Key_PageDown);
    EXPECT_GT(scrollOf(terms).at, 0);
    screen.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(screen.waitUntil([&] { return !screen.named(QStringLiteral("piedadeTermsPage")); }))
        << screen.describeScreen().toStdString();

    // The "Sobre" tab: "Termos de Uso" and "Política de Privacidade" are Tab stops, and their
    // texts scroll to the end with End.
    screen.step(QStringLiteral("about tab"));
    ASSERT_TRUE(clickShown(screen, screen.named(QStringLiteral("tab_Sobre")), "Sobre"));
    for (const QString &link : {QStringLiteral("openTerms"), QStringLiteral("openPrivacy")}) {
        const QString page =
            link == QLatin1String("openTerms") ? QStringLiteral("termsScroll") : QStringLiteral("privacyScroll");
        ASSERT_TRUE(shown(screen, tabTo(screen, link, outOfView), qPrintable(link)));
        screen.pressKey(Qt::Key_Return);
        QQuickItem *text = shown(screen, screen.waitForNamed(page), qPrintable(page));
        ASSERT_TRUE(text);
        ASSERT_TRUE(screen.waitUntil([&] { return scrollOf(text).end > 0; })) << page.toStdString();
        screen.pressKey(Qt::Key_End);
        EXPECT_NEAR(scrollOf(text).at, scrollOf(text).end, 1) << page.toStdString();
        screen.shot(page + QStringLiteral("-end"));
        screen.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(screen.waitUntil([&] { return !screen.named(page); })) << screen.describeScreen().toStdString();
    }
    EXPECT_TRUE(outOfView.isEmpty()) << "focused out of view: " << outOfView.join(u' ').toStdString();

    // Home again.
    screen.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(screen.waitForNamed(QStringLiteral("homeTree"))) << screen.describeScreen().toStdString();

    // The window closed there, as its title bar's button does: what the teardown prints counts.
    closeProgram(program);
}

TEST(KeyboardWalk, ReturnPressesTheFormsAndTheDialogsButton)
{
    const QStringList photos = writeSamplePhotos(QDir::home().filePath(QStringLiteral("Fotos")), 2);
    ASSERT_EQ(photos.size(), 2);
    {
        // The introduction seen; no text recognition, so that the PDFs are written at once.
        PreferencesService preferences;
        preferences.write(preference::onboardingComplete, true);
        preferences.write(preference::searchablePdf, false);
    }

    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));

    // The form, filled with the mouse; Return in its last field is "Iniciar Scanner".
    screen.step(QStringLiteral("form"));
    QQuickItem *house = nullptr;
    for (int attempt = 0; attempt < 5 && !house; ++attempt) {
        if (QQuickItem *fab = screen.waitForNamed(QStringLiteral("scanFab"), 15000))
            screen.click(fab);
        house = screen.waitForNamed(QStringLiteral("formHouseNumber"), 2000);
    }
    ASSERT_TRUE(shown(screen, house, "Número da Casa de Oração"));
    screen.click(house);
    screen.typeText(QStringLiteral("123456"));
    ASSERT_TRUE(clickShown(screen, screen.waitForNamed(QStringLiteral("departmentField")), "Departamento"));
    ASSERT_TRUE(clickShown(screen, screen.waitForText(QStringLiteral("Administração")), "Administração"));
    // The form's keys wait for the sheet to have gone, as the user sees it go.
    ASSERT_TRUE(screen.waitUntil([&] { return screen.named(QStringLiteral("presentedSheet")) == nullptr; }))
        << screen.failure(QStringLiteral("the form without the department sheet")).toStdString();
    QQuickItem *fileName = shown(screen, screen.waitForNamed(QStringLiteral("formFileName")), "Nome do arquivo");
    ASSERT_TRUE(fileName);
    screen.click(fileName->findChild<QQuickItem *>(QStringLiteral("fieldInput")));
    screen.typeText(QStringLiteral("ATA"));
    screen.shot(QStringLiteral("form-filled"));
    screen.pressKey(Qt::Key_Return);
    ASSERT_TRUE(
        shown(screen, screen.waitForNamed(QStringLiteral("scanButton")), "a captura, após Return no formulário"));

    // Two photos to the grid, and their PDF.
    screen.step(QStringLiteral("generate"));
    {
        QString failure = importPhotosToCropReview(screen, photos);
        if (failure.isEmpty())
            failure = applyCropReviewToGrid(screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    const auto generate = [&] {
        QQuickItem *button = screen.waitForNamed(QStringLiteral("generatePdfButton"), 30000);
        if (!button || !screen.waitUntil([&] { return button->isEnabled(); }, 120000))
            return false;
        screen.click(button);
        return true;
    };
    ASSERT_TRUE(generate()) << screen.failure(QStringLiteral("Gerar PDF")).toStdString();
    ASSERT_TRUE(shown(screen, screen.waitForNamed(QStringLiteral("finishButton"), 120000), "o resultado"));

    // The result screen: Tab reaches the file card, and Return opens it in the viewer.
    screen.step(QStringLiteral("file card"));
    QStringList outOfView;
    ASSERT_TRUE(
        shown(screen, tabTo(screen, QStringLiteral("fileCard0"), outOfView, 10), "o cartão do arquivo, focused"));
    screen.shot(QStringLiteral("result-card-focused"));
    screen.pressKey(Qt::Key_Return);
    ASSERT_TRUE(shown(screen, screen.waitForNamed(QStringLiteral("pdfViewerPage"), 20000), "o visualizador de PDF"));
    screen.pressKey(Qt::Key_Escape);
    QQuickItem *continueEditing =
        shown(screen, screen.waitForNamed(QStringLiteral("continueButton")), "Continuar editando");
    ASSERT_TRUE(continueEditing);
    EXPECT_TRUE(outOfView.isEmpty()) << "focused out of view: " << outOfView.join(u' ').toStdString();

    // The same name again: Return on "Arquivo já existe" is its filled "Substituir".
    screen.step(QStringLiteral("file exists"));
    screen.click(continueEditing);
    ASSERT_TRUE(generate()) << screen.failure(QStringLiteral("Gerar PDF")).toStdString();
    ASSERT_TRUE(shown(screen, screen.waitForNamed(QStringLiteral("duplicateFileNotice"), 30000), "Arquivo já existe"));
    screen.shot(QStringLiteral("file-exists"));
    screen.pressKey(Qt::Key_Return);
    QQuickItem *finish = shown(screen, screen.waitForNamed(QStringLiteral("finishButton"), 120000), "o resultado");
    ASSERT_TRUE(finish);
    const QDir folder(QDir::home().filePath(QStringLiteral("Paginor/ADMINISTRACAO")));
    QStringList pdfs;
    for (const QString &year : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir months(folder.filePath(year));
        for (const QString &each : months.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            pdfs << QDir(months.filePath(each)).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    ASSERT_EQ(pdfs.size(), 1) << "replaced, not kept beside: " << pdfs.join(u'|').toStdString();

    // Home, down to the file, and its split: Return in the dialog's field is "Dividir".
    screen.step(QStringLiteral("split"));
    screen.click(finish);
    ASSERT_TRUE(shown(screen, screen.waitForNamed(QStringLiteral("homeTree"), 15000), "a tela inicial"));
    // One folder a level: the house, the department, the year, the month.
    for (int level = 0; level < 4; ++level) {
        QQuickItem *tile = shown(screen, screen.waitForNamed(QStringLiteral("folderTile"), 15000), "uma pasta");
        ASSERT_TRUE(tile);
        // The level's list gives way to the next one's: the tile goes.
        const QPointer<QQuickItem> left(tile);
        const QString name = tile->property("text").toString();
        screen.click(tile);
        ASSERT_TRUE(screen.waitUntil([&] { return !left || !left->isVisible(); }))
            << screen.failure(name).toStdString();
        QTest::qWait(300);
    }
    const QString base = pdfs.first().chopped(4);
    QQuickItem *rowMenu = nullptr;
    ASSERT_TRUE(screen.waitUntil([&] { return (rowMenu = rowMenuOf(screen, base)) != nullptr; }, 15000))
        << screen.failure(base).toStdString();
    screen.click(rowMenu);
    ASSERT_TRUE(clickShown(screen, screen.waitForNamed(QStringLiteral("menuEntry_split")), "Dividir / extrair"));
    ASSERT_TRUE(shown(screen, screen.waitForText(QStringLiteral("Serão criados 2 arquivos"), 20000),
                      "Serão criados 2 arquivos"));
    screen.shot(QStringLiteral("split-dialog"));
    screen.pressKey(Qt::Key_Return);
    ASSERT_TRUE(shown(screen, screen.waitForText(QStringLiteral("2 arquivos salvos"), 120000), "2 arquivos salvos"));
    screen.shot(QStringLiteral("split-result"));
    ASSERT_TRUE(clickShown(screen, screen.withText(QStringLiteral("Fechar")), "Fechar"));
    closeProgram(program);
}

// In a small window the last page's options stand clear of the add button, reached by Tab and
// then pressed: the grid keeps room for the button under its last row.
TEST(KeyboardWalk, TheLastPagesOptionsStandClearOfTheAddButton)
{
    const QStringList photos = writeSamplePhotos(QDir::home().filePath(QStringLiteral("Fotos")), 2);
    ASSERT_EQ(photos.size(), 2);
    std::unique_ptr<host::MainWindow> program;
    QQuickWindow *window = openAfterIntroduction(program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));
    screen.step(QStringLiteral("two pages"));
    {
        QString failure = openNewTreasuryDocument(screen);
        if (failure.isEmpty())
            failure = importPhotosToCropReview(screen, photos);
        if (failure.isEmpty())
            failure = applyCropReviewToGrid(screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    screen.step(QStringLiteral("last page options at 800x600"));
    {
        window->resize(800, 600);
        ASSERT_TRUE(screen.waitUntil([&] { return window->height() == 600; })) << window->height();
        QQuickItem *fab = shown(screen, screen.waitForNamed(QStringLiteral("addPagesButton")), "Adicionar páginas");
        ASSERT_TRUE(fab);
        QQuickItem *options = nullptr;
        // The grid is one Tab stop: Tab reaches the first tile, Right the second, and Tab then
        // goes on to that tile's options button.
        for (int press = 0; press < 20 && !options; ++press) {
            QQuickItem *item = focused(screen);
            while (item && item->objectName() != QLatin1String("pageThumbnail"))
                item = item->parentItem();
            const bool onFirstTile = item && item->property("index").toInt() == 0;
            screen.pressKey(onFirstTile ? Qt::Key_Right : Qt::Key_Tab);
            QTest::qWait(30);
            item = focused(screen);
            // The options button stands on the tile of the second page.
            if (item && item->objectName() == QLatin1String("pageOptions")
                && item->parentItem()->property("index").toInt() == 1)
                options = item;
        }
        ASSERT_TRUE(options) << screen.failure(QStringLiteral("Opções da página 2, focused")).toStdString();
        screen.waitUntilSettled(options);
        screen.shot(QStringLiteral("last-page-options-focused-800x600"));
        const QRectF button = options->mapRectToScene(QRectF(0, 0, options->width(), options->height()));
        const QRectF add = fab->mapRectToScene(QRectF(0, 0, fab->width(), fab->height()));
        EXPECT_TRUE(inView(options)) << "options at " << button.y() << "-" << button.bottom();
        EXPECT_FALSE(button.intersects(add)) << "options at " << button.y() << "-" << button.bottom()
                                             << ", the add button at " << add.y() << "-" << add.bottom();
        // A click on them opens the page's options, not the import sheet.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, button.center().toPoint());
        EXPECT_TRUE(screen.waitForNamed(QStringLiteral("option-edit")))
            << screen.failure(QStringLiteral("the page's options")).toStdString();
        screen.shot(QStringLiteral("last-page-options-sheet"));
        screen.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(screen.waitUntil([&] { return screen.named(QStringLiteral("presentedSheet")) == nullptr; }))
            << screen.failure(QStringLiteral("the grid again")).toStdString();
    }
    closeProgram(program);
}

// The rows of a choice sheet that the arrows passed look again like rows never reached once the
// window is resized: the scene laid out anew drew every row the focus ring had been on solid
// black.
TEST(KeyboardWalk, TheSheetRowsTheKeysPassedStayAsTheyWereAfterAResize)
{
    std::unique_ptr<host::MainWindow> program;
    QQuickWindow *window = openAfterIntroduction(program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));
    screen.step(QStringLiteral("document sheet"));
    {
        const QString failure = openTreasuryDocumentSheet(screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    QQuickItem *list = shown(screen, screen.named(QStringLiteral("documentList")), "a lista de documentos");
    ASSERT_TRUE(list);
    screen.waitUntilSettled(list);
    // The pointer off the rows, so that none is hovered.
    QTest::mouseMove(window, QPoint(window->width() / 2, 4));

    screen.step(QStringLiteral("rows by keys"));
    QStringList outOfView;
    ASSERT_TRUE(tabTo(screen, QStringLiteral("documentList"), outOfView, 10))
        << screen.failure(QStringLiteral("the document list, focused")).toStdString();
    for (int press = 0; press < 3; ++press)
        screen.pressKey(Qt::Key_Down);
    ASSERT_TRUE(within(focused(screen), QStringLiteral("document_Depósitos")))
        << screen.failure(QStringLiteral("Depósitos, focused")).toStdString();
    screen.shot(QStringLiteral("rows-passed"));

    screen.step(QStringLiteral("resized"));
    const int width = window->width() - 160;
    window->resize(width, window->height());
    ASSERT_TRUE(screen.waitUntil([&] { return window->width() == width && list->width() < width; })) << window->width();
    screen.waitUntilSettled(list);
    QTest::qWait(400);
    screen.shot(QStringLiteral("rows-passed-resized"));
    const QImage drawn = window->grabWindow();
    // Inside a row's left padding, clear of the focus ring and of the text.
    const auto colourOf = [&](const QString &name) {
        QQuickItem *row = screen.named(name);
        if (!row)
            return QStringLiteral("no row %1").arg(name).toStdString();
        const QPointF inside = row->mapToScene(QPointF(8, row->height() / 2)) * window->devicePixelRatio();
        return drawn.pixelColor(inside.toPoint()).name().toStdString();
    };
    const std::string never = colourOf(QStringLiteral("document_Outros"));
    for (const char *passed : {"Balancete", "Boleto", "Despesas", "Depósitos"})
        EXPECT_EQ(colourOf(QStringLiteral("document_") + QString::fromUtf8(passed)), never) << passed;
    closeProgram(program);
}

} // namespace paginor::walk

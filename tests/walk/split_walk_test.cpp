// Splitting and editing filed PDFs from their row menus on the home screen, in the real program
// and its own window, on a later run once the settings' home button has put a new home screen
// in place of the first one: Escape leaves the viewer and climbs the folders; a file that cannot
// be read tells why, and a readable one is cut by typed ranges into new files of their own, each
// with its cover, listed in the result sheet; a file filed under another prefix than the stored
// one, edited with "Manter" in "Atualizar Prefixo?", is filed again under its own prefix. The
// window closes on the result.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/screen_driver.h"

#include "infrastructure/services/preferences_service.h"
#include "main_window.h"
#include "support/pdf_tools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor::walk {
namespace {

const QString kFolder = QStringLiteral("Paginor/TESOURARIA/2024/MARCO");
const QString kSource = QStringLiteral("BR 22-0001 TESOURARIA BALANCETE MARCO 2024.pdf");
const QString kDamaged = QStringLiteral("BR 22-0001 TESOURARIA DANIFICADO MARCO 2024.pdf");
// Filed while the prefix was AB; the stored one is the first run's BR.
const QString kOtherPrefix = QStringLiteral("AB 22-0002 TESOURARIA BALANCETE MARCO 2024.pdf");
constexpr int kContentPages = 5;

// A filed PDF as the program writes it: a cover, then the content pages, with its side file.
void writeFiledPdf(const QString &path, int contentPages = kContentPages)
{
    QList<test::PdfPage> pages{{.text = QStringLiteral("CAPA")}};
    for (int page = 1; page <= contentPages; ++page)
        pages.append({.text = QStringLiteral("PAGINA %1").arg(page)});
    test::writePdf(path, test::makePdf(pages));
    QJsonArray qualities;
    QJsonArray texts;
    for (int page = 1; page <= contentPages; ++page) {
        qualities.append(90);
        texts.append(QStringLiteral("PAGINA %1").arg(page));
    }
    QFile side(path.chopped(4) + QStringLiteral(".meta.json"));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write(QJsonDocument(QJsonObject{{"v", 3},
                                         {"hasCover", true},
                                         {"qualities", qualities},
                                         {"part", 1},
                                         {"parts", 1},
                                         {"pagesText", texts}})
                   .toJson(QJsonDocument::Compact));
}

// The three-dot button of the file row that shows `name`.
QQuickItem *optionsButtonOf(const ScreenDriver &screen, const QString &name)
{
    QQuickItem *label = screen.containing(name);
    QQuickItem *tile = label;
    while (tile && tile->objectName() != QStringLiteral("fileTile"))
        tile = tile->parentItem();
    if (!tile)
        return nullptr;
    QList<QQuickItem *> pending{tile};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->property("entries").isValid() && item->isVisible())
            return item;
        pending << item->childItems();
    }
    return nullptr;
}

// Down from the top level to a month's files: locality, department, year, month.
bool openMonth(const ScreenDriver &screen, const QString &locality)
{
    for (const QString &level : {locality, QStringLiteral("TESOURARIA"), QStringLiteral("2024")}) {
        QQuickItem *tile = screen.waitForText(level, 15000);
        if (!tile)
            return false;
        screen.click(tile);
    }
    QQuickItem *month = nullptr;
    if (!screen.waitUntil([&] {
            month = screen.named(QStringLiteral("folderTile"));
            return month && month->property("text").toString().contains(QStringLiteral("Mar"), Qt::CaseInsensitive);
        }))
        return false;
    screen.click(month);
    return true;
}

} // namespace

#define SHOWN(found, what)                                                                                     \
    [&] {                                                                                                      \
        QQuickItem *item = (found);                                                                            \
        if (!item)                                                                                             \
            ADD_FAILURE() << "not shown: " << (what) << "\nscreen: " << screen.describeScreen().toStdString(); \
        return item;                                                                                           \
    }()

TEST(SplitWalk, SplitsAFiledPdfFromItsRowMenu)
{
    const QDir folder(QDir::home().filePath(kFolder));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    writeFiledPdf(folder.filePath(kSource));
    ASSERT_EQ(test::pdfPageSizes(folder.filePath(kSource)).size(), size_t(1 + kContentPages));
    {
        QFile damaged(folder.filePath(kDamaged));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("%PDF-1.4\nnot a document at all\n");
    }

    writeFiledPdf(folder.filePath(kOtherPrefix), 2);
    // A later run: the introduction seen, so the first home screen is the start-up gate's.
    PreferencesService().write(preference::onboardingComplete, true);

    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));

    // "Configurações" and its home button: a new home screen, the only one.
    {
        const QString failure = returnHomeThroughSettings(screen);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    ASSERT_TRUE(openMonth(screen, QStringLiteral("BR 22-0001"))) << screen.describeScreen().toStdString();
    ASSERT_TRUE(screen.waitUntil([&] { return optionsButtonOf(screen, QStringLiteral("DANIFICADO")) != nullptr; }))
        << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("files"));

    // A file opened from its row, in the viewer; Escape leaves it for the files again.
    QQuickItem *sourceRow = SHOWN(screen.containing(QStringLiteral("BALANCETE")), "o PDF do balancete");
    ASSERT_TRUE(sourceRow);
    screen.click(sourceRow);
    ASSERT_TRUE(SHOWN(screen.waitForNamed(QStringLiteral("pdfViewerPage"), 20000), "o visualizador de PDF"));
    EXPECT_TRUE(screen.waitForNamed(QStringLiteral("viewerPageText"), 20000)) << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("viewer"));
    screen.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(screen.waitUntil([&] {
        return !screen.named(QStringLiteral("pdfViewerPage"))
            && optionsButtonOf(screen, QStringLiteral("DANIFICADO")) != nullptr;
    })) << screen.failure(QStringLiteral("the files, after Escape in the viewer")).toStdString();

    const auto chooseSplit = [&](const QString &name) {
        QQuickItem *options = optionsButtonOf(screen, name);
        if (!options)
            return false;
        screen.click(options);
        QQuickItem *entry = screen.waitForNamed(QStringLiteral("menuEntry_split"));
        if (!entry)
            return false;
        screen.click(entry);
        return true;
    };

    // A file that cannot be read: the home screen tells so, and no dialog opens.
    ASSERT_TRUE(chooseSplit(QStringLiteral("DANIFICADO"))) << screen.describeScreen().toStdString();
    EXPECT_TRUE(screen.waitUntil([&] {
        return screen.containing(QStringLiteral("Não foi possível abrir o PDF")) != nullptr;
    })) << screen.describeScreen().toStdString();
    EXPECT_EQ(screen.named(QStringLiteral("splitPdfDialog")), nullptr);
    screen.shot(QStringLiteral("unreadable"));

    // The readable one, cut into pages 1 to 3 and page 5.
    ASSERT_TRUE(chooseSplit(QStringLiteral("BALANCETE"))) << screen.describeScreen().toStdString();
    ASSERT_TRUE(SHOWN(screen.waitForNamed(QStringLiteral("splitPdfDialog")), "Dividir / extrair páginas"));
    EXPECT_TRUE(screen.withText(QStringLiteral("5 páginas, sem contar a capa.")));
    QQuickItem *ranges = SHOWN(screen.named(QStringLiteral("segment_ranges")), "Faixas personalizadas");
    ASSERT_TRUE(ranges);
    screen.click(ranges);
    QQuickItem *field = SHOWN(screen.waitForNamed(QStringLiteral("splitRangesField")), "campo das faixas");
    ASSERT_TRUE(field);
    screen.click(field);
    screen.typeText(QStringLiteral("1-3, 5"));
    ASSERT_TRUE(screen.waitForText(QStringLiteral("Serão criados 2 arquivos")))
        << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("split-dialog"));
    QQuickItem *split = SHOWN(screen.waitForText(QStringLiteral("Dividir")), "Dividir");
    ASSERT_TRUE(split);
    screen.click(split);

    // The progress, then the sheet of the written files.
    EXPECT_TRUE(screen.waitUntil(
        [&] {
            return screen.containing(QStringLiteral("Dividindo o PDF")) != nullptr
                || screen.containing(QStringLiteral("Gerando arquivo")) != nullptr
                || screen.containing(QStringLiteral("Lendo o PDF")) != nullptr;
        },
        5000))
        << screen.describeScreen().toStdString();
    ASSERT_TRUE(SHOWN(screen.waitForText(QStringLiteral("2 arquivos salvos"), 180000), "2 arquivos salvos"));
    screen.shot(QStringLiteral("split-result"));

    // Beside the untouched source, two new files: a cover and their pages each.
    const QStringList pdfs = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QStringList made;
    for (const QString &pdf : pdfs) {
        if (pdf != kSource && pdf != kDamaged && pdf != kOtherPrefix)
            made << pdf;
    }
    ASSERT_EQ(made.size(), 2) << pdfs.join(u'|').toStdString();
    QList<size_t> pageCounts;
    for (const QString &pdf : made) {
        EXPECT_EQ(test::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), folder.filePath(pdf)}).exitCode, 0);
        EXPECT_TRUE(QFile::exists(folder.filePath(pdf.chopped(4) + QStringLiteral(".meta.json")))) << pdf.toStdString();
        pageCounts << test::pdfPageSizes(folder.filePath(pdf)).size();
    }
    std::sort(pageCounts.begin(), pageCounts.end());
    EXPECT_EQ(pageCounts, (QList<size_t>{2, 4}));
    EXPECT_EQ(test::pdfPageSizes(folder.filePath(kSource)).size(), size_t(1 + kContentPages));

    QQuickItem *close = SHOWN(screen.withText(QStringLiteral("Fechar")), "Fechar");
    ASSERT_TRUE(close);
    screen.click(close);
    // The new files join the list.
    EXPECT_TRUE(screen.waitUntil([&] { return screen.containing(made.first().chopped(4)) != nullptr; }))
        << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("files-after-split"));

    // Escape climbs the folders to the top level, one level a press (files 4, months 3, years 2,
    // departments 1, localities 0).
    const auto level = [&] {
        QQuickItem *home = screen.named(QStringLiteral("homePage"));
        return home ? home->property("level").toInt() : -1;
    };
    EXPECT_EQ(level(), 4);
    for (int above = 3; above >= 0; --above) {
        screen.pressKey(Qt::Key_Escape);
        EXPECT_TRUE(screen.waitUntil([&] { return level() == above; }))
            << screen.failure(QStringLiteral("level %1, after Escape").arg(above)).toStdString();
    }
    QQuickItem *otherLocality = SHOWN(screen.waitForText(QStringLiteral("AB 22-0002")), "AB 22-0002");
    ASSERT_TRUE(otherLocality);
    screen.shot(QStringLiteral("top-level-after-escapes"));

    // The AB file, edited: "Manter "AB"" keeps its prefix in the form and in the filed name.
    ASSERT_TRUE(openMonth(screen, QStringLiteral("AB 22-0002"))) << screen.describeScreen().toStdString();
    QQuickItem *options = nullptr;
    ASSERT_TRUE(screen.waitUntil([&] {
        return (options = optionsButtonOf(screen, QStringLiteral("AB 22-0002 TESOURARIA")));
    })) << screen.describeScreen().toStdString();
    screen.click(options);
    QQuickItem *edit = SHOWN(screen.waitForNamed(QStringLiteral("menuEntry_edit")), "Editar");
    ASSERT_TRUE(edit);
    screen.click(edit);
    QQuickItem *keep = SHOWN(screen.waitForText(QStringLiteral("Manter \"AB\"")), "Manter \"AB\"");
    ASSERT_TRUE(keep);
    EXPECT_TRUE(screen.withText(QStringLiteral("Atualizar para \"BR\""))) << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("prefix-dialog"));
    screen.click(keep);
    QQuickItem *houseNumber = SHOWN(screen.waitForNamed(QStringLiteral("formHouseNumber"), 20000), "Número da Casa");
    ASSERT_TRUE(houseNumber);
    QQuickItem *prefix = SHOWN(screen.named(QStringLiteral("fieldPrefix")), "o prefixo do número");
    ASSERT_TRUE(prefix);
    EXPECT_EQ(prefix->property("text").toString(), QStringLiteral("AB"));
    screen.shot(QStringLiteral("edit-form"));
    QQuickItem *confirm = SHOWN(screen.waitForNamed(QStringLiteral("formSubmit")), "Confirmar e Editar Páginas");
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(screen.withText(QStringLiteral("Confirmar e Editar Páginas"))) << screen.describeScreen().toStdString();
    screen.click(confirm);
    QQuickItem *generate = SHOWN(screen.waitForNamed(QStringLiteral("generatePdfButton"), 60000), "Gerar PDF");
    ASSERT_TRUE(generate);
    ASSERT_TRUE(screen.waitUntil([&] { return generate->isEnabled(); }, 120000))
        << screen.failure(QStringLiteral("Gerar PDF, enabled")).toStdString();
    screen.shot(QStringLiteral("edit-pages"));
    screen.click(generate);
    ASSERT_TRUE(SHOWN(screen.waitForNamed(QStringLiteral("finishButton"), 180000), "Concluir"));
    screen.shot(QStringLiteral("edit-result"));
    QStringList refiled;
    for (const QString &pdf : folder.entryList({QStringLiteral("*22-0002*.pdf")}, QDir::Files, QDir::Name))
        refiled << pdf;
    EXPECT_EQ(refiled, QStringList{kOtherPrefix});
    // Its two pages, behind a cover when the setting adds one.
    EXPECT_GE(test::pdfPageSizes(folder.filePath(kOtherPrefix)).size(), size_t(2));

    // The window closed on the result screen.
    closeProgram(program);
}

} // namespace paginor::walk

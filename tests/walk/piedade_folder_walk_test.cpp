// A volunteer who has turned the batch mode on imports a folder of scanned charity forms of
// mixed kinds, in the real program and its own window: the batch form's "Importar pasta…",
// the desktop folder chooser, then the review screen with each form's kind found from its
// printed title. Closing the window on the review asks first, as the home button does, whether
// the unsaved documents go; "Descartar" closes it.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/screen_driver.h"

#include "main_window.h"
#include "support/text_recognition_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor::walk {
namespace {

struct Form
{
    QString file;
    QString kind; // the label the review shows for the kind found
    QList<test::DrawnText> texts;
};

// Three forms as a flatbed scanner gives them at 150 dpi, their titles large and clear.
QList<Form> threeForms()
{
    return {
        {QStringLiteral("1-declaracao.png"),
         QStringLiteral("Declaração de Trânsito"),
         {{{160, 200}, QStringLiteral("DECLARAÇÃO DE TRÂNSITO")},
          {{120, 380}, QStringLiteral("Prontuário: 12345")},
          {{700, 380}, QStringLiteral("Nº 123456")},
          {{120, 540}, QStringLiteral("Declaro que o portador esteve aqui.")}}},
        {QStringLiteral("2-recibo.png"),
         QStringLiteral("Recibo de Atendimento"),
         {{{160, 200}, QStringLiteral("REVI VE ROVADEZ")},
          {{160, 320}, QStringLiteral("RECIBO DE ATENDIMENTO")},
          {{120, 500}, QStringLiteral("SEQUÊNCIA: 27")},
          {{120, 640}, QStringLiteral("Prontuário: 54321")}}},
        {QStringLiteral("3-ficha.png"),
         QStringLiteral("Ficha C1"),
         {{{160, 200}, QStringLiteral("APRESENTAÇÃO DE CASO")},
          {{120, 380}, QStringLiteral("Prontuário: 67890")},
          {{120, 540}, QStringLiteral("Nome do atendido: Maria")}}},
    };
}

// The kind each card of the review list shows, in list order.
QStringList cardKinds(QQuickItem *list)
{
    QStringList kinds;
    const int count = list->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1 /* Beginning */));
        QQuickItem *card = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, index));
        auto *value = card ? card->findChild<QQuickItem *>(QStringLiteral("typeSelectorValue")) : nullptr;
        kinds << (value ? value->property("text").toString() : QString());
    }
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 1));
    return kinds;
}

} // namespace

TEST(PiedadeFolderWalk, AFolderOfMixedFormsReachesTheReviewWithTheirKinds)
{
    const QString folder = QDir::home().filePath(QStringLiteral("Fichas digitalizadas"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList expectedKinds;
    for (const Form &form : threeForms()) {
        QFile file(folder + u'/' + form.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::pageWithTexts({1240, 1754}, form.texts, 44));
        expectedKinds << form.kind;
    }
    turnBatchModeOn();

    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));

    // Home, then the form; the home screen comes in with a transition, so press again until
    // the form opens.
    QQuickItem *batchSegment = nullptr;
    for (int attempt = 0; attempt < 5 && !batchSegment; ++attempt) {
        if (QQuickItem *fab = screen.waitForNamed(QStringLiteral("scanFab"), 15000))
            screen.click(fab);
        batchSegment = screen.waitForNamed(QStringLiteral("segment_piedade"), 2000);
    }
    ASSERT_TRUE(batchSegment) << screen.describeScreen().toStdString();
    screen.click(batchSegment);

    // The batch form: the note on the folder import and its button under "Iniciar Scanner".
    QQuickItem *importFolder = screen.waitForNamed(QStringLiteral("formImportFolder"));
    ASSERT_TRUE(importFolder) << "no Importar pasta…\nscreen: " << screen.describeScreen().toStdString();
    EXPECT_TRUE(screen.waitForText(QStringLiteral("Para importar uma pasta, o tipo é escolhido na revisão.")))
        << screen.describeScreen().toStdString();
    QQuickItem *submit = screen.named(QStringLiteral("formSubmit"));
    ASSERT_TRUE(submit) << screen.describeScreen().toStdString();
    EXPECT_GT(importFolder->mapToScene({0, 0}).y(), submit->mapToScene({0, 0}).y());
    EXPECT_TRUE(importFolder->isEnabled());
    screen.shot(QStringLiteral("batch-form"));

    screen.click(importFolder);
    {
        const QString failure = chooseFolderInFileDialog(folder);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    // The review of a batch without a type: one card per form, each with the kind its title
    // names, once the import and the reading are over.
    QQuickItem *list = screen.waitForNamed(QStringLiteral("reviewList"), 20000);
    ASSERT_TRUE(list && screen.named(QStringLiteral("piedadeReviewPage"))) << screen.describeScreen().toStdString();
    QStringList kinds;
    const bool typed = screen.waitUntil(
        [&] {
            if (screen.named(QStringLiteral("importRow")) || list->property("count").toInt() != 3)
                return false;
            kinds = cardKinds(list);
            return kinds == expectedKinds;
        },
        180000);
    EXPECT_TRUE(typed) << kinds.join(QStringLiteral(", ")).toStdString()
                       << "\nscreen: " << screen.describeScreen().toStdString();
    // A mixed batch adds more through another folder.
    QQuickItem *add = screen.named(QStringLiteral("addDocumentsButton"));
    ASSERT_TRUE(add) << screen.describeScreen().toStdString();
    QQuickItem *addIcon = add->findChild<QQuickItem *>(QStringLiteral("addDocumentsIcon"));
    ASSERT_TRUE(addIcon);
    EXPECT_EQ(addIcon->property("name").toString(), QStringLiteral("drive_folder_upload"));
    screen.shot(QStringLiteral("review"));

    // The window's close asks first; "Descartar" lets the batch go, and the window with it.
    window->close();
    QQuickItem *discard = screen.waitForText(QStringLiteral("Descartar"));
    ASSERT_TRUE(discard) << screen.describeScreen().toStdString();
    EXPECT_TRUE(screen.withText(QStringLiteral("Descartar os documentos não salvos?")))
        << screen.describeScreen().toStdString();
    EXPECT_TRUE(window->isVisible());
    screen.shot(QStringLiteral("close-question"));
    screen.click(discard);
    EXPECT_TRUE(screen.waitUntil([] { return !programWindow() || !programWindow()->isVisible(); }, 20000))
        << "the window stayed open";
    closeProgram(program);
}

} // namespace paginor::walk

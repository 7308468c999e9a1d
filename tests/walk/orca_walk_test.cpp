// The main road under Orca (scripts/accessibility/run-with-orca.sh), checked by what Orca's own
// log says it spoke: each screen's title as it arrives, the error of a refused form, the result
// of the generation and the count of a search, and a segment chosen by keys. Each step is an
// action and the phrases it must make Orca say; a step of the road is one more row.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/sample_photos.h"
#include "walk/screen_driver.h"

#include "main_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace paginor::walk {
namespace {

// What Orca has spoken: the phrases of its debug log, from a mark on.
class OrcaLog
{
public:
    explicit OrcaLog(QString path)
        : path_(std::move(path))
    { }

    QStringList spoken() const
    {
        QFile file(path_);
        QStringList phrases;
        if (!file.open(QIODevice::ReadOnly))
            return phrases;
        const QString marker = QStringLiteral("SPEECH OUTPUT: ");
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const qsizetype at = line.indexOf(marker);
            if (at >= 0)
                phrases << line.mid(at + marker.size());
        }
        return phrases;
    }

    // Waits until Orca has caught up with the program: under load it works through a queue
    // of events seconds behind, and its log stands still once the queue is empty.
    void settle() const
    {
        qint64 size = -1;
        int still = 0;
        waitFor(
            [&] {
                const qint64 now = QFileInfo(path_).size();
                still = now == size ? still + 1 : 0;
                size = now;
                return still >= 8;
            },
            90000);
    }

    // Everything spoken from now on counts for the next wait.
    void mark() { mark_ = spoken().size(); }

    QStringList spokenSinceMark() const { return spoken().mid(mark_); }

    // Whether each phrase has been spoken since the mark (as part of what Orca said), within
    // the wait; false with what was missing in `missing`.
    bool waitForAll(const QStringList &phrases, int timeoutMs, QStringList &missing) const
    {
        const auto unheard = [&] {
            QStringList left;
            const QString heard = spokenSinceMark().join(u'\n');
            for (const QString &phrase : phrases) {
                if (!heard.contains(phrase))
                    left << phrase;
            }
            return left;
        };
        waitFor(
            [&] {
                QTest::qWait(250);
                return unheard().isEmpty();
            },
            timeoutMs);
        missing = unheard();
        return missing.isEmpty();
    }

private:
    QString path_;
    qsizetype mark_ = 0;
};

// One step of the road: what the user does, and what Orca must say of it.
struct Step
{
    const char *name;
    std::function<QString()> act; // an empty answer when the step got through
    QStringList spoken;
    int waitMs = 60000;
};

// Gives the focus as Tab does (the focus ring shows, Return presses).
QString focusNamed(ScreenDriver &screen, const QString &name)
{
    QQuickItem *item = screen.waitForNamed(name);
    if (!item)
        return screen.failure(name);
    item->forceActiveFocus(Qt::TabFocusReason);
    return QString();
}

QQuickItem *clickNamed(ScreenDriver &screen, const QString &name, int timeoutMs = 20000)
{
    QQuickItem *item = screen.waitForNamed(name, timeoutMs);
    if (item)
        screen.click(item);
    return item;
}

} // namespace

TEST(OrcaWalk, EachScreenErrorAndResultIsSpoken)
{
    const QString logPath = qEnvironmentVariable("PAGINOR_ORCA_LOG");
    ASSERT_FALSE(logPath.isEmpty()) << "run under scripts/accessibility/run-with-orca.sh";
    OrcaLog orca(logPath);
    const QStringList photos = writeSamplePhotos(QDir::home().filePath(QStringLiteral("Fotos")), 2);
    ASSERT_EQ(photos.size(), 2);

    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));
    const auto clicked = [&](const QString &name, const char *what) {
        return clickNamed(screen, name) ? QString() : screen.failure(QString::fromUtf8(what));
    };

    const std::vector<Step> road{
        {"home",
         [&] { return skipIntroduction(screen); },
         {QStringLiteral("Paginor"), QStringLiteral("Nenhum documento")}},
        {"form", [&] { return clicked(QStringLiteral("scanFab"), "Escanear"); }, {QStringLiteral("Novo Documento")}},
        // Refused: the focus goes to the house number, which says what is missing.
        {"refused form",
         [&] {
             if (!screen.waitForNamed(QStringLiteral("formHouseNumber")))
                 return screen.failure(QStringLiteral("Número da Casa de Oração"));
             return clicked(QStringLiteral("formSubmit"), "Iniciar Scanner");
         },
         {QStringLiteral("Informe o número da casa")}},
        // A segment chosen by keys says it is chosen.
        {"segment",
         [&] {
             if (QString failure = focusNamed(screen, QStringLiteral("segment_outros")); !failure.isEmpty())
                 return failure;
             screen.pressKey(Qt::Key_Return);
             return QString();
         },
         {QStringLiteral("Outros selecionado")}},
        {"back home", [&] { return clicked(QStringLiteral("formBack"), "Voltar"); }, {QStringLiteral("Paginor")}},
        {"capture", [&] { return openNewTreasuryDocument(screen); }, {QStringLiteral("Scanner")}},
        {"crop review",
         [&] { return importPhotosToCropReview(screen, photos); },
         {QStringLiteral("Ajustar recorte"), QStringLiteral("Página 1 de 2")},
         120000},
        {"page grid",
         [&] { return applyCropReviewToGrid(screen); },
         {QStringLiteral("Páginas do Documento"), QStringLiteral("2 página(s)")},
         120000},
        {"generation",
         [&] {
             if (QString failure = clicked(QStringLiteral("generatePdfButton"), "Gerar PDF"); !failure.isEmpty())
                 return failure;
             return screen.waitForNamed(QStringLiteral("finishButton"), 180000)
                 ? QString()
                 : screen.failure(QStringLiteral("Concluir"));
         },
         {QStringLiteral("PDF Gerado"), QStringLiteral("PDF gerado com sucesso!")}},
        {"search",
         [&] {
             if (QString failure = clicked(QStringLiteral("finishButton"), "Concluir"); !failure.isEmpty())
                 return failure;
             if (QString failure = clicked(QStringLiteral("searchToggle"), "Buscar"); !failure.isEmpty())
                 return failure;
             if (QString failure = clicked(QStringLiteral("searchField"), "campo de busca"); !failure.isEmpty())
                 return failure;
             screen.typeText(searchWord());
             return QString();
         },
         {QStringLiteral("1 resultado encontrado")},
         60000},
    };

    for (const Step &step : road) {
        screen.step(QString::fromUtf8(step.name));
        orca.settle();
        orca.mark();
        const QString failure = step.act();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        QStringList missing;
        EXPECT_TRUE(orca.waitForAll(step.spoken, step.waitMs, missing))
            << step.name << ": Orca did not say " << missing.join(QStringLiteral(" | ")).toStdString()
            << "\nit said:\n  " << orca.spokenSinceMark().join(QStringLiteral("\n  ")).toStdString();
        screen.shot(QString::fromUtf8(step.name).replace(u' ', u'-'));
    }
    closeProgram(program);
}

} // namespace paginor::walk

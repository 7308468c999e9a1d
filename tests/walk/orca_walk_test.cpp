// The main road under Orca (scripts/accessibility/run-with-orca.sh), checked by what Orca's own
// log says it spoke: each screen's title as it arrives, the error of a refused form, the result
// of the generation and the count of a search, a segment and a filter chosen by keys and the
// entries of an open drop-down. Each step is an action and the phrases it must make Orca say; a
// step of the road is one more row. Orca hears only the keys that come through the X server and
// says a radio's new state only after a Space it heard: the steps that move or choose by keys
// press them there.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/sample_photos.h"
#include "walk/screen_driver.h"

#include "main_window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace paginor::walk {
namespace {

// What Orca has spoken, the phrases of its debug log from a mark on, and whether it has caught
// up with the program. The log is read as it grows.
class OrcaLog
{
public:
    explicit OrcaLog(QString path)
        : file_(std::move(path))
    { }

    // Each utterance by its text: Orca logs it quoted, with its voice's settings after it.
    const QStringList &spoken()
    {
        readNew();
        return spoken_;
    }

    // Waits until Orca has caught up with the program. Under load it works seconds behind
    // through a queue of the program's events, and it drops a focus event that a later one in
    // the queue makes stale: an entry that the arrows pass while Orca is behind goes unsaid.
    // Caught up: every event it queued has been taken (or pruned in a flood), none is being
    // processed, and nothing more has come for a while.
    void settle()
    {
        QElapsedTimer still;
        qint64 size = -1;
        waitFor(
            [&] {
                readNew();
                if (read_ != size) {
                    size = read_;
                    still.start();
                }
                return pending_ <= 0 && !processing_ && still.elapsed() >= 500;
            },
            180000);
    }

    // Everything spoken from now on counts for the next wait.
    void mark() { mark_ = spoken().size(); }

    QStringList spokenSinceMark() { return spoken().mid(mark_); }

    // Whether each phrase has been spoken since the mark (as part of what Orca said, or as a
    // whole utterance, see `alone`), within the wait; false with what was missing in `missing`.
    bool waitForAll(const QStringList &phrases, int timeoutMs, QStringList &missing)
    {
        const auto unheard = [&] {
            QStringList left;
            const QString heard = u'\n' + spokenSinceMark().join(u'\n') + u'\n';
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
    void readNew()
    {
        if (!file_.isOpen() && !file_.open(QIODevice::ReadOnly))
            return;
        partial_ += file_.readAll();
        read_ = file_.pos();
        qsizetype from = 0;
        for (qsizetype end = partial_.indexOf('\n'); end >= 0; end = partial_.indexOf('\n', from)) {
            take(QString::fromUtf8(partial_.mid(from, end - from)));
            from = end + 1;
        }
        partial_.remove(0, from);
    }

    void take(const QString &line)
    {
        static const QString speech = QStringLiteral("SPEECH OUTPUT: ");
        static const QRegularExpression pruned(QStringLiteral("EVENT MANAGER: \\d+ events pruned. New size: (\\d+)"));
        if (line.contains(u"EVENT MANAGER: Queueing "))
            ++pending_;
        else if (line.contains(u"EVENT MANAGER: Dequeued "))
            --pending_;
        else if (const QRegularExpressionMatch flood = pruned.match(line); flood.hasMatch())
            pending_ = flood.captured(1).toInt();
        else if (line.startsWith(u"vvvvv PROCESS "))
            processing_ = true;
        else if (line.startsWith(u"^^^^^ PROCESS "))
            processing_ = false;
        else if (const qsizetype at = line.indexOf(speech); at >= 0) {
            QString phrase = line.mid(at + speech.size());
            phrase = phrase.left(phrase.lastIndexOf(QStringLiteral("{'"))).trimmed();
            if (phrase.size() >= 2 && (phrase.front() == u'\'' || phrase.front() == u'"')
                && phrase.back() == phrase.front())
                phrase = phrase.mid(1, phrase.size() - 2);
            spoken_ << phrase;
        }
    }

    QFile file_;
    QByteArray partial_;
    qint64 read_ = 0;
    QStringList spoken_;
    int pending_ = 0;
    bool processing_ = false;
    qsizetype mark_ = 0;
};

// A phrase Orca must say on its own, not as part of a longer one: "selecionado", which
// "não selecionado" holds too.
QString alone(const QString &phrase)
{
    return u'\n' + phrase + u'\n';
}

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

// Keys pressed through the X server one at a time: after each, once the screen shows what the
// key did (`holds`), Orca catches up, so that what the key made it say is out before the next
// key moves on. `reached` names what the key should have done, for a failure.
struct XKey
{
    int key;
    QString reached;
    std::function<bool()> holds;
};

QString pressOnDisplay(ScreenDriver &screen, OrcaLog &orca, const std::vector<XKey> &keys)
{
    for (const XKey &key : keys) {
        if (QString failure = screen.pressKeyOnDisplay(key.key); !failure.isEmpty())
            return failure;
        if (!screen.waitUntil(key.holds))
            return screen.failure(key.reached);
        orca.settle();
    }
    return QString();
}

// The grid's tile of the first page, wherever scrolling put it among the grid's items.
QQuickItem *firstPageTile(QQuickItem *item)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == QStringLiteral("pageThumbnail") && item->property("index").toInt() == 0)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *tile = firstPageTile(child))
            return tile;
    }
    return nullptr;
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
    // The open drop-down's list, and the entry it shows as the current one.
    const auto openList = [&] { return screen.named(QStringLiteral("dropDownEntries")); };
    const auto currentEntry = [&](const QString &text) {
        return [&, text] {
            QQuickItem *list = openList();
            auto *entry = list ? list->property("currentItem").value<QQuickItem *>() : nullptr;
            return entry && entry->property("text").toString() == text;
        };
    };
    const QString cinza = QStringLiteral("filter-grayscale");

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
        // The open list says each entry the arrows reach; Escape leaves the form as it was.
        {"drop-down",
         [&] {
             QQuickItem *field = screen.waitForNamed(QStringLiteral("departmentField"));
             auto *box = field ? field->property("box").value<QQuickItem *>() : nullptr;
             if (!box)
                 return screen.failure(QStringLiteral("Departamento"));
             box->forceActiveFocus(Qt::TabFocusReason);
             orca.settle();
             return pressOnDisplay(
                 screen, orca,
                 {{Qt::Key_Space, QStringLiteral("the open list"), [&] { return openList() != nullptr; }},
                  {Qt::Key_Down, QStringLiteral("Administração"), currentEntry(QStringLiteral("Administração"))},
                  {Qt::Key_Down, QStringLiteral("Ativos Imobilizados"),
                   currentEntry(QStringLiteral("Ativos Imobilizados"))},
                  {Qt::Key_Escape, QStringLiteral("the list closed"), [&] { return openList() == nullptr; }}});
         },
         {QStringLiteral("Administração"), QStringLiteral("Ativos Imobilizados")}},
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
        {"editor",
         [&] {
             QQuickItem *first = nullptr;
             screen.waitUntil(
                 [&] { return (first = firstPageTile(screen.named(QStringLiteral("pageGrid")))) != nullptr; });
             if (!first)
                 return screen.failure(QStringLiteral("Página 1"));
             screen.click(first);
             return screen.waitForNamed(cinza, 30000) ? QString() : screen.failure(QStringLiteral("Filtro Cinza"));
         },
         {QStringLiteral("Editar página"), QStringLiteral("Página 1 de 2")},
         120000},
        // Space on a filter chooses it, and Orca says the new state of the radio it reads as.
        {"filter",
         [&] {
             if (QString failure = focusNamed(screen, cinza); !failure.isEmpty())
                 return failure;
             orca.settle();
             QQuickItem *filter = screen.named(cinza);
             return pressOnDisplay(screen, orca, {{Qt::Key_Space, QStringLiteral("Filtro Cinza chosen"), [filter] {
                                                       return filter->property("checked").toBool();
                                                   }}});
         },
         {alone(QStringLiteral("selecionado"))}},
        {"back to the grid",
         [&] {
             if (QString failure = clicked(QStringLiteral("editDone"), "Concluir edição"); !failure.isEmpty())
                 return failure;
             QQuickItem *generate = screen.waitForNamed(QStringLiteral("generatePdfButton"), 60000);
             if (!generate || !screen.waitUntil([&] { return generate->isEnabled(); }, 120000))
                 return screen.failure(QStringLiteral("Gerar PDF, enabled"));
             return QString();
         },
         {QStringLiteral("Páginas do Documento")},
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

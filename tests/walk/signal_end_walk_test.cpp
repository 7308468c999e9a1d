// The program ended from outside while it holds people's documents: SIGTERM (a logout or a
// shutdown), SIGINT (Ctrl+C) or SIGHUP (the terminal closed) in the middle of a Piedade folder
// import or of a draft, and the display going away. Each end leaves no photo in the temporary
// folder, and the draft as it was stored. The program runs in a child process of this one,
// over folders of its own, ended as a user's session would end it.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/sample_photos.h"
#include "walk/screen_driver.h"

#include "main_window.h"
#include "orderly_end.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <unistd.h>

namespace paginor::walk {
namespace {

const char *const childRootVariable = "PAGINOR_END_CHILD_ROOT";
const char *const childRoadVariable = "PAGINOR_END_CHILD_ROAD";
const QString piedadeRoad = QStringLiteral("piedade");
const QString draftRoad = QStringLiteral("draft");

// The folders of one run below `root`, as its environment names them.
const struct
{
    const char *variable;
    const char *folder;
} runFolders[] = {
    {"HOME", "/home"},
    {"TMPDIR", "/tmp"},
    {"XDG_CONFIG_HOME", "/home/.config"},
    {"XDG_DATA_HOME", "/home/.local/share"},
    {"XDG_CACHE_HOME", "/home/.cache"},
    {"XDG_STATE_HOME", "/home/.local/state"},
};

QString privateTempIn(const QString &root)
{
    return root + QStringLiteral("/tmp/paginor-") + QString::number(getuid());
}

// Every photo, page or PDF under `folder`.
QStringList picturesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator files(
        folder, {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.pdf")},
        QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

// The stored draft's page images that are there, in page order; -1 pages without a draft.
std::pair<int, QStringList> draftPages(const QString &dataFolder)
{
    const QString folder = dataFolder + QStringLiteral("/Paginor/Paginor/drafts/current");
    QFile record(folder + QStringLiteral("/session.json"));
    if (!record.open(QIODevice::ReadOnly))
        return {-1, {}};
    const QJsonArray pages =
        QJsonDocument::fromJson(record.readAll()).object().value(QStringLiteral("pages")).toArray();
    QStringList images;
    for (const QJsonValue &page : pages) {
        const QString stored = page.toObject().value(QStringLiteral("imagePath")).toString();
        const QString path = QDir::isAbsolutePath(stored) ? stored : folder + u'/' + stored;
        if (!stored.isEmpty() && QFile::exists(path))
            images << path;
    }
    return {int(pages.size()), images};
}

// From a first start with the batch mode on, `folder` imported into a batch;
// done once the first of its photos lies in the run's temporary folder.
QString importIntoBatch(ScreenDriver &screen, const QString &folder)
{
    QQuickItem *batchSegment = nullptr;
    for (int attempt = 0; attempt < 5 && !batchSegment; ++attempt) {
        if (QQuickItem *fab = screen.waitForNamed(QStringLiteral("scanFab"), 15000))
            screen.click(fab);
        batchSegment = screen.waitForNamed(QStringLiteral("segment_piedade"), 2000);
    }
    if (!batchSegment)
        return screen.failure(QStringLiteral("Piedade"));
    screen.click(batchSegment);
    QQuickItem *importFolder = screen.waitForNamed(QStringLiteral("formImportFolder"));
    if (!importFolder)
        return screen.failure(QStringLiteral("Importar pasta…"));
    screen.click(importFolder);
    if (const QString failure = chooseFolderInFileDialog(folder); !failure.isEmpty())
        return failure;
    if (!screen.waitUntil([&] { return !picturesUnder(QDir::tempPath()).isEmpty(); }, 120000))
        return screen.failure(QStringLiteral("a photo of the batch in ") + QDir::tempPath());
    return {};
}

// From a first start to the page grid of a new document of two photos, its draft stored.
QString draftOnTheGrid(ScreenDriver &screen, const QStringList &photos)
{
    for (const auto &step : {skipIntroduction, openNewTreasuryDocument}) {
        if (const QString failure = step(screen); !failure.isEmpty())
            return failure;
    }
    if (const QString failure = importPhotosToCropReview(screen, photos); !failure.isEmpty())
        return failure;
    if (const QString failure = applyCropReviewToGrid(screen); !failure.isEmpty())
        return failure;
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!screen.waitUntil([&] { return draftPages(data).second.size() == photos.size(); }, 30000))
        return screen.failure(QStringLiteral("the stored draft"));
    return {};
}

} // namespace

// Runs only as the child of the cases below: the program on a road, then its loop until it is
// ended from outside, then the host's end.
TEST(SignalEndChild, RunsUntilEnded)
{
    const QString root = qEnvironmentVariable(childRootVariable);
    if (root.isEmpty())
        GTEST_SKIP() << "runs only as the child of the signal walks";
    for (const auto &run : runFolders)
        qputenv(run.variable, QFile::encodeName(root + QString::fromLatin1(run.folder)));
    const QString road = qEnvironmentVariable(childRoadVariable);
    const QStringList photos = writeSamplePhotos(QDir::home().filePath(QStringLiteral("Fotos")), 2);
    ASSERT_EQ(photos.size(), 2);
    if (road == piedadeRoad)
        turnBatchModeOn();

    host::OrderlyEnd::install();
    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, QString());
    const QString failure = road == piedadeRoad ? importIntoBatch(screen, QFileInfo(photos.first()).absolutePath())
                                                : draftOnTheGrid(screen, photos);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    QFile ready(root + QStringLiteral("/ready"));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    // The host's main from here: its loop, the window gone, then the end.
    QApplication::exec();
    program.reset();
    host::OrderlyEnd::finish();
    QFile ended(root + QStringLiteral("/ended"));
    ASSERT_TRUE(ended.open(QIODevice::WriteOnly));
}

namespace {

// The child on `road` over fresh folders in `root`, on `display` when given, once it is ready
// to be ended.
void startChild(QProcess &child, const QString &root, const QString &road, const QString &display = QString())
{
    for (const auto &run : runFolders)
        ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(run.folder)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childRootVariable, root);
    environment.insert(childRoadVariable, road);
    environment.remove(QStringLiteral("PAGINOR_WALK_SHOTS"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SignalEndChild.RunsUntilEnded")});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(root + QStringLiteral("/ready")) || child.state() != QProcess::Running; }, 240000));
    ASSERT_EQ(child.state(), QProcess::Running) << "the program stopped on its road";
}

// Nothing of the run is left in its temporary folder, not even the private folder.
void expectNoPhotoLeft(const QString &root)
{
    const QStringList left = picturesUnder(root + QStringLiteral("/tmp"));
    EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(privateTempIn(root)));
}

const struct
{
    const char *what;
    int signal;
} endingSignals[] = {
    {"SIGTERM", SIGTERM},
    {"SIGINT", SIGINT},
    {"SIGHUP", SIGHUP},
};

// The program on `road`, ended by each signal in turn, ends as closing its window does.
void endEachBySignal(const QString &road, const std::function<void(const QString &root)> &check)
{
    for (const auto &ending : endingSignals) {
        SCOPED_TRACE(ending.what);
        const QString root = QDir::tempPath() + u'/' + road + u'-' + QString::fromLatin1(ending.what);
        QProcess child;
        ASSERT_NO_FATAL_FAILURE(startChild(child, root, road));
        ASSERT_EQ(::kill(pid_t(child.processId()), ending.signal), 0);
        EXPECT_TRUE(child.waitForFinished(60000)) << "the program went on";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        EXPECT_TRUE(QFile::exists(root + QStringLiteral("/ended"))) << "the window's end was skipped";
        expectNoPhotoLeft(root);
        check(root);
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
        }
    }
}

} // namespace

TEST(SignalEndWalk, ASignalDuringAPiedadeImportLeavesNoPhoto)
{
    endEachBySignal(piedadeRoad, [](const QString &) {});
}

TEST(SignalEndWalk, ASignalDuringADraftLeavesNoPhotoAndTheDraftWhole)
{
    endEachBySignal(draftRoad, [](const QString &root) {
        const auto [pages, images] = draftPages(root + QStringLiteral("/home/.local/share"));
        EXPECT_EQ(pages, 2);
        EXPECT_EQ(images.size(), 2) << images.join(u' ').toStdString();
    });
}

// The X server goes away under a Piedade import: the process ends as Qt would end it, and the
// photos go with it all the same.
TEST(SignalEndWalk, ALostDisplayLeavesNoPhoto)
{
    QProcess server;
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine(); }, 20000)) << "no virtual display";
    const QString display = u':' + QString::fromLatin1(server.readLine().trimmed());

    const QString root = QDir::tempPath() + QStringLiteral("/lost-display");
    QProcess child;
    ASSERT_NO_FATAL_FAILURE(startChild(child, root, piedadeRoad, display));
    server.kill();
    ASSERT_TRUE(server.waitForFinished());
    // Whichever of its threads notices, the program ends at once, without the teardown that
    // crashed or hung under the render thread.
    EXPECT_TRUE(child.waitForFinished(60000)) << "the program went on without its display";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 1);
    expectNoPhotoLeft(root);
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
}

} // namespace paginor::walk

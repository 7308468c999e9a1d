/*
 * Builds a small folder tree in the sandbox, asks the cleaner to delete paths one at a time and
 * checks what is left on disk. A cleaner gets its places from two asynchronous providers, one for
 * the disposable roots and one for the scanner's output folder, and each call adds the folders to
 * be spared. The tests cover which paths may go, that doubtful places or failing providers delete
 * nothing, and that overlapping calls share one loading of the roots.
 */
#include "infrastructure/services/capture/capture_source_cleaner.h"

#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace paginor {
namespace {

using test::runTask;

QString touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
    return path;
}

CaptureSourceCleaner::RootsProvider rootsOf(QStringList roots)
{
    return [roots]() -> QCoro::Task<QStringList> { co_return roots; };
}

CaptureSourceCleaner::ScannerDirProvider scannerDirOf(std::optional<QString> dir)
{
    return [dir]() -> QCoro::Task<std::optional<QString>> { co_return dir; };
}

// A small tree: a temporary and a cache root (the temporary one also reached through a link),
// the user's own pictures, a scanner output folder, and the session folders that must survive.
class CaptureSourceCleanerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = test::sandboxRoot() + "/cleaner";
        // The tree has a fixed place, so what an earlier test left is cleared first; a leftover
        // link would make the linking below fail.
        QDir(base).removeRecursively();
        tmp = base + "/system/tmp";
        cache = base + "/cache";
        pictures = base + "/home/Pictures";
        scans = base + "/scans";
        for (const QString &dir : {tmp, cache, pictures, scans}) {
            ASSERT_TRUE(QDir().mkpath(dir));
        }
        ASSERT_TRUE(QFile::link(base + "/system", base + "/linked-system"));
        originals = tmp + "/paginor_originals";
        piedade = tmp + "/paginor_piedade";
    }

    CaptureSourceCleaner standard() const
    {
        // The temporary root is given by way of the link, while files such as picker/copy.jpg are
        // named by their real path, so they match only when links are resolved.
        return CaptureSourceCleaner({.disposableRoots = rootsOf({base + "/linked-system/tmp", cache}),
                                     .scannerOutputDir = scannerDirOf(scans)});
    }

    // Both folders lie inside the temporary root, so sparing them has to win over the root being
    // disposable.
    QStringList sessionFolders() const { return {piedade, originals}; }

    QString base, tmp, cache, pictures, scans, originals, piedade;
};

TEST_F(CaptureSourceCleanerTest, DeletesOnlyDisposableFiles)
{
    struct Case
    {
        const char *what;
        QString path;
        bool deleted;
    };
    const QString userPhoto = touch(pictures + "/photo.jpg");
    ASSERT_TRUE(QFile::link(userPhoto, tmp + "/link-to-photo.jpg"));
    // The files are all created while the table is built, before the first deletion. A disposable
    // root covers sub-folders too, as picker/copy.jpg shows, but the scanner folder covers only
    // its direct children, and of those only names in the scanner's pattern with a lower-case
    // extension.
    const std::vector<Case> cases = {
        {"picker copy in the temporary folder", touch(tmp + "/picker/copy.jpg"), true},
        {"copy in the cache folder", touch(cache + "/a.png"), true},
        {"temporary file named through the linked system folder", touch(base + "/linked-system/tmp/b.jpg"), true},
        {"photo in the user's pictures", userPhoto, false},
        {"link in the temporary folder to the user's photo", tmp + "/link-to-photo.jpg", false},
        {"file in the originals folder", touch(originals + "/orig_1.jpg"), false},
        {"file in a Piedade session folder", touch(piedade + "/1_1/page.jpg"), false},
        {"relative path", QDir::current().relativeFilePath(touch(tmp + "/c.jpg")), false},
        {"path with a dot-dot component", touch(tmp + "/d.jpg").replace("/tmp/", "/tmp/../tmp/"), false},
        {"folder in the temporary folder", tmp + "/picker", false},
        {"scanner-made name", touch(scans + "/20240131-235959-1.jpg"), true},
        {"scanner-made name, .jpeg", touch(scans + "/20240131-235959-12.jpeg"), true},
        {"scanner-made name, .png", touch(scans + "/20240131-235959-3.png"), true},
        {"scanner-made name with upper-case extension", touch(scans + "/20240131-235959-1.JPG"), false},
        {"camera-style name in the scanner folder", touch(scans + "/IMG_0001.jpg"), false},
        {"scanner-made name in a sub-folder of the scanner folder", touch(scans + "/sub/20240131-235959-1.jpg"), false},
    };

    const CaptureSourceCleaner cleaner = standard();
    for (const Case &c : cases) {
        runTask(cleaner.deleteIfDisposable(c.path, sessionFolders()));
        // The relative path is skipped here; its file is checked by its full path after the loop.
        if (QFileInfo(c.path).isAbsolute()) {
            EXPECT_EQ(QFileInfo::exists(c.path), !c.deleted) << c.what;
        }
    }
    EXPECT_TRUE(QFileInfo(tmp + "/link-to-photo.jpg").isSymLink());
    // Looked at again because the link to it was handled after its own row.
    EXPECT_TRUE(QFileInfo::exists(userPhoto));
    EXPECT_TRUE(QFileInfo::exists(tmp + "/c.jpg"));
    EXPECT_TRUE(QFileInfo::exists(tmp + "/d.jpg"));
    // Empty by now, since its only file went with the first row, and still not removed.
    EXPECT_TRUE(QFileInfo(tmp + "/picker").isDir());
}

TEST_F(CaptureSourceCleanerTest, DoubtfulOrMissingPlacesDeleteNothing)
{
    const QString file = touch(tmp + "/copy.jpg");
    const QString scanned = touch(scans + "/20240131-235959-1.jpg");

    const CaptureSourceCleaner standardCleaner = standard();
    // The file lies outside the originals and would otherwise go; the one relative path is enough
    // to refuse the whole call.
    runTask(standardCleaner.deleteIfDisposable(file, {originals, "relative/protected"}));
    EXPECT_TRUE(QFileInfo::exists(file)) << "a relative protected path refuses the call";

    runTask(CaptureSourceCleaner::none().deleteIfDisposable(file, {}));
    EXPECT_TRUE(QFileInfo::exists(file)) << "none deletes nothing";

    const CaptureSourceCleaner fromRoot({.disposableRoots = rootsOf({"/"}), .scannerOutputDir = {}});
    runTask(fromRoot.deleteIfDisposable(file, {}));
    EXPECT_TRUE(QFileInfo::exists(file)) << "the root folder contains nothing";

    // These lambdas contain no co_return or co_await, so they are plain functions: the exception
    // leaves the provider call itself, not a task awaited later.
    const CaptureSourceCleaner failing(
        {.disposableRoots = []() -> QCoro::Task<QStringList> { throw std::runtime_error("no roots"); },
         .scannerOutputDir = []() -> QCoro::Task<std::optional<QString>> { throw std::runtime_error("no dir"); }});
    runTask(failing.deleteIfDisposable(file, {}));
    runTask(failing.deleteIfDisposable(scanned, {}));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(scanned));

    // The second root names the same folder as tmp, but its dot-dot component makes it as unusable
    // as a relative one.
    const CaptureSourceCleaner relativeRoots({.disposableRoots = rootsOf({"cleaner/system/tmp", tmp + "/../tmp"}),
                                              .scannerOutputDir = scannerDirOf("scans")});
    runTask(relativeRoots.deleteIfDisposable(file, {}));
    runTask(relativeRoots.deleteIfDisposable(scanned, {}));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(scanned));
}

TEST_F(CaptureSourceCleanerTest, LoadsItsPlacesOnceForConcurrentCalls)
{
    int asked = 0;
    const QString root = tmp;
    // The body reads root after its pause, and captures live in the lambda object rather than in
    // the coroutine, so that object has to outlive the load.
    const CaptureSourceCleaner cleaner({.disposableRoots = [&asked, root]() -> QCoro::Task<QStringList> {
                                            ++asked;
                                            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
                                            co_return QStringList{root};
                                        },
                                        .scannerOutputDir = {}});
    const QString a = touch(tmp + "/a.jpg");
    const QString b = touch(tmp + "/b.jpg");
    const QString c = touch(tmp + "/c.jpg");

    // A QCoro task starts running when it is called, so the second call begins while the first
    // load is still in its 20 ms pause; the third call comes after the load. Loading once per call
    // would count 3.
    auto first = cleaner.deleteIfDisposable(a, {});
    auto second = cleaner.deleteIfDisposable(b, {});
    runTask(std::move(first));
    runTask(std::move(second));
    runTask(cleaner.deleteIfDisposable(c, {}));

    EXPECT_EQ(asked, 1);
    for (const QString &path : {a, b, c}) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
}

} // namespace
} // namespace paginor

// The page editor's memory over a long document, in the real program and its own window:
// 30 photos imported as a user would, then the editor stepped from the first page to the
// last. The resident size is read once each page's picture and filter previews are shown;
// its growth after the first pages is set against one decoded editor picture. Usage, in a
// virtual display:
//   scripts/run-in-virtual-display.sh build/bench/paginor-editor-memory [PAGES]
#include "support/test_environment.h"
#include "walk/document_road.h"
#include "walk/screen_driver.h"

#include "app_delegate.h"
#include "main_window.h"
#include "qt_texts.h"
#include "synthetic_photo.h"
#include "tunables_restart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include <opencv2/imgcodecs.hpp>

#include <cstdio>

namespace {

using paginor::walk::programWindow;
using paginor::walk::ScreenDriver;

// The process's resident size in KiB, from the kernel's own account.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The introduction already seen, in the sandbox's preferences.
void skipIntroduction()
{
    QSettings preferences(QDir::homePath() + QStringLiteral("/.config/Paginor/Paginor/preferences.ini"),
                          QSettings::IniFormat);
    preferences.setValue(QStringLiteral("onboarding_complete"), true);
}

QStringList writePhotos(const QString &folder, int count)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/foto-%2.jpg").arg(folder).arg(i + 1, 2, 10, QLatin1Char('0'));
        if (cv::imwrite(path.toStdString(), paginor::bench::syntheticPhoto(cv::Size(4000, 3000), i),
                        {cv::IMWRITE_JPEG_QUALITY, 88}))
            paths << path;
    }
    return paths;
}

// The first item named `name` in `root`'s visual tree, else null.
QQuickItem *itemNamed(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

// The current page's picture once decoded: its decoded size, else an empty size.
QSize shownPictureSize(const ScreenDriver &screen)
{
    QQuickItem *pager = screen.named(QStringLiteral("editPager"));
    auto *current = pager ? pager->property("currentItem").value<QQuickItem *>() : nullptr;
    QQuickItem *image = current ? itemNamed(current, QStringLiteral("fittedImage")) : nullptr;
    if (!image || image->property("status").toInt() != 1 /* Image.Ready */)
        return {};
    return QSize(image->implicitWidth(), image->implicitHeight());
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program itself starts.
    paginor::host::restartWithTunables(argv);
    // A private HOME, TMPDIR and XDG folders, as the tests have them.
    paginor::test::enterSandbox();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paginor"));
    QApplication::setOrganizationName(QStringLiteral("Paginor"));
    skipIntroduction();
    const int pages = argc > 1 ? std::max(4, std::atoi(argv[1])) : 30;
    const QStringList photos = writePhotos(QDir::home().filePath(QStringLiteral("Fotos")), pages);
    if (photos.size() != pages)
        return fail(QStringLiteral("cannot write the photos"));

    paginor::host::AppDelegate::install();
    paginor::host::QtTexts::installBrazilianPortuguese(app);
    paginor::host::MainWindow program;
    if (!program.open() || !programWindow() || !QTest::qWaitForWindowExposed(programWindow()))
        return fail(QStringLiteral("the program's window did not open"));
    // The road keeps its screenshots in the sandbox unless PAGINOR_WALK_SHOTS names a folder.
    // Taking them also settles each step as the end-to-end walk does.
    QString shots = qEnvironmentVariable("PAGINOR_WALK_SHOTS");
    if (shots.isEmpty()) {
        shots = paginor::test::sandboxRoot() + QStringLiteral("/shots");
        QDir().mkpath(shots);
    }
    ScreenDriver screen(programWindow(), shots);

    for (const QString &failure :
         {paginor::walk::openNewTreasuryDocument(screen), paginor::walk::importPhotosToCropReview(screen, photos),
          paginor::walk::applyCropReviewToGrid(screen)}) {
        if (!failure.isEmpty())
            return fail(failure);
    }
    QQuickItem *first = screen.named(QStringLiteral("pageThumbnail"));
    if (!first)
        return fail(QStringLiteral("no thumbnail"));
    const long beforeEditorKiB = residentKiB();
    screen.click(first);

    // The editor opens on the page pressed: go back to the first.
    if (!screen.waitForNamed(QStringLiteral("editPager"), 30000))
        return fail(QStringLiteral("the editor did not open"));
    while (QQuickItem *previous = screen.named(QStringLiteral("editPrevious"))) {
        screen.click(previous);
        QTest::qWait(400);
    }

    long thirdPageKiB = 0;
    long peakKiB = 0;
    QSize pictureSize;
    for (int page = 1; page <= pages; ++page) {
        if (!screen.waitUntil([&] { return !(pictureSize = shownPictureSize(screen)).isEmpty(); }, 30000))
            return fail(QStringLiteral("page %1's picture was not shown: %2").arg(page).arg(screen.describeScreen()));
        if (!screen.waitUntil([&] { return screen.named(QStringLiteral("filterPicture")) != nullptr; }, 30000))
            return fail(QStringLiteral("page %1's filter previews were not shown").arg(page));
        // Let the neighbours' decodes and the previews' pictures land.
        QTest::qWait(600);
        const long kib = residentKiB();
        peakKiB = std::max(peakKiB, kib);
        if (page == 3)
            thirdPageKiB = kib;
        std::printf("{\"page\":%d,\"rss_mib\":%.1f}\n", page, kib / 1024.0);
        std::fflush(stdout);
        if (page < pages) {
            QQuickItem *next = screen.named(QStringLiteral("editNext"));
            if (!next)
                return fail(QStringLiteral("no next page button on page %1").arg(page));
            screen.click(next);
        }
    }
    const long lastKiB = residentKiB();
    const double pictureMiB = pictureSize.width() * pictureSize.height() * 4 / 1048576.0;
    const double growthMiB = (lastKiB - thirdPageKiB) / 1024.0;
    std::printf("{\"pages\":%d,\"grid_rss_mib\":%.1f,\"page3_rss_mib\":%.1f,\"last_rss_mib\":%.1f,"
                "\"peak_rss_mib\":%.1f,\"picture\":\"%dx%d\",\"picture_mib\":%.1f,\"growth_mib\":%.1f,"
                "\"growth_in_pictures\":%.2f}\n",
                pages, beforeEditorKiB / 1024.0, thirdPageKiB / 1024.0, lastKiB / 1024.0, peakKiB / 1024.0,
                pictureSize.width(), pictureSize.height(), pictureMiB, growthMiB, growthMiB / pictureMiB);
    return 0;
}

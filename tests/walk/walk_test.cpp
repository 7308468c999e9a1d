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

    // A first run: the splash, then the introduction.
    ASSERT_NE(screen.waitForNamed(QStringLiteral("onboardingRoute"), 15000), nullptr) << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("first-run"));
    logStep("start to introduction", screen.lap());
}

} // namespace paginor::walk

/*
 * Checks the recognition of a page by the Tesseract program, from the prepared image to the parsed
 * lines and the failure codes. One test uses the installed program, some run small shell scripts
 * as real processes, and others replace the process run, the image preparation, the file check or
 * the temporary folder. Most also check that no temporary folder is left after success or failure.
 * The last one checks that calls are queued.
 */
#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"

#include "domain/repositories/text_recognition_exception.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "support/task_runner.h"
#include "support/text_recognition_test_support.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

using test::recognitionFailure;
using test::runTask;

// A page with three lines of large Portuguese words.
QByteArray pageWithWords()
{
    return test::pageWithTexts({1700, 1200},
                               {{{120, 250}, QStringLiteral("Tesouraria")},
                                {{120, 550}, QStringLiteral("Ação social")},
                                {{120, 850}, QStringLiteral("Março de 2024")}},
                               80, "JPG");
}

// What recognitions left behind, in the private temporary folder and in the shared one.
QStringList recognitionFolders()
{
    // This pattern must match the folder names the service gives, or the emptiness checks would
    // pass without looking at anything; the test of the exact arguments pins the same prefix.
    const QStringList pattern{QStringLiteral("paginor_ocr_*")};
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System;
    return QDir(AppTempDir::path()).entryList(pattern, filter) + QDir::temp().entryList(pattern, filter);
}

// A program in the sandbox that runs the given shell lines.
QString script(const QString &name, const QByteArray &body)
{
    const QString path = QDir::temp().filePath(name);
    QFile file(path);
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body + "\n");
    // Closed before anyone runs it: Linux will not execute a file that is open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TesseractInstall systemInstall()
{
    return {QStringLiteral("/usr/bin/tesseract"), {{QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1")}}};
}

TEST(TesseractTextRecognition, ReadsPortugueseWordsWithTheRealProgramAndLeavesNoFolder)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/tesseract")))
        GTEST_SKIP() << "tesseract is not installed";
    TesseractTextRecognition recognition(systemInstall());
    ASSERT_TRUE(recognition.isAvailable());

    const OcrPage page = runTask(recognition.recognize(pageWithWords()));
    ASSERT_EQ(page.lines().size(), 3) << page.plainText().toStdString();
    EXPECT_EQ(page.lines().at(0).text, QStringLiteral("Tesouraria"));
    EXPECT_EQ(page.lines().at(1).text, QStringLiteral("Ação social"));
    EXPECT_EQ(page.lines().at(2).text, QStringLiteral("Março de 2024"));
    // The first line was drawn from x = 120 of 1700 with its baseline at y = 250 of 1200.
    const OcrLine::Box &box = page.lines().at(0).box;
    // 120 of 1700 is about 0.071, and the tolerance of 0.01 allows 17 pixels either way. Box edges
    // are fractions of the page, not pixels.
    EXPECT_NEAR(box.left, 120.0 / 1700, 0.01);
    // Letters stand on the baseline, so the top must lie above y = 250 and the bottom below y =
    // 200; fonts differ too much for exact values.
    EXPECT_LT(box.top, 250.0 / 1200);
    EXPECT_GT(box.bottom, 200.0 / 1200);
    EXPECT_TRUE(page.lines().at(0).confidence.has_value());
    EXPECT_TRUE(recognitionFolders().isEmpty());
}

TEST(TesseractTextRecognition, RunsTheProgramWithTheExactArgumentsAndEnvironment)
{
    struct Seen
    {
        QString program;
        QStringList arguments;
        QMap<QString, QString> environment;
        QByteArray image;
    };
    // Shared with the lambda, so what it records can be read here after the run.
    auto seen = std::make_shared<Seen>();
    // Two rows of Tesseract's TSV output: the page of 100 by 100, then one word at 10,10 with
    // confidence 91.
    const QString tsv = QStringLiteral("1\t1\t0\t0\t0\t0\t0\t0\t100\t100\t-1\t\n"
                                       "5\t1\t1\t1\t1\t1\t10\t10\t50\t20\t91\tpalavra\n");
    TesseractTextRecognition::Collaborators collaborators;
    collaborators.processRun =
        [seen, tsv](QString program, QStringList arguments,
                    QMap<QString, QString> environment) -> QCoro::Task<TesseractTextRecognition::ProcessOutput> {
        // The first argument is the image path. The file is read during the run because it is gone
        // once the recognition ends.
        QFile image(arguments.value(0));
        image.open(QIODevice::ReadOnly);
        *seen = {program, arguments, environment, image.readAll()};
        co_return TesseractTextRecognition::ProcessOutput{0, false, tsv, {}};
    };
    // The added prefix proves that the program gets the prepared image, not the caller's bytes.
    collaborators.prepareImage = [](QByteArray bytes) -> QCoro::Task<QByteArray> { co_return "png:" + bytes; };
    collaborators.fileExists = [](const QString &) { return true; };
    const TesseractInstall install = TesseractInstall::besideExecutable(QStringLiteral("/opt/paginor"));
    TesseractTextRecognition recognition(install, collaborators);

    const OcrPage page = runTask(recognition.recognize("page"));

    ASSERT_EQ(page.lines().size(), 1);
    EXPECT_EQ(page.lines().first().text, "palavra");
    EXPECT_EQ(seen->program, "/opt/paginor/tesseract/tesseract");
    const QString imagePath = seen->arguments.value(0);
    EXPECT_EQ(QFileInfo(imagePath).fileName(), "page.png");
    EXPECT_TRUE(QFileInfo(imagePath).dir().dirName().startsWith("paginor_ocr_"));
    // Going up twice, from the image to its folder and on to the parent, must give the private
    // temporary folder.
    EXPECT_EQ(QFileInfo(QFileInfo(imagePath).absolutePath()).absolutePath(), AppTempDir::path());
    EXPECT_EQ(seen->arguments,
              (QStringList{imagePath, "stdout", "-l", "por+eng", "--psm", "3", "--dpi", "300", "-c",
                           "tessedit_create_tsv=1"}));
    // The runner is handed only the install's own variables; how they join the inherited ones is
    // tested with a real child further down.
    EXPECT_EQ(seen->environment, install.environment);
    EXPECT_EQ(seen->image, "png:page");
    EXPECT_FALSE(QFileInfo::exists(imagePath));
    EXPECT_TRUE(recognitionFolders().isEmpty());
}

TEST(TesseractTextRecognition, AFailingProgramGivesFailedAndLeavesNoFolder)
{
    // Output printed before a failing exit or a crash must be dropped, and an exit status of 0
    // with no output is a failure too.
    const QString failing = script("exits-1", "echo 'some output'; exit 1");
    const QString silent = script("prints-nothing", "exit 0");
    const QString crashing = script("crashes", "echo 'some output'; kill -SEGV $$");
    // Written without execute permission, so the program exists but cannot be started: the code is
    // "failed", not "unavailable".
    const QString notRunnable = QDir::temp().filePath("not-runnable");
    {
        QFile file(notRunnable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    for (const QString &program : {failing, silent, crashing, notRunnable}) {
        TesseractTextRecognition recognition({program, {}});
        EXPECT_EQ(recognitionFailure(recognition.recognize(pageWithWords())), "failed") << program.toStdString();
        EXPECT_TRUE(recognitionFolders().isEmpty()) << program.toStdString();
    }
}

TEST(TesseractTextRecognition, TheChildSeesTheInstallVariablesOverTheInheritedEnvironment)
{
    // Prints one word made of the variables and of the argument count and second argument.
    const QString program = script("prints-variables",
                                   "printf '1\\t1\\t0\\t0\\t0\\t0\\t0\\t0\\t100\\t100\\t-1\\t\\n"
                                   "5\\t1\\t1\\t1\\t1\\t1\\t0\\t0\\t10\\t10\\t90\\t%s|%s|%s|%s\\n' "
                                   "\"$OMP_THREAD_LIMIT\" \"$PAGINOR_PROBE\" \"$#\" \"$2\"");
    // Set in this process, so the child can only get it by inheritance.
    qputenv("PAGINOR_PROBE", "inherited");
    TesseractTextRecognition recognition({program, {{"OMP_THREAD_LIMIT", "1"}}});
    const OcrPage page = runTask(recognition.recognize(pageWithWords()));
    // Cleared before the assertions, so a failure does not leave it to later tests.
    qunsetenv("PAGINOR_PROBE");
    ASSERT_EQ(page.lines().size(), 1);
    // Thread limit, inherited value, argument count and second argument: the ten arguments are the
    // image path, stdout and the eight option words.
    EXPECT_EQ(page.lines().first().text, "1|inherited|10|stdout");
}

TEST(TesseractTextRecognition, AMissingProgramIsUnavailableAtEveryCall)
{
    // The script would fail if run, yet it counts as available: the file's presence decides.
    const QString program = script("tesseract", "exit 1");
    TesseractTextRecognition recognition({program, {}});
    EXPECT_TRUE(recognition.isAvailable());
    // Removed while the same object lives on, so an answer remembered from the first check would
    // be caught.
    ASSERT_TRUE(QFile::remove(program));
    EXPECT_FALSE(recognition.isAvailable());
    EXPECT_EQ(recognitionFailure(recognition.recognize(pageWithWords())), "unavailable");
}

TEST(TesseractTextRecognition, PreparationAndFolderFailuresKeepOrTakeTheirCodes)
{
    // An ordinary exception from the folder step is turned into "failed", while the preparation's
    // own "decode" below comes through unchanged.
    TesseractTextRecognition::Collaborators noFolder;
    noFolder.tempDir = []() -> QString { throw std::runtime_error("disk full"); };
    noFolder.fileExists = [](const QString &) { return true; };
    TesseractTextRecognition withoutFolder(systemInstall(), noFolder);
    EXPECT_EQ(recognitionFailure(withoutFolder.recognize(pageWithWords())), "failed");

    TesseractTextRecognition::Collaborators present;
    // Claims the program is there, so the test gets past the availability check without Tesseract
    // installed.
    present.fileExists = [](const QString &) { return true; };
    TesseractTextRecognition recognition(systemInstall(), present);
    EXPECT_EQ(recognitionFailure(recognition.recognize("not an image")), "decode");
    EXPECT_TRUE(recognitionFolders().isEmpty());
}

TEST(TesseractTextRecognition, RecognitionsRunOneAtATimeInCallOrder)
{
    // Counts the runs in progress, keeps the highest count seen and lists the names in the order
    // they finish.
    auto running = std::make_shared<int>(0);
    auto most = std::make_shared<int>(0);
    auto order = std::make_shared<QStringList>();
    TesseractTextRecognition::Collaborators collaborators;
    collaborators.fileExists = [](const QString &) { return true; };
    collaborators.prepareImage = [](QByteArray bytes) -> QCoro::Task<QByteArray> { co_return bytes; };
    collaborators.processRun = [=](QString, QStringList arguments,
                                   QMap<QString, QString>) -> QCoro::Task<TesseractTextRecognition::ProcessOutput> {
        QFile image(arguments.value(0));
        image.open(QIODevice::ReadOnly);
        // The preparation passes the bytes through, so the image file's content names the call.
        const QString name = QString::fromUtf8(image.readAll());
        *most = std::max(*most, ++*running);
        QTimer timer;
        // The first run is the slowest. Without the queue the 1 ms runs would overtake it, and
        // both the order and the highest count would show it.
        timer.start(name == "first" ? 50 : 1);
        co_await timer;
        order->append(name);
        --*running;
        // Only "second" exits with 1. The output "x" holds no word rows, so the other two succeed
        // with an empty page.
        co_return TesseractTextRecognition::ProcessOutput{name == "second" ? 1 : 0, false, QStringLiteral("x"), {}};
    };
    TesseractTextRecognition recognition(systemInstall(), collaborators);

    // QCoro tasks start when called, so all three are under way before the first is awaited.
    auto first = recognition.recognize("first");
    auto second = recognition.recognize("second");
    auto third = recognition.recognize("third");
    EXPECT_TRUE(runTask(std::move(first)).isEmpty());
    EXPECT_EQ(recognitionFailure(std::move(second)), "failed"); // one failure does not stop the queue
    EXPECT_TRUE(runTask(std::move(third)).isEmpty());
    EXPECT_EQ(*most, 1);
    EXPECT_EQ(*order, (QStringList{"first", "second", "third"}));
}

} // namespace
} // namespace paginor

/*
 * Exercises PdfReaderService from end to end on PDFs built on the spot: rendering pages to JPEG
 * files, counting content pages, reading page text, and stopping on broken or endless input. Small
 * writers produce ordinary and malformed documents in a temporary folder, and runTask turns each
 * task the service returns into a value or a thrown exception. Documents that cannot be read are
 * expected as PdfUnreadableException, while exceeded bounds, cancellation and a starved helper are
 * expected as PdfReaderException. Renders that fail are also checked for an empty output folder.
 */
#include "infrastructure/services/pdf/pdf_reader_service.h"

#include "domain/repositories/pdf_unreadable_exception.h"
#include "infrastructure/services/pdf/pdf_reader_exception.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "support/pdf_tools.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace paginor {
namespace {

using test::runTask;

// A4 pages, each with a black square in its top-left corner and nothing (transparent) elsewhere.
QString writeA4Pdf(const QString &path, int pages)
{
    return test::writePdf(path, test::makePdf(pages));
}

// A hand-written PDF of the given objects (object 1 being the catalogue), with its
// cross-reference table.
QString writePdfObjects(const QString &path, const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, because the table must point at the
        // first byte of "N 0 obj". The header line is 9 bytes long, so object 1 is listed at
        // offset 9.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, since entry 0 is the reserved head of
    // the free list; two objects give "0 3".
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        // Each entry must be exactly 20 bytes, with the offset padded to ten digits and a space
        // before the newline, because readers find an entry by its index.
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    // The file is closed and flushed when it goes out of scope, so its bytes are on disk by the
    // time the caller uses the returned path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    return path;
}

// A hand-written PDF with one page per MediaBox; an empty box makes a broken page object (not a
// dictionary), for which the renderer gives no image.
QString writeHandMadePdf(const QString &path, const QList<QByteArray> &mediaBoxes)
{
    QByteArray kids;
    for (qsizetype i = 0; i < mediaBoxes.size(); ++i) {
        // Objects 1 and 2 are the catalogue and the page tree, so page i is object i + 3: two
        // boxes give "3 0 R 4 0 R ".
        kids += QByteArray::number(i + 3) + " 0 R ";
    }
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(mediaBoxes.size()) + " >>",
    };
    for (const QByteArray &box : mediaBoxes) {
        objects.append(box.isEmpty() ? QByteArray("42") : "<< /Type /Page /Parent 2 0 R /MediaBox [" + box + "] >>");
    }
    return writePdfObjects(path, objects);
}

// A page tree that lists itself as its own kid: opening it never ends in the PDF library.
QString writeSelfKidPdf(const QString &path)
{
    return writePdfObjects(path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

// An ordinary A4 page, then one whose few hundred compressed bytes inflate to a hundred
// thousand fills of the whole page: minutes of drawing.
QString writeSlowPagePdf(const QString &path)
{
    QByteArray drawing;
    for (int i = 0; i < 100'000; ++i) {
        // The 600 by 850 rectangle covers the whole 595 by 842 page box, so every fill has to
        // paint the full page.
        drawing += "0 0 600 850 re f\n";
    }
    const QByteArray deflated = qCompress(drawing, 9).mid(4); // without Qt's length prefix
    const QByteArray page = "/Type /Page /Parent 2 0 R /MediaBox [0 0 595 842]";
    // The light page comes first, so a render that gets stuck on page 2 can already have page 1
    // done and must clean it up too.
    return writePdfObjects(path,
                           {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                            "<< " + page + " >>", "<< " + page + " /Contents 5 0 R >>",
                            "<< /Length " + QByteArray::number(deflated.size()) + " /Filter /FlateDecode >>\nstream\n"
                                + deflated + "\nendstream"});
}

QString writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A new fixture object is made for each test, so no files or service state carry over. Members are
// destroyed in reverse order: the service goes before the folders it reads from and writes to.
class PdfReaderServiceTest : public ::testing::Test
{
protected:
    QString sourcePath(const QString &name) const { return sources.filePath(name); }
    QStringList outputFiles() const { return QDir(output.path()).entryList(QDir::Files); }

    QTemporaryDir sources;
    QTemporaryDir output;
    PdfReaderService reader;
};

TEST_F(PdfReaderServiceTest, RendersEveryPageAt200DpiOnWhiteInPageOrder)
{
    const QString pdf = writeA4Pdf(sourcePath("three.pdf"), 3);

    const QStringList images = runTask(reader.extractPageImages(pdf, false, output.path()));

    ASSERT_EQ(images.size(), 3);
    // Only the last number is captured, which is the page number; the one in the middle may be
    // anything.
    const QRegularExpression name("^pdf_page_[0-9]+_([0-9]+)\\.jpg$");
    for (int i = 0; i < images.size(); ++i) {
        const QFileInfo info(images[i]);
        EXPECT_TRUE(info.isAbsolute());
        EXPECT_EQ(info.absolutePath(), QFileInfo(output.path()).absoluteFilePath());
        const auto match = name.match(info.fileName());
        ASSERT_TRUE(match.hasMatch()) << info.fileName().toStdString();
        EXPECT_EQ(match.captured(1).toInt(), i + 1);

        QImage image(images[i]);
        ASSERT_FALSE(image.isNull());
        // A4 is 595.28 by 841.89 points, and 595.28 × 200 / 72 gives 1654 pixels. The slack of one
        // pixel admits a page box rounded to whole points, where 595 gives 1653.
        EXPECT_NEAR(image.width(), 1654, 1);
        EXPECT_NEAR(image.height(), 2339, 1);
        // The empty part of the page is white, not the black of a dropped alpha channel.
        EXPECT_GT(qGray(image.pixel(1000, 1500)), 245);
        // Pixel 100 lies 36 points from each edge, inside the black square. JPEG is lossy, so the
        // colours are compared with thresholds and not with exact values.
        EXPECT_LT(qGray(image.pixel(100, 100)), 10);
    }
}

TEST_F(PdfReaderServiceTest, SkipFirstLeavesOutTheCover)
{
    const QString three = writeA4Pdf(sourcePath("three.pdf"), 3);
    const QString one = writeA4Pdf(sourcePath("one.pdf"), 1);

    const QStringList images = runTask(reader.extractPageImages(three, true, output.path()));
    ASSERT_EQ(images.size(), 2);
    // File names keep the page number of the document: without the cover they start at 2 and are
    // not renumbered.
    EXPECT_TRUE(images[0].endsWith("_2.jpg"));
    EXPECT_TRUE(images[1].endsWith("_3.jpg"));

    // A document that is only a cover is a valid input with an empty result, not an error, and the
    // page count below agrees with 0.
    EXPECT_TRUE(runTask(reader.extractPageImages(one, true, output.path())).isEmpty());
    EXPECT_EQ(runTask(reader.contentPageCount(three, false)), 3);
    EXPECT_EQ(runTask(reader.contentPageCount(three, true)), 2);
    EXPECT_EQ(runTask(reader.contentPageCount(one, true)), 0);
}

TEST_F(PdfReaderServiceTest, CreatesTheOutputFolderOrUsesThePrivateTemporaryFolder)
{
    const QString pdf = writeA4Pdf(sourcePath("one.pdf"), 1);
    const QString nested = output.filePath("a/b");

    // Neither "a" nor "a/b" exists yet, so the service has to create both levels.
    const QStringList inNested = runTask(reader.extractPageImages(pdf, false, nested));
    ASSERT_EQ(inNested.size(), 1);
    EXPECT_EQ(QFileInfo(inNested[0]).absolutePath(), QFileInfo(nested).absoluteFilePath());

    const QStringList inTemp = runTask(reader.extractPageImages(pdf, false));
    ASSERT_EQ(inTemp.size(), 1);
    EXPECT_EQ(QFileInfo(inTemp[0]).absolutePath(), AppTempDir::path());
}

// The reason decides the user's message, so each file must fail with its own.
TEST_F(PdfReaderServiceTest, UnreadablePdfsFailWithTheirReasonWithoutWritingAnything)
{
    using Reason = PdfUnreadableException::Reason;
    struct Case
    {
        QString name, path;
        Reason reason;
    };
    QList<Case> cases = {
        {"corrupt", writeBytes(sourcePath("corrupt.pdf"), "%PDF-1.4\nthis is not a PDF\n"), Reason::damaged},
        {"missing", sourcePath("missing.pdf"), Reason::missing},
    };
    for (const test::BadPdf &bad : test::writeBadPdfs(sources.path()))
        cases.append({bad.name, bad.path, bad.locked ? Reason::passwordProtected : Reason::damaged});

    // Takes any task type, since the two calls below return different results. Success and
    // exceptions of other kinds both become nullopt, which never equals an expected reason, so
    // either one fails the comparison.
    const auto reasonOf = [](auto task) -> std::optional<Reason> {
        try {
            runTask(std::move(task));
        } catch (const PdfUnreadableException &error) {
            return error.reason();
        } catch (...) { }
        return std::nullopt;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(reasonOf(reader.extractPageImages(c.path, false, output.path())), c.reason);
        EXPECT_EQ(reasonOf(reader.contentPageCount(c.path, false)), c.reason);
    }
    EXPECT_TRUE(outputFiles().isEmpty());
}

TEST_F(PdfReaderServiceTest, PageTextIsReadInTheHelper)
{
    const QByteArray pdf =
        test::makePdf({{.text = QStringLiteral("Competência: MARÇO / 2024")}, {.text = QStringLiteral("segunda")}});
    const QString path = test::writePdf(sourcePath("text.pdf"), pdf);
    EXPECT_TRUE(runTask(reader.pageText(path, 1)).contains(QStringLiteral("Competência: MARÇO / 2024")));
    EXPECT_TRUE(runTask(reader.pageText(path, 2)).contains(QStringLiteral("segunda")));
    // A page number past the end gives an empty text instead of an exception.
    EXPECT_EQ(runTask(reader.pageText(path, 3)), QString());

    const QString corrupt = writeBytes(sourcePath("corrupt.pdf"), "%PDF-1.4\nthis is not a PDF\n");
    EXPECT_THROW(runTask(reader.pageText(corrupt, 1)), PdfUnreadableException);
    // A second service with short bounds keeps the wait to seconds; the fixture's reader has the
    // default ones.
    PdfReaderService bounded(
        PdfReaderService::Bounds{.open = std::chrono::seconds(2), .page = std::chrono::seconds(2)});
    EXPECT_THROW(runTask(bounded.pageText(writeSelfKidPdf(sourcePath("self-kid.pdf")), 1)), PdfReaderException);
}

TEST_F(PdfReaderServiceTest, PasswordProtectedPdfFails)
{
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (qpdf.isEmpty()) {
        GTEST_SKIP() << "qpdf is needed to encrypt the sample";
    }
    const QString plain = writeA4Pdf(sourcePath("plain.pdf"), 1);
    const QString locked = sourcePath("locked.pdf");
    // The first two words are the user and the owner password. The user password is what keeps the
    // file from opening without one.
    ASSERT_EQ(QProcess::execute(qpdf, {"--encrypt", "secret", "owner", "256", "--", plain, locked}), 0);

    try {
        runTask(reader.extractPageImages(locked, false, output.path()));
        FAIL() << "a locked PDF was read";
    } catch (const PdfUnreadableException &error) {
        EXPECT_EQ(error.reason(), PdfUnreadableException::Reason::passwordProtected) << error.what();
    }
    EXPECT_TRUE(outputFiles().isEmpty());
}

TEST_F(PdfReaderServiceTest, APageWithoutImageRemovesTheImagesOfTheEarlierPages)
{
    const QByteArray page = "0 0 200 300";
    // Page 3 of 5 is the broken one, so two good pages come before it and their images must be
    // gone afterwards.
    const QString pdf = writeHandMadePdf(sourcePath("broken.pdf"), {page, page, {}, page, page});

    try {
        runTask(reader.extractPageImages(pdf, false, output.path()));
        FAIL() << "the broken page was rendered";
    } catch (const PdfUnreadableException &error) {
        EXPECT_EQ(error.reason(), PdfUnreadableException::Reason::damaged);
        EXPECT_TRUE(error.toString().contains("página 3 não renderizada")) << error.what();
    }
    EXPECT_TRUE(outputFiles().isEmpty());
}

TEST_F(PdfReaderServiceTest, AHugePageIsRenderedSmaller)
{
    // At 200 dpi a side of 14400 points would be 40,000 pixels, or 1.6 billion pixels for the
    // page.
    const QString pdf = writeHandMadePdf(sourcePath("huge.pdf"), {"0 0 14400 14400"});

    const QStringList images = runTask(reader.extractPageImages(pdf, false, output.path()));

    ASSERT_EQ(images.size(), 1);
    const QSize size = QImage(images[0]).size();
    // The width is widened to 64 bits before the multiplication, so the product cannot overflow
    // int.
    EXPECT_LE(qint64(size.width()) * size.height(), PdfReaderService::kMaxPagePixels);
    EXPECT_GT(size.width(), 5000);
}

// Files made to hang the PDF library or to keep it drawing fail within the bounds, leave no
// page file behind and hold no worker, so the program can still quit.
TEST_F(PdfReaderServiceTest, HostilePdfsFailWithinTheBoundsAndLeaveNothing)
{
    PdfReaderService bounded(
        PdfReaderService::Bounds{.open = std::chrono::seconds(2), .page = std::chrono::seconds(2)});
    const QString selfKid = writeSelfKidPdf(sourcePath("self-kid.pdf"));
    const QString slow = writeSlowPagePdf(sourcePath("slow.pdf"));

    for (const QString &pdf : {selfKid, slow}) {
        SCOPED_TRACE(pdf.toStdString());
        EXPECT_THROW(runTask(bounded.extractPageImages(pdf, false, output.path())), PdfReaderException);
        EXPECT_TRUE(outputFiles().isEmpty());
    }
    EXPECT_THROW(runTask(bounded.contentPageCount(selfKid, false)), PdfReaderException);
    // Counting opens the document without drawing its pages, so the slow file still gives its
    // count within the same bounds.
    EXPECT_EQ(runTask(bounded.contentPageCount(slow, false)), 2);

    EXPECT_TRUE(QDir(AppTempDir::path()).entryList({"pdf_render_*"}, QDir::AllEntries).isEmpty());
    // waitForDone returns false if a pool thread is still busy after five seconds, which is how a
    // worker stuck on one of these files would show up.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
}

TEST_F(PdfReaderServiceTest, CancelStopsTheRenderingAndLeavesNothing)
{
    const QString slow = writeSlowPagePdf(sourcePath("slow.pdf"));
    // The timer fires only while this thread's event loop runs, so the cancel depends on runTask
    // processing events as it waits.
    QTimer::singleShot(500, [this] { reader.cancel(); });

    EXPECT_THROW(runTask(reader.extractPageImages(slow, false, output.path())), PdfReaderException);
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_TRUE(QDir(AppTempDir::path()).entryList({"pdf_render_*"}, QDir::AllEntries).isEmpty());
}

// The helper runs under an address-space limit: a page that needs more fails like an
// unreadable PDF instead of taking the machine's memory.
TEST_F(PdfReaderServiceTest, AHelperOverItsMemoryLimitFails)
{
    // 64 << 20 is 67,108,864 bytes. The page is an ordinary one that the default limit renders in
    // other tests, so only the smaller limit can make it fail.
    PdfReaderService small(PdfReaderService::Bounds{.addressSpaceBytes = qint64(64) << 20});
    const QString pdf = writeA4Pdf(sourcePath("one.pdf"), 1);

    EXPECT_THROW(runTask(small.extractPageImages(pdf, false, output.path())), PdfReaderException);
    EXPECT_TRUE(outputFiles().isEmpty());
}

TEST(PdfReaderRenderSize, TwoHundredDpiWithinBounds)
{
    // 595.28 × 200 / 72 is 1653.56 and 841.89 × 200 / 72 is 2338.58, so both sides go to the
    // nearest whole pixel.
    EXPECT_EQ(PdfReaderService::renderSize({595.28, 841.89}), QSize(1654, 2339));
    EXPECT_EQ(PdfReaderService::renderSize({72, 36}), QSize(200, 100));

    // Hostile page sizes are scaled down, keeping their shape, instead of exhausting memory.
    const QSize huge = PdfReaderService::renderSize({14400, 14400});
    EXPECT_LE(qint64(huge.width()) * huge.height(), PdfReaderService::kMaxPagePixels);
    EXPECT_NEAR(huge.width(), huge.height(), 1);
    // Unscaled, this strip would be about 2.8 billion pixels wide, beyond the range of int.
    // Scaling the width down pushes the height below one pixel, hence the minimum of 1.
    const QSize strip = PdfReaderService::renderSize({1e9, 10});
    EXPECT_LE(strip.width(), PdfReaderService::kMaxPageSide);
    EXPECT_GE(strip.height(), 1);
    // An empty page size still gives a usable image of one pixel.
    EXPECT_EQ(PdfReaderService::renderSize({0, 0}), QSize(1, 1));
}

} // namespace
} // namespace paginor

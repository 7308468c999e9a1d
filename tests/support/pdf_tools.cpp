/*
 * Makes sample PDFs and JPEGs for tests and reads PDFs back through command-line tools, so that
 * what is checked does not depend on the program's own PDF code. The reading functions go through
 * runTool, then cut the tool's text output into words, sizes or font rows, or collect the image
 * files it wrote. Problems are recorded as non-fatal gtest failures, so a caller still gets a
 * value back and carries on. Samples without a path of their own and extracted images share one
 * temporary folder.
 */
#include "support/pdf_tools.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace paginor::test {

ToolResult runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start " << program.toStdString();
        return result;
    }
    // Ends the tool's standard input, so a tool that reads from it sees the end of the input
    // instead of waiting.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    // A tool that crashed has no meaningful exit code; -1 makes the callers' checks for 0 fail.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

namespace {
QString scratchFolder()
{
    // Made on the first call and removed when the program exits, so paths handed out stay valid
    // across tests.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pdf-check-XXXXXX"));
    return dir.path();
}
} // namespace

QString writePdf(const QByteArray &bytes)
{
    static int counter = 0;
    return writePdf(scratchFolder() + QStringLiteral("/doc%1.pdf").arg(++counter), bytes);
}

QString writePdf(const QString &path, const QByteArray &bytes)
{
    // The path is returned even when the write fails; the test is marked as failed but goes on.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QList<BadPdf> writeBadPdfs(const QString &folder)
{
    const QDir dir(folder);
    const QString plain = writePdf(dir.filePath(QStringLiteral("plain.pdf")), makePdf(2));
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    // qpdf takes the user password, the owner password and the key length in bits, with "--"
    // closing the encryption options. The user password must not be empty, or the file would open
    // without one.
    const ToolResult encrypted = runTool(QStringLiteral("qpdf"),
                                         {QStringLiteral("--encrypt"), QStringLiteral("senha"), QStringLiteral("dono"),
                                          QStringLiteral("256"), QStringLiteral("--"), plain, locked});
    if (encrypted.exitCode != 0)
        ADD_FAILURE() << "qpdf could not lock the sample: " << encrypted.err.toStdString();
    // A PDF keeps its cross-reference table and trailer at the end, so the first half alone lacks
    // what a reader starts from.
    const QByteArray whole = makePdf(2);
    const QString damaged = QStringLiteral(": o arquivo está danificado ou não é um PDF.");
    return {
        {QStringLiteral("locked by a password"), locked, true, QStringLiteral(": o PDF está protegido por senha.")},
        {QStringLiteral("cut off half-way"),
         writePdf(dir.filePath(QStringLiteral("truncated.pdf")), whole.left(whole.size() / 2)), false, damaged},
        {QStringLiteral("text named .pdf"),
         writePdf(dir.filePath(QStringLiteral("notes.pdf")), QByteArrayLiteral("Lista de compras\nArroz\nFeijão\n")),
         false, damaged},
    };
}

// A bound of zero or less is left out: 0 and 0 read the whole document, 2 and 2 just the second
// page. The final "-" sends the text to standard output.
QString pdfText(const QString &path, int firstPage, int lastPage)
{
    QStringList args;
    if (firstPage > 0)
        args << QStringLiteral("-f") << QString::number(firstPage);
    if (lastPage > 0)
        args << QStringLiteral("-l") << QString::number(lastPage);
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-");
    const ToolResult r = runTool(QStringLiteral("pdftotext"), args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out);
}

std::vector<PdfWord> pdfWords(const QString &path, int page)
{
    const ToolResult r = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    auto it = word.globalMatch(QString::fromUtf8(r.out));
    while (it.hasNext()) {
        const auto m = it.next();
        // The word's text is the fifth group but the first field; the four edges follow in the
        // order xMin, yMin, xMax, yMax.
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

std::vector<QSize> pdfPageSizes(const QString &path)
{
    // Without a page range pdfinfo prints one size, that of the first page. The range makes it
    // print a numbered line per page, and the high upper bound is cut down to the real page count.
    const ToolResult r =
        runTool(QStringLiteral("pdfinfo"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<QSize> sizes;
    static const QRegularExpression line(QStringLiteral("^Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromUtf8(r.out));
    while (it.hasNext()) {
        const auto m = it.next();
        // Rounded to whole points so sizes compare exactly: 595.276 x 841.89 becomes 595 x 842.
        sizes.emplace_back(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
    }
    return sizes;
}

std::vector<FontRow> pdfFonts(const QString &path)
{
    const ToolResult r = runTool(QStringLiteral("pdffonts"), {path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<FontRow> rows;
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // name type encoding emb sub uni object ID; the type may hold spaces ("CID TrueType").
    static const QRegularExpression row(
        QStringLiteral("^(\\S+) +(.+?) +(\\S+) +(yes|no) +(yes|no) +(yes|no) +[0-9]+ +[0-9]+$"));
    // The two heading lines do not match the pattern, which needs three yes/no columns and two
    // closing numbers, so they are skipped.
    for (const QString &l : lines) {
        const auto m = row.match(l);
        if (!m.hasMatch())
            continue;
        FontRow f;
        f.name = m.captured(1);
        f.type = m.captured(2);
        f.embedded = m.captured(4) == QLatin1String("yes");
        f.subset = m.captured(5) == QLatin1String("yes");
        f.unicode = m.captured(6) == QLatin1String("yes");
        rows.push_back(f);
    }
    return rows;
}

std::vector<QByteArray> pdfJpegImages(const QString &path)
{
    const QString out = scratchFolder() + QStringLiteral("/images-") + QFileInfo(path).baseName();
    // A file of the same name read earlier must not lend its images.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    // With -all, JPEG images are written out as .jpg files in their stored form, while other kinds
    // get other extensions and are left out below. The numbered names keep the order of
    // extraction.
    const ToolResult r =
        runTool(QStringLiteral("pdfimages"), {QStringLiteral("-all"), path, out + QStringLiteral("/img")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<QByteArray> images;
    const QStringList names = QDir(out).entryList({QStringLiteral("img-*.jpg")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile f(out + QLatin1Char('/') + name);
        if (f.open(QIODevice::ReadOnly))
            images.push_back(f.readAll());
    }
    return images;
}

// The two blocks are placed unevenly so that a turned or mirrored picture looks different. At 40 x
// 60 the coloured one covers 20 x 20 from the corner and the black one 20 x 20 from (13, 30).
QByteArray makeJpeg(int width, int height, QColor colour, int quality)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 3, colour);
    painter.fillRect(width / 3, height / 2, width / 2, height / 3, Qt::black);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

QByteArray makePdf(const QList<PdfPage> &pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // At 72 dots per inch without margins the painter draws in the page's own points.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        // The first page begins with the painter, so its size has to be set before that. An empty
        // list falls back to a default PdfPage here.
        writer.setPageSize(QPageSize(pages.value(0).size, QPageSize::Point));
        QPainter painter(&writer);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                // A new size applies to pages begun after it, so it must be set before newPage.
                writer.setPageSize(QPageSize(pages[i].size, QPageSize::Point));
                writer.newPage();
            }
            // A one-inch square marks the top left corner, and the text's baseline lies 24 points
            // below it.
            painter.fillRect(QRectF(0, 0, 72, 72), Qt::black);
            painter.drawText(QPointF(8, 96), pages[i].text);
        }
    }
    return bytes;
}

QByteArray makePdf(int count, QSizeF size)
{
    QList<PdfPage> pages;
    for (int i = 0; i < count; ++i)
        pages.append({size, QString::number(i + 1)});
    return makePdf(pages);
}

// Expects a JPEG that begins with its two-byte start marker; the Exif segment goes in straight
// after it.
QByteArray withExifOrientation(const QByteArray &jpeg, int orientation)
{
    // The explicit lengths are needed because the data holds zero bytes, at which a plain C string
    // would end.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2); // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // orientation, SHORT, 1
    tiff += char(0) + QByteArray(1, char(orientation)) + QByteArray(2, '\0'); // value
    tiff += QByteArray(4, '\0'); // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker: 6 + 26 bytes of payload give 34,
    // written high byte first as 0 and 34.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QString buildAsset(const QString &relative)
{
    return QStringLiteral(PAGINOR_BUILD_ASSETS_DIR "/") + relative;
}

} // namespace paginor::test

#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace paginor::test {

struct ToolResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a checking tool (poppler-utils, qpdf) with an argument list, never through a shell.
ToolResult runTool(const QString &program, const QStringList &arguments);

// Writes PDF bytes into a fresh file inside the test's sandbox and gives its path.
QString writePdf(const QByteArray &bytes);
// Writes PDF bytes to `path` and gives the path back.
QString writePdf(const QString &path, const QByteArray &bytes);

// The text of the given pages (1-based, inclusive), as pdftotext reads it.
QString pdfText(const QString &path, int firstPage = 0, int lastPage = 0);

// The words of one page with their boxes in points (origin top left), from `pdftotext -bbox`.
struct PdfWord
{
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<PdfWord> pdfWords(const QString &path, int page);

// Page sizes in points, rounded, as pdfinfo reports them.
std::vector<QSize> pdfPageSizes(const QString &path);

// The rows of `pdffonts`: font name, type, embedded, subset, unicode map.
struct FontRow
{
    QString name;
    QString type;
    bool embedded = false;
    bool subset = false;
    bool unicode = false;
};
std::vector<FontRow> pdfFonts(const QString &path);

// Each image of the file, extracted with `pdfimages -all`, in file order.
std::vector<QByteArray> pdfJpegImages(const QString &path);

// A JPEG of the given size: a few coloured bands so that encodings differ.
QByteArray makeJpeg(int width, int height, QColor colour = Qt::darkCyan, int quality = 80);

// A4 in points; Qt takes this size for the A4 page itself.
inline constexpr QSizeF kA4Points{595, 842};

// One page of a test PDF: its size in points and the text its text layer holds.
struct PdfPage
{
    QSizeF size = kA4Points;
    QString text;
};

// A small real PDF, drawn by Qt: each page is white with a black inch square in its top-left
// corner and its text below that square, so a renderer and a text reader both find something.
QByteArray makePdf(const QList<PdfPage> &pages);

// `count` pages of one size, each holding its number as its text.
QByteArray makePdf(int count, QSizeF size = kA4Points);

// The same JPEG with an EXIF orientation segment right after its start marker.
QByteArray withExifOrientation(const QByteArray &jpeg, int orientation);

// A PDF no retry can read: locked by a password or else damaged, and how a message about it
// ends (": o PDF está protegido por senha.").
struct BadPdf
{
    QString name;
    QString path;
    bool locked = false;
    QString why;
};
// Written into `folder`: one locked by a password (qpdf), one cut off half-way and a text file
// named .pdf.
QList<BadPdf> writeBadPdfs(const QString &folder);

// The TrueType fonts and PNG logos the build copies beside the program.
QString buildAsset(const QString &relative);

} // namespace paginor::test

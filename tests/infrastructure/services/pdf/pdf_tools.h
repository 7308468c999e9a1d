#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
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

// The text of the given pages (1-based, inclusive), as pdftotext reads it.
QString pdfText(const QString &path, int firstPage = 0, int lastPage = 0);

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

} // namespace paginor::test

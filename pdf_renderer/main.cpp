// paginor-pdf-renderer count PDF
// paginor-pdf-renderer render PDF FOLDER FIRST
// paginor-pdf-renderer text PDF PAGE
//
// Opens the PDF and writes one line to standard output per step, for the parent to follow:
// "pages N" once the document is open, or "failed open CODE" (a QPdfDocument::Error); then, to
// render, for each page from FIRST (1-based) on: "page I" once FOLDER/I.jpg is written, or
// "failed page I"; for text, "text " and the Base64 of the page's text in UTF-8 (empty for a
// page the document does not have). The parent bounds the time of each step and the address space, and kills
// this process when a bound is hit.
#include "infrastructure/services/pdf/pdf_page_renderer.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A new file only (never through a link): the folder is the parent's private one.
bool writeNewFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(name.constData());
            return false;
        }
        done += n;
    }
    return ::close(fd) == 0;
}

int usage()
{
    std::fputs("usage: paginor-pdf-renderer count PDF | render PDF FOLDER FIRST | text PDF PAGE\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const bool count = arguments.size() == 2 && arguments[0] == QLatin1String("count");
    const bool render = arguments.size() == 4 && arguments[0] == QLatin1String("render");
    const bool text = arguments.size() == 3 && arguments[0] == QLatin1String("text");
    if (!count && !render && !text)
        return usage();

    paginor::PdfPageRenderer renderer;
    const QPdfDocument::Error error = renderer.open(arguments[1]);
    if (error != QPdfDocument::Error::None) {
        say("failed open " + QByteArray::number(int(error)));
        return 1;
    }
    const int pages = renderer.pageCount();
    say("pages " + QByteArray::number(pages));
    if (count)
        return 0;
    if (text) {
        bool pageIsNumber = false;
        const int page = arguments[2].toInt(&pageIsNumber);
        if (!pageIsNumber || page < 1)
            return usage();
        const QString content = page <= pages ? renderer.pageText(page - 1) : QString();
        say("text " + content.toUtf8().toBase64());
        return 0;
    }

    const QString folder = arguments[2];
    bool firstIsNumber = false;
    const int first = arguments[3].toInt(&firstIsNumber);
    if (!firstIsNumber || first < 1)
        return usage();
    for (int number = first; number <= pages; ++number) {
        const QByteArray jpeg = renderer.renderPage(number - 1);
        if (jpeg.isEmpty()
            || !writeNewFile(folder + QLatin1Char('/') + QString::number(number) + QStringLiteral(".jpg"), jpeg)) {
            say("failed page " + QByteArray::number(number));
            return 1;
        }
        say("page " + QByteArray::number(number));
    }
    return 0;
}

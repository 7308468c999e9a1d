/*
 * Measures the PDF writer alone, on JPEG pages that already lie on disk. The arguments and folders
 * are checked first, then each file is loaded whole into memory and wrapped as a gallery page, and
 * the list goes to generateAndSave, which has the PDF made, saves it and prints the later lines.
 * One start time is taken before the reading, so the total in the summary covers the reading too.
 * Wrong arguments or unusable folders end with code 2, a failure once the work has begun with 1.
 */
#include "bench_command.h"
#include "pdf_output.h"

#include "domain/entities/document_page.h"
#include "infrastructure/services/pdf/pdf_service.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace paginor::bench {

// The writer alone, over JPEG pages already prepared (by `render`): reads them, writes the
// PDF with its split and saves OUT/NAME.pdf (or its parts), so that it can be set against
// another tool on the very same files. One line per stage, then a summary line.
int runPdfJpegs(const QStringList &arguments)
{
    QStringList positional;
    bool cover = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--cover"))
            cover = true;
        else
            positional << argument;
    }
    if (positional.size() != 2) {
        printError(QStringLiteral("usage: paginor-bench pdf-jpegs PREP OUT [--cover]"));
        return 2;
    }
    const QDir input(positional[0]);
    const QDir output(positional[1]);
    if (!input.exists() || !QDir().mkpath(output.path())) {
        printError(QStringLiteral("cannot use %1 or %2").arg(positional[0], positional[1]));
        return 2;
    }
    // The suffix is what follows the last dot, in lower case, so scan.01.JPG counts as a JPEG page
    // while scan.jpg.png does not.
    QStringList names;
    for (const QString &name : imagesIn(input.path())) {
        const QString suffix = name.section(QLatin1Char('.'), -1).toLower();
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
            names << name;
    }
    if (names.isEmpty()) {
        printError(QStringLiteral("no JPEG pages in %1").arg(positional[0]));
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    try {
        QList<DocumentPage> pages;
        for (const QString &name : names) {
            QFile file(input.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + name.toStdString());
            const QByteArray jpeg = file.readAll();
            // Width and height come from the bytes themselves, so a file that only carries the
            // suffix ends the run here, before the writer sees it.
            const auto size = PdfService::jpegSize(jpeg);
            if (!size)
                throw std::runtime_error(name.toStdString() + " is no JPEG image");
            DocumentPageOptions options;
            options.imageBytes = jpeg;
            // The list size is read before the push, so the ids run from page-1 upwards.
            pages.push_back(DocumentPage(QStringLiteral("page-%1").arg(pages.size() + 1), file.fileName(), size->first,
                                         size->second, PageSource::gallery, jpeg.size(), jpeg.size(), options));
        }
        OrderedJson readLine = OrderedJson::object();
        readLine.insert(QStringLiteral("stage"), QStringLiteral("read"));
        readLine.insert(QStringLiteral("images"), int(pages.size()));
        readLine.insert(QStringLiteral("ms"), millisecondsSince(start));
        printLine(readLine);

        // No text layers are passed, so the summary reports ocr as false.
        generateAndSave(pages, cover, std::nullopt, output.path(), start);
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}

} // namespace paginor::bench

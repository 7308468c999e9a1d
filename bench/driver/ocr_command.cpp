/*
 * Reads each image into memory, times its recognition and prints a JSON line. A missing recogniser
 * ends the run before the first image, whereas an exception on one image is put in its line and
 * the next image follows.
 */
#include "bench_command.h"

#include "domain/entities/ocr_page.h"
#include "infrastructure/services/text_recognition/ocr_image_prep.h"
#include "platform/text_recognition_factory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace paginor::bench {

// One line per image: its recognised text (lines joined with "\n") and the milliseconds of
// the whole recognition, preparation included. With --prepared OUT, each image's prepared
// PNG is also written there (outside the timing), to time the bare program on it.
int runOcr(const QStringList &arguments)
{
    // The option counts only as the second of exactly three arguments; "DIR --prepared" without a
    // folder ends in the usage message.
    const bool keepPrepared = arguments.size() == 3 && arguments.at(1) == QStringLiteral("--prepared");
    if (arguments.size() != 1 && !keepPrepared) {
        printError(QStringLiteral("usage: paginor-bench ocr DIR [--prepared OUT]"));
        return 2;
    }
    const QDir folder(arguments.first());
    if (!folder.exists()) {
        printError(QStringLiteral("no such folder: %1").arg(arguments.first()));
        return 2;
    }
    if (keepPrepared && !QDir().mkpath(arguments.at(2))) {
        printError(QStringLiteral("cannot make the folder %1").arg(arguments.at(2)));
        return 2;
    }
    const auto recognition = TextRecognitionFactory::linux();
    if (!recognition->isAvailable()) {
        printError(QStringLiteral("tesseract not found"));
        return 1;
    }
    int failures = 0;
    for (const QString &name : imagesIn(folder.path())) {
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("file"), name);
        QFile file(folder.filePath(name));
        // The file is read before the clock starts, so disk time stays out of the result. A file
        // that cannot be opened goes on as empty bytes.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const auto start = std::chrono::steady_clock::now();
        try {
            const OcrPage page = await(recognition->recognize(bytes));
            // Taken before the prepared image is made, which would otherwise be counted.
            line.insert(QStringLiteral("ms"), millisecondsSince(start));
            line.insert(QStringLiteral("text"), page.plainText());
            if (keepPrepared) {
                // Only the last suffix is replaced: "scan.v2.jpg" becomes "scan.v2.png".
                QFile prepared(
                    QDir(arguments.at(2)).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".png")));
                // The preparation is done again here, from the same bytes. A failed write is
                // reported on stderr but does not count as a failure, so the exit code still
                // speaks for the recognition.
                if (!prepared.open(QIODevice::WriteOnly) || prepared.write(OcrImagePrep::binarizeSync(bytes)) < 0)
                    printError(QStringLiteral("cannot write %1").arg(prepared.fileName()));
            }
        } catch (const std::exception &error) {
            ++failures;
            line.insert(QStringLiteral("ms"), millisecondsSince(start));
            line.insert(QStringLiteral("text"), OrderedJson());
            line.insert(QStringLiteral("error"), QString::fromUtf8(error.what()));
        }
        printLine(line);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace paginor::bench

/*
 * Shared helpers of the commands: they pick the images, check arguments, take times and write
 * output. Results go to stdout as one JSON object per line and messages go to stderr, so the two
 * can be read apart.
 */
#include "bench_command.h"

#include "core/utils/natural_order.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace paginor::bench {

QStringList imagesIn(const QString &folder)
{
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("bmp"), QStringLiteral("tif"),  QStringLiteral("tiff"),
                                        QStringLiteral("webp")};
    QStringList names;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files)) {
        // The suffix is lowered before the lookup, so "SCAN.JPG" is taken too.
        if (extensions.contains(entry.suffix().toLower()))
            names << entry.fileName();
    }
    // The order matters beyond looks, since the pdf command numbers its pages by it.
    return sortedByNaturalPath(names, [](const QString &name) { return name; });
}

void printLine(const OrderedJson &json)
{
    const QByteArray text = json.toJson();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so finished results are out even if a later image ends the process.
    std::fflush(stdout);
}

void printError(const QString &message)
{
    std::fprintf(stderr, "paginor-bench: %s\n", message.toLocal8Bit().constData());
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Keeps whole microseconds: 12.34567 becomes 12.346.
    return std::round(ms * 1000.0) / 1000.0;
}

std::optional<ImageFilter> filterNamed(const QString &name)
{
    const ImageFilter filter = ImageFilterX::fromName(name);
    // fromName() gives some filter for every name, so an unknown one shows only when the result's
    // own name differs from the input.
    if (imageFilterName(filter) != name) {
        printError(QStringLiteral("unknown filter: %1").arg(name));
        return std::nullopt;
    }
    return filter;
}

bool prepareFolders(const QString &input, const QString &output)
{
    if (!QDir(input).exists() || !QDir().mkpath(output)) {
        printError(QStringLiteral("cannot use %1 or %2").arg(input, output));
        return false;
    }
    return true;
}

} // namespace paginor::bench

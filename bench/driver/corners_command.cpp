/*
 * Times corner detection image by image and prints a JSON line for each. An exception becomes an
 * error line and the run goes on, so a single bad image does not hide the others' results.
 */
#include "bench_command.h"

#include "infrastructure/services/image/image_pipeline_service.h"

#include <QCoroTask>
#include <QDir>

#include <exception>

namespace paginor::bench {

namespace {

// Flattens the corners to eight numbers, x before y: a quad over the whole image gives
// 0,0,1,0,1,1,0,1. No quad gives null, not an empty array.
OrderedJson quadJson(const std::optional<CropQuad> &quad)
{
    if (!quad)
        return OrderedJson();
    OrderedJson points = OrderedJson::array();
    for (const QPointF &corner : quad->points())
        points.append(corner.x()).append(corner.y());
    return points;
}

} // namespace

// One line per image: its corners in unit coordinates (top-left, top-right, bottom-right,
// bottom-left) or null, and the milliseconds of the detection including the decode.
int runCorners(const QStringList &arguments)
{
    if (arguments.size() != 1) {
        printError(QStringLiteral("usage: paginor-bench corners DIR"));
        return 2;
    }
    const QDir folder(arguments.first());
    if (!folder.exists()) {
        printError(QStringLiteral("no such folder: %1").arg(arguments.first()));
        return 2;
    }
    ImagePipelineService service(ImagePipelineService::sharedFullSizeQueue());
    int failures = 0;
    for (const QString &name : imagesIn(folder.path())) {
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("file"), name);
        const auto start = std::chrono::steady_clock::now();
        try {
            const std::optional<CropQuad> quad = await(service.detectCorners(folder.filePath(name)));
            // Read before the JSON is built, so only the detection is timed.
            const double ms = millisecondsSince(start);
            line.insert(QStringLiteral("quad"), quadJson(quad));
            line.insert(QStringLiteral("ms"), ms);
        } catch (const std::exception &error) {
            ++failures;
            line.insert(QStringLiteral("quad"), OrderedJson());
            line.insert(QStringLiteral("ms"), millisecondsSince(start));
            line.insert(QStringLiteral("error"), QString::fromUtf8(error.what()));
        }
        printLine(line);
    }
    // An image without a quad is no failure; only exceptions lead to exit code 1. A folder without
    // images prints nothing and returns 0.
    return failures == 0 ? 0 : 1;
}

} // namespace paginor::bench

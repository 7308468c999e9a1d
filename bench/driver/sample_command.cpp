#include "bench_command.h"
#include "synthetic_photo.h"

#include <QDir>
#include <QFile>

#include <opencv2/imgcodecs.hpp>

namespace paginor::bench {

// Writes COUNT (default 3) synthetic 4000 × 3000 document photos as photo_N.jpg, quality 92.
int runSample(const QStringList &arguments)
{
    bool countOk = true;
    const int count = arguments.size() > 1 ? arguments[1].toInt(&countOk) : 3;
    if (arguments.isEmpty() || arguments.size() > 2 || !countOk || count < 1) {
        printError(QStringLiteral("usage: paginor-bench sample DIR [COUNT]"));
        return 2;
    }
    const QDir folder(arguments[0]);
    if (!QDir().mkpath(folder.path())) {
        printError(QStringLiteral("cannot make %1").arg(arguments[0]));
        return 2;
    }
    for (int i = 1; i <= count; ++i) {
        const QString path = folder.filePath(QStringLiteral("photo_%1.jpg").arg(i));
        if (!cv::imwrite(QFile::encodeName(path).toStdString(), syntheticPhoto(cv::Size(4000, 3000), i),
                         {cv::IMWRITE_JPEG_QUALITY, 92})) {
            printError(QStringLiteral("cannot write %1").arg(path));
            return 1;
        }
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("file"), QStringLiteral("photo_%1.jpg").arg(i));
        printLine(line);
    }
    return 0;
}

} // namespace paginor::bench

/*
 * Moves pictures between files and matrices by way of memory: the file is read or written whole
 * here, and the codec module sees only bytes.
 */
#include "bench_images.h"

#include "infrastructure/services/image/image_codecs.h"

#include <QFile>
#include <QFileInfo>

namespace paginor::bench {

cv::Mat readImage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cv::Mat();
    const QByteArray bytes = file.readAll();
    // A one-row view over the file's bytes, not a copy, so `bytes` must outlive the decoding.
    const cv::Mat encoded(1, static_cast<int>(bytes.size()), CV_8U, const_cast<char *>(bytes.constData()));
    return ImageCodecs::decode(encoded, cv::IMREAD_COLOR);
}

bool writeImage(const QString &path, const cv::Mat &image, const std::vector<int> &parameters)
{
    std::vector<uchar> bytes;
    const std::string extension = "." + QFileInfo(path).suffix().toStdString();
    // Encoding comes before opening, which truncates: a failed encode leaves an existing file as
    // it was.
    if (!ImageCodecs::encode(extension, image, bytes, parameters))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()))
        == static_cast<qint64>(bytes.size());
}

} // namespace paginor::bench

#include "walk/sample_photos.h"

#include "support/pdf_tools.h"
#include "text_photo.h"

#include <QDir>

#include <opencv2/imgcodecs.hpp>

namespace paginor::walk {

QString searchWord()
{
    return QStringLiteral("telhado");
}

QStringList writeSamplePhotos(const QString &folder, int count)
{
    QDir().mkpath(folder);
    const QString font = test::buildAsset(QStringLiteral("fonts/Roboto-Regular.ttf"));
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // A phone photo's size; the text is large enough to be read back.
        const cv::Mat photo = bench::textPhoto(font, bench::textPhotoLinesOf(i), cv::Size(2400, 1800), i);
        const QString path = QStringLiteral("%1/foto-%2.jpg").arg(folder).arg(i + 1);
        if (cv::imwrite(path.toStdString(), photo, {cv::IMWRITE_JPEG_QUALITY, 88}))
            paths << path;
    }
    return paths;
}

} // namespace paginor::walk

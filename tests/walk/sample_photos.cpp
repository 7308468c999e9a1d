#include "walk/sample_photos.h"

#include "support/pdf_tools.h"
#include "text_photo.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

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

bool writeBookSpreadPhoto(const QString &path)
{
    // The spread flat: two A4 pages side by side, each with its own lines.
    constexpr int pageWidth = 2100;
    constexpr int pageHeight = 2970;
    QImage spread(2 * pageWidth, pageHeight, QImage::Format_RGB888);
    spread.fill(QColor(228, 224, 214));
    const QString font = test::buildAsset(QStringLiteral("fonts/Roboto-Regular.ttf"));
    for (int side = 0; side < 2; ++side)
        bench::printLines(spread, font, bench::textPhotoLinesOf(side + 2), QPoint(side * pageWidth + 170, 260));
    // The fold: the paper bends away into a shadow on both sides of the middle.
    {
        QPainter painter(&spread);
        QLinearGradient fold(pageWidth - 260, 0, pageWidth + 260, 0);
        fold.setColorAt(0, QColor(0, 0, 0, 0));
        fold.setColorAt(0.5, QColor(0, 0, 0, 150));
        fold.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(QRect(pageWidth - 260, 0, 520, pageHeight), fold);
    }
    // A camera's landscape photo, the book seen a little from its lower edge.
    const std::vector<cv::Point2f> corners{{420, 260}, {2860, 230}, {3020, 2250}, {250, 2290}};
    const cv::Mat photo = bench::photographed(bench::bgrOf(spread), corners, cv::Size(3264, 2448), 7);
    QDir().mkpath(QFileInfo(path).path());
    return cv::imwrite(path.toStdString(), photo, {cv::IMWRITE_JPEG_QUALITY, 90});
}

} // namespace paginor::walk

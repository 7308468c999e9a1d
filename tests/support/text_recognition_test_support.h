#pragma once

#include "domain/repositories/text_recognition_exception.h"
#include "support/task_runner.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

#include <utility>

namespace paginor::test {

struct DrawnText
{
    QPoint baseline; // where the text starts, on its baseline
    QString text;
};

// A white page with the texts in black DejaVu Sans of the given pixel size, encoded.
inline QByteArray pageWithTexts(QSize size, const QList<DrawnText> &texts, int pixelSize, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        for (const DrawnText &drawn : texts)
            painter.drawText(drawn.baseline, drawn.text);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 92);
    return bytes;
}

// The code of the recognition's failure, or "no failure".
template<typename T>
QString recognitionFailure(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const TextRecognitionException &error) {
        return error.code();
    }
    return QStringLiteral("no failure");
}

} // namespace paginor::test

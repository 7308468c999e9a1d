#include "text_recognition_plugin.h"

#include "infrastructure/services/text_recognition/native_text_recognition_service.h"
#include "support/task_runner.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

TEST(NativeTextRecognitionOverHost, TheApplicationSideReadsTheHostsLines)
{
    QImage image(1600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(90);
        painter.setFont(font);
        painter.drawText(QPoint(100, 200), QStringLiteral("Tesouraria"));
        painter.drawText(QPoint(100, 450), QStringLiteral("Março"));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    ChannelMessenger messenger;
    TextRecognitionPlugin::registerWith(messenger);
    NativeTextRecognitionService service({}, messenger);

    const OcrPage page = test::runTask(service.recognize(bytes));
    EXPECT_EQ(page.plainText(), QStringLiteral("Tesouraria\nMarço"));
    ASSERT_EQ(page.lines().size(), 2);
    EXPECT_NEAR(page.lines().first().box.left, 100.0 / 1600, 0.02);
    EXPECT_TRUE(page.lines().first().confidence.has_value());
}

} // namespace
} // namespace paginor::host

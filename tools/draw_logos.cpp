// Draws Paginor's mark (a white page with text lines on a blue rounded square) at the
// sizes the application ships: logo32.png, logo256.png and logo512.png in the given folder.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

static QImage drawMark(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x25, 0x63, 0xEB));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);

    // The page, with its top-right corner folded.
    const QRectF page(s * 0.27, s * 0.18, s * 0.46, s * 0.64);
    const double fold = s * 0.13;
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(0xBF, 0xD3, 0xFB));
    p.drawPath(corner);

    // Text lines.
    p.setBrush(QColor(0x25, 0x63, 0xEB));
    const double lineHeight = s * 0.045;
    for (int i = 0; i < 4; ++i) {
        const double width = (i == 3 ? 0.20 : 0.30) * s;
        p.drawRoundedRect(QRectF(page.left() + s * 0.08, page.top() + s * (0.22 + i * 0.1), width, lineHeight),
                          lineHeight / 2, lineHeight / 2);
    }
    return image;
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    for (int size : {32, 256, 512}) {
        if (!drawMark(size).save(QStringLiteral("%1/logo%2.png").arg(folder).arg(size)))
            return 1;
    }
    return 0;
}

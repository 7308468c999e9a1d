#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "synthetic_photo.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace paginor::bench {

// Lines of an ordinary filed document, in Portuguese; each photo takes them from its own start.
inline const QStringList &textPhotoLines()
{
    static const QStringList lines{
        QStringLiteral("Relatório mensal da tesouraria da casa de oração"),
        QStringLiteral("Receitas e despesas do mês de março de dois mil e vinte e quatro"),
        QStringLiteral("Coleta ordinária recebida no culto de domingo"),
        QStringLiteral("Pagamento da conta de energia elétrica do templo"),
        QStringLiteral("Compra de material de limpeza para o salão principal"),
        QStringLiteral("Manutenção do telhado e troca das calhas quebradas"),
        QStringLiteral("Saldo anterior transferido para a conta corrente"),
        QStringLiteral("Assinatura do responsável pela administração local"),
        QStringLiteral("Observações sobre os recibos entregues pelos irmãos"),
        QStringLiteral("Cópia arquivada junto com os comprovantes originais"),
        QStringLiteral("Reunião do conselho marcada para a próxima semana"),
        QStringLiteral("Lista de presença dos cooperadores da reunião"),
        QStringLiteral("Doação de cestas básicas para as famílias atendidas"),
        QStringLiteral("Visita da comissão regional ao bairro vizinho"),
        QStringLiteral("Inventário dos bancos, cadeiras e instrumentos"),
        QStringLiteral("Conferência do caixa realizada por dois irmãos"),
        QStringLiteral("Despesas com transporte para o batismo anual"),
        QStringLiteral("Recibo número quatrocentos e doze em nome da igreja"),
        QStringLiteral("Pedido de reforma das janelas da sala de música"),
        QStringLiteral("Encerramento do livro caixa no último dia do mês"),
    };
    return lines;
}

// The lines a photo of `variant` shows, in order.
inline QStringList textPhotoLinesOf(int variant, int count = 16)
{
    const QStringList &all = textPhotoLines();
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(all[(variant * 5 + i) % all.size()]);
    return lines;
}

// A sheet (BGR) photographed: warped in perspective onto `corners` of a darker table, with light
// falling off across the picture and sensor noise seeded by `variant`.
inline cv::Mat photographed(const cv::Mat &sheet, const std::vector<cv::Point2f> &corners, cv::Size size, int variant)
{
    const std::vector<cv::Point2f> from{
        {0, 0}, {float(sheet.cols), 0}, {float(sheet.cols), float(sheet.rows)}, {0, float(sheet.rows)}};
    cv::Mat photo(size, CV_8UC3, cv::Scalar(60, 70, 80));
    cv::warpPerspective(sheet, photo, cv::getPerspectiveTransform(from, corners), size, cv::INTER_LINEAR,
                        cv::BORDER_TRANSPARENT);
    return underCameraLight(photo, 0.3, 0x7e47 + static_cast<unsigned>(variant));
}

// `lines` printed in Roboto on `sheet`, from its point `origin` down. Needs a QGuiApplication.
inline void printLines(QImage &sheet, const QString &fontPath, const QStringList &lines, QPoint origin)
{
    QPainter painter(&sheet);
    const int fontId = QFontDatabase::addApplicationFont(fontPath);
    QFont font(fontId >= 0 ? QFontDatabase::applicationFontFamilies(fontId).value(0) : QStringLiteral("sans"));
    font.setPixelSize(52);
    painter.setFont(font);
    painter.setPen(QColor(35, 35, 40));
    int y = origin.y();
    for (const QString &line : lines) {
        painter.drawText(QPoint(origin.x(), y), line);
        y += 150;
    }
}

// An image of the Qt painter as an OpenCV BGR picture.
inline cv::Mat bgrOf(QImage image)
{
    image = image.convertToFormat(QImage::Format_RGB888);
    cv::Mat rgb(image.height(), image.width(), CV_8UC3, image.bits(), image.bytesPerLine());
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

// A camera-like photo of a printed page: the lines in Roboto on an A4 sheet, warped in
// perspective onto a darker table, with light falling off across the picture and sensor noise.
// Needs a QGuiApplication (fonts).
inline cv::Mat textPhoto(const QString &fontPath, const QStringList &lines, cv::Size size = cv::Size(4000, 3000),
                         int variant = 0)
{
    QImage sheet(2100, 2970, QImage::Format_RGB888);
    sheet.fill(QColor(225, 222, 215));
    printLines(sheet, fontPath, lines, QPoint(170, 260));

    const double sx = size.width / 4000.0;
    const double sy = size.height / 3000.0;
    const float shift = float((variant % 5) * 30);
    const std::vector<cv::Point2f> to{{float((1080 + shift) * sx), float(200 * sy)},
                                      {float((2980 - shift) * sx), float((260 + shift) * sy)},
                                      {float(3120 * sx), float(2870 * sy)},
                                      {float(930 * sx), float((2790 - shift) * sy)}};
    return photographed(bgrOf(sheet), to, size, variant);
}

} // namespace paginor::bench

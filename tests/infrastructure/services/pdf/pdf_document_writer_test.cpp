#include "infrastructure/services/pdf/pdf_document_writer.h"

#include "pdf_tools.h"

#include <QFile>

#include <gtest/gtest.h>

namespace paginor {
namespace {

using test::makeJpeg;
using test::pdfText;
using test::runTool;
using test::writePdf;

QByteArray asset(const QString &relative)
{
    QFile file(QStringLiteral(PAGINOR_BUILD_ASSETS_DIR "/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PdfDocumentSpec baseSpec()
{
    PdfDocumentSpec spec;
    spec.regularFontPath = QStringLiteral(PAGINOR_BUILD_ASSETS_DIR "/fonts/Roboto-Regular.ttf");
    spec.boldFontPath = QStringLiteral(PAGINOR_BUILD_ASSETS_DIR "/fonts/Roboto-Bold.ttf");
    spec.watermarkLogo = asset(QStringLiteral("images/logo32.png"));
    spec.coverLogo = asset(QStringLiteral("images/logo512.png"));
    return spec;
}

PdfDocumentSpec::Cover sampleCover()
{
    PdfDocumentSpec::Cover cover;
    cover.rows = {{QStringLiteral("Casa de Oração"), QStringLiteral("BR 22-0001"), 0},
                  {QStringLiteral("Departamento"), QStringLiteral("ATIVIDADE VOLUNTÁRIA"), 20},
                  {QStringLiteral("Atividades"), QStringLiteral("COZINHA / COPA\nLIMPEZA"), 20},
                  {QStringLiteral("Competência"), QStringLiteral("MARÇO / 2024"), 20}};
    cover.partLine = QStringLiteral("ARQUIVO 2 DE 3");
    cover.verseText = QStringLiteral("Tudo posso naquele que me fortalece.");
    cover.verseReference = QStringLiteral("Filipenses 4:13");
    return cover;
}

TEST(PdfDocumentWriter, Smoke)
{
    PdfDocumentSpec spec = baseSpec();
    spec.cover = sampleCover();
    PdfDocumentSpec::Page page;
    page.jpeg = makeJpeg(800, 1000);
    page.imageWidth = 800;
    page.imageHeight = 1000;
    page.textLines = {{QStringLiteral("Ação de graças"), 0.1, 0.1, 0.6, 0.14}, {QStringLiteral("Balancete"), 0.1, 0.5, 0.4, 0.53}};
    spec.pages.push_back(page);
    const QByteArray pdf = PdfDocumentWriter::write(spec);
    const QString path = writePdf(pdf);
    QFile::copy(path, QStringLiteral("/work/wt/pdf/build/smoke.pdf"));
    std::cout << pdfText(path).toStdString() << std::endl;
    std::cout << runTool("pdffonts", {path}).out.toStdString() << runTool("qpdf", {"--check", path}).out.toStdString();
}

} // namespace
} // namespace paginor

/*
 * Builds PDFs from small specs and inspects the finished files from outside, with qpdf, text, font
 * and image extraction, and a Qt rendering. The helpers fill a PdfDocumentSpec with assets, a
 * cover and pages; each test changes what it needs, hands the spec to PdfDocumentWriter::write and
 * usually stores the bytes through writePdf for the tools to read. With a cover set, the cover is
 * page 1 and the first picture page is page 2; without one, pictures start at page 1.
 */
#include "infrastructure/services/pdf/pdf_document_writer.h"

#include "support/pdf_tools.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfDocument>

#include <gtest/gtest.h>

#include <algorithm>

namespace paginor {
namespace {

using namespace test;

// A file that cannot be opened gives empty bytes and no error here, so a missing asset shows up
// later, in the checks on the PDF.
QByteArray readAsset(const QString &relative)
{
    QFile file(buildAsset(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fonts go in as paths, the logos as file contents.
PdfDocumentSpec specWithAssets()
{
    PdfDocumentSpec spec;
    spec.regularFontPath = buildAsset(QStringLiteral("fonts/Roboto-Regular.ttf"));
    spec.boldFontPath = buildAsset(QStringLiteral("fonts/Roboto-Bold.ttf"));
    spec.watermarkLogo = readAsset(QStringLiteral("images/logo32.png"));
    spec.coverLogo = readAsset(QStringLiteral("images/logo512.png"));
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
    // Written without quotation marks: the writer adds them, and the cover check looks for them.
    cover.verseText = QStringLiteral("Tudo posso naquele que me fortalece.");
    cover.verseReference = QStringLiteral("Filipenses 4:13");
    return cover;
}

// Width and height are the caller's claim and are not read from the JPEG. A square picture counts
// as portrait.
PdfDocumentSpec::Page imagePage(const QByteArray &jpeg, int width, int height)
{
    PdfDocumentSpec::Page page;
    page.jpeg = jpeg;
    page.imageWidth = width;
    page.imageHeight = height;
    page.landscape = width > height;
    return page;
}

TEST(PdfDocumentWriter, OutputPassesTheOutsideChecksWithSubsetFontsAndSearchableAccents)
{
    PdfDocumentSpec spec = specWithAssets();
    spec.cover = sampleCover();
    PdfDocumentSpec::Page page = imagePage(makeJpeg(800, 1000), 800, 1000);
    // The four numbers are left, top, right and bottom as fractions of the picture.
    page.textLines = {{QStringLiteral("Ação de graças"), 0.1, 0.1, 0.6, 0.14},
                      {QStringLiteral("Balancete nº 3"), 0.1, 0.5, 0.4, 0.53}};
    spec.pages.push_back(page);
    const QString path = writePdf(PdfDocumentWriter::write(spec));

    // qpdf returns 0 just when it finds neither errors nor warnings.
    const ToolResult check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();

    const auto fonts = pdfFonts(path);
    // One regular and one bold font. ASSERT stops here on another count, before the loop describes
    // the wrong fonts.
    ASSERT_EQ(fonts.size(), 2u);
    for (const auto &font : fonts) {
        EXPECT_EQ(font.type, QStringLiteral("CID TrueType")) << font.name.toStdString();
        // The Unicode map is what lets a reader search and copy accented letters from a subset
        // font, whose character codes alone do not give the text.
        EXPECT_TRUE(font.embedded && font.subset && font.unicode) << font.name.toStdString();
        EXPECT_TRUE(font.name.contains(QStringLiteral("Roboto"))) << font.name.toStdString();
    }

    const QString cover = pdfText(path, 1, 1);
    for (const char *expected :
         {"TORVALE", "ARQUIVO 2 DE 3", "Casa de Oração", "ATIVIDADE VOLUNTÁRIA", "COZINHA / COPA", "LIMPEZA",
          "Competência", "MARÇO / 2024", "\"Tudo posso naquele que me fortalece.\"", "Filipenses 4:13",
          "Documento gerado por Paginor"})
        EXPECT_TRUE(cover.contains(QString::fromUtf8(expected))) << expected << "\n" << cover.toStdString();

    const QString content = pdfText(path, 2, 2);
    EXPECT_TRUE(content.contains(QStringLiteral("Ação de graças"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Balancete nº 3"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Gerado por Paginor"))) << content.toStdString();
}

TEST(PdfDocumentWriter, EachTextLineFillsItsBoxOverTheFittedImage)
{
    PdfDocumentSpec spec = specWithAssets();
    // 800 × 1000 in the portrait content area (563.28 wide, 797.89 high above the watermark)
    // fits at scale 0.7041: 563.28 × 704.11, centred 62.89 below the page's top.
    PdfDocumentSpec::Page page = imagePage(makeJpeg(800, 1000), 800, 1000);
    // On the page this box runs from x 16 + 56.33 = 72.33 to 16 + 337.97 = 353.97, and from y
    // 62.90 + 70.41 = 133.31 to 62.90 + 98.57 = 161.47.
    page.textLines = {{QStringLiteral("Tesouraria"), 0.1, 0.1, 0.6, 0.14}};
    spec.pages.push_back(page);
    const auto words = pdfWords(writePdf(PdfDocumentWriter::write(spec)), 1);

    const auto it = std::find_if(words.begin(), words.end(), [](const PdfWord &w) { return w.text == "Tesouraria"; });
    ASSERT_NE(it, words.end());
    const double width = 563.2756, height = 704.0945, left = 16, top = 16 + (797.8898 - height) / 2;
    EXPECT_NEAR(it->xMin, left + 0.1 * width, 0.3);
    // The right edge shows that the word is stretched to its box and not left at the font's
    // natural width.
    EXPECT_NEAR(it->xMax, left + 0.6 * width, 0.3);
    EXPECT_NEAR(it->yMin, top + 0.1 * height, 0.3);
    EXPECT_NEAR(it->yMax, top + 0.14 * height, 0.3);
}

TEST(PdfDocumentWriter, PageJpegsAreEmbeddedByteForByte)
{
    PdfDocumentSpec spec = specWithAssets();
    const std::vector<QByteArray> jpegs = {makeJpeg(640, 480, Qt::red, 70), makeJpeg(300, 900, Qt::blue, 95),
                                           withExifOrientation(makeJpeg(400, 200, Qt::green), 6)};
    // All three pages claim 640 × 480 although the pictures differ in size, since the bytes must
    // come through untouched whatever the layout. The third also carries an EXIF segment, which
    // has to survive.
    for (const QByteArray &jpeg : jpegs)
        spec.pages.push_back(imagePage(jpeg, 640, 480));
    spec.pages[1].fullBleed = true;
    const auto extracted = pdfJpegImages(writePdf(PdfDocumentWriter::write(spec)));
    // The sizes must match before the loop indexes the extracted list.
    ASSERT_EQ(extracted.size(), jpegs.size());
    for (std::size_t i = 0; i < jpegs.size(); ++i)
        EXPECT_TRUE(extracted[i] == jpegs[i]) << "page " << i + 1;
}

// Unreferenced objects are written too, so an unused cover logo would weigh on every file.
TEST(PdfDocumentWriter, TheCoverLogoIsEmbeddedOnlyWithACover)
{
    PdfDocumentSpec spec = specWithAssets();
    // The page picture is 640 wide, so neither of the widths searched for below can come from it.
    spec.pages.push_back(imagePage(makeJpeg(640, 480), 640, 480));
    const QByteArray bare = PdfDocumentWriter::write(spec);
    EXPECT_TRUE(bare.contains("/Width 32")); // the watermark logo
    EXPECT_FALSE(bare.contains("/Width 512"));

    spec.cover = sampleCover();
    EXPECT_TRUE(PdfDocumentWriter::write(spec).contains("/Width 512"));
}

TEST(PdfDocumentWriter, ExifOrientationShowsThePictureUpright)
{
    // Stored 400 × 200 with a red left half; orientation 6 turns it a quarter clockwise, so
    // shown upright (200 × 400) the red half is on top.
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            stored.setPixelColor(x, y, Qt::red);
    QByteArray jpeg;
    {
        // The inner block ends the buffer's life before the finished bytes are used.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        stored.save(&buffer, "JPEG", 95);
    }
    PdfDocumentSpec spec;
    // The size given is the upright one, 200 × 400, while the stored pixels stay 400 × 200. The
    // orientation is passed separately in the page.
    PdfDocumentSpec::Page page = imagePage(withExifOrientation(jpeg, 6), 200, 400);
    page.orientation = 6;
    page.fullBleed = true;
    spec.pages.push_back(page);

    QPdfDocument document;
    ASSERT_EQ(document.load(writePdf(PdfDocumentWriter::write(spec))), QPdfDocument::Error::None);
    const QImage shown = document.render(0, QSize(300, 424));
    // Both points lie right of the centre, at 225 of 300, and 100 pixels above and below the
    // middle. A picture drawn unturned has its blue half there, so the upper point would be blue
    // as well.
    const QColor top = shown.pixelColor(225, 212 - 100), bottom = shown.pixelColor(225, 212 + 100);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 80);
    EXPECT_GT(bottom.blue(), 200);
    EXPECT_LT(bottom.red(), 80);
}

TEST(PdfDocumentWriter, WithoutFontFilesTheBuiltInFontsServeAndNoTextLayerIsDrawn)
{
    PdfDocumentSpec spec; // no fonts, no logos
    spec.cover = sampleCover();
    PdfDocumentSpec::Page page = imagePage(makeJpeg(100, 100), 100, 100);
    page.textLines = {{QStringLiteral("Balancete"), 0.1, 0.1, 0.6, 0.2}};
    spec.pages.push_back(page);
    const QString path = writePdf(PdfDocumentWriter::write(spec));
    EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    // The built-in fonts must still manage letters such as Ç.
    EXPECT_TRUE(pdfText(path, 1, 1).contains(QStringLiteral("MARÇO / 2024")));
    const QString content = pdfText(path, 2, 2);
    EXPECT_TRUE(content.contains(QStringLiteral("Gerado por Paginor")));
    // The line has a valid box, so it is the lack of font files that keeps it out, while the
    // footer text is still drawn.
    EXPECT_FALSE(content.contains(QStringLiteral("Balancete")));
}

TEST(PdfDocumentWriter, DataThatIsNoJpegFailsTheBuild)
{
    PdfDocumentSpec spec = specWithAssets();
    spec.pages.push_back(imagePage(QByteArray("not a picture at all"), 10, 10));
    // The failure comes from write itself, so no bytes of a partly built document reach the
    // caller.
    EXPECT_THROW(PdfDocumentWriter::write(spec), PdfWriteError);
}

} // namespace
} // namespace paginor

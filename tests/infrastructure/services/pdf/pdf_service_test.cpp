/*
 * Checks how PdfService estimates sizes, divides pages into parts, lays out pages and cover, and
 * reads JPEG headers. Helpers build pages around small real JPEGs padded to chosen lengths; the
 * finished PDF is then written to disk and inspected through its text, page sizes, fonts and
 * embedded images. One sum runs through the size tests: a fixed overhead, 2,000 bytes a page and
 * the image bytes, held against a budget of 9,900,000. The total estimate starts from 55,000 and
 * the grouping from 57,000, so the two can disagree close to the limit.
 */
#include "infrastructure/services/pdf/pdf_service.h"
#include <opencv2/imgcodecs.hpp>

#include "support/pdf_tools.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/image_decode_exception.h"

#include <cerrno>

namespace paginor {
namespace {

using namespace test;

DocumentPage page(const QString &id, std::optional<QByteArray> bytes, int width = 600, int height = 800,
                  PageSource source = PageSource::gallery, const QString &imagePath = QString())
{
    DocumentPageOptions options;
    options.imageBytes = std::move(bytes);
    // Without an explicit path the page points to a file that does not exist, so a test passes
    // only if the bytes in memory are used.
    return DocumentPage(id,
                        imagePath.isEmpty() ? QStringLiteral("/nonexistent/") + id + QStringLiteral(".jpg") : imagePath,
                        width, height, source, 0, 0, options);
}

// A real JPEG padded to an exact length: readers stop at its end marker.
QByteArray jpegOfSize(qsizetype size)
{
    QByteArray jpeg = makeJpeg(64, 80);
    // Padding can only lengthen the image. A size below that of the plain JPEG returns it
    // unpadded, so small sizes are a request and not an exact length.
    if (size > jpeg.size())
        jpeg.append(QByteArray(size - jpeg.size(), '\0'));
    return jpeg;
}

QList<DocumentPage> pagesOfSize(int count, qsizetype bytes)
{
    QList<DocumentPage> pages;
    // One buffer serves all the pages: QByteArray shares its data between copies, so many large
    // pages cost little memory here.
    const QByteArray jpeg = jpegOfSize(bytes);
    for (int i = 0; i < count; ++i)
        pages.push_back(page(QStringLiteral("p%1").arg(i), jpeg));
    return pages;
}

// The common starting point of the form tests; the cover test copies it and changes only the
// fields a case is about.
DocumentFormData::Fields treasuryFields()
{
    DocumentFormData::Fields fields;
    fields.houseNumber = QStringLiteral("22-0001");
    fields.department = QStringLiteral("Tesouraria");
    fields.customFileName = QStringLiteral("Depósitos");
    fields.month = 3;
    fields.year = 2024;
    return fields;
}

DocumentFormData treasuryForm()
{
    return DocumentFormData(treasuryFields());
}

// Builds a text layer from pairs of text and box. The boxes in these tests are given as fractions
// of the page image, from 0 to 1, and not in pixels.
OcrPage ocr(std::initializer_list<std::pair<QString, OcrLine::Box>> lines)
{
    QList<OcrLine> out;
    for (const auto &[text, box] : lines)
        out.append(OcrLine{text, box, std::nullopt});
    return OcrPage(out);
}

int pageCount(const QByteArray &pdf)
{
    // Counts the pages of the finished file, so a cover is included, unlike in the service's own
    // pageCounts.
    return int(pdfPageSizes(writePdf(pdf)).size());
}

TEST(PdfServiceEstimate, CountsImageBytesAndTextCost)
{
    const QList<DocumentPage> pages = {page("a", QByteArray(1000, 'x')), page("b", std::nullopt),
                                       page("c", QByteArray(10, 'x'))};
    const PdfService service;
    // Page b has no bytes and adds only its 2,000, so the total is 62,010.
    EXPECT_EQ(service.estimateTotalSize(pages), 55'000 + 1000 + 10 + 3 * 2'000);

    TextLayers layers;
    // The emoji is a surrogate pair, so "😀x" has three UTF-16 units. With two bytes a unit, 16 a
    // line and the page's 2,000, page a's text costs 14 + 32 + 2,000 = 2,046.
    layers.insert("a", ocr({{QStringLiteral("Ação"), {0, 0, 1, 0.1}}, {QStringLiteral("😀x"), {0, 0.2, 1, 0.3}}}));
    layers.insert("c", OcrPage());
    // a: 2 lines, 4 + 3 UTF-16 units; c: a layer without lines; b: no layer.
    EXPECT_EQ(service.estimateTotalSize(pages, layers), 55'000 + 1010 + (2 * 7 + 16 * 2 + 2'000) + 2'000 + 2'000);
}

TEST(PdfServiceEstimate, PartsCountRoundsUpAboveTheBudget)
{
    struct Case
    {
        qsizetype bytes;
        int parts;
    };
    // One page: 57,000 of overhead plus its bytes.
    const PdfService service;
    // 9,843,000 + 57,000 is exactly one budget and 19,743,000 + 57,000 exactly two; one byte more
    // adds a part. This is plain division: a single page cannot really be divided, and splitPages
    // would keep it in one group.
    for (const Case c : {Case{9'843'000, 1}, Case{9'843'001, 2}, Case{19'743'000, 2}, Case{19'743'001, 3}})
        EXPECT_EQ(service.estimatePartsCount({page("a", QByteArray(c.bytes, 'x'))}), c.parts) << c.bytes;
    // Without pages the fixed overhead remains, so the count is 1 and not 0.
    EXPECT_EQ(service.estimatePartsCount({}), 1);
}

TEST(PdfServiceGrouping, ClosesAGroupAtTheBudgetOrAtTwentyPages)
{
    // Reduces the groups to their page counts, so that a whole division can be compared at once.
    const auto sizes = [](const QList<QList<DocumentPage>> &groups) {
        std::vector<std::size_t> out;
        for (const auto &g : groups)
            out.push_back(std::size_t(g.size()));
        return out;
    };
    // 57,000 + 2 × (4,920,500 + 2,000) = 9,902,000: the second page opens a new group.
    EXPECT_EQ(sizes(PdfService::splitPages(pagesOfSize(2, 4'920'500), nullptr)), (std::vector<std::size_t>{1, 1}));
    // 57,000 + 2 × (4,919,500 + 2,000) = 9,900,000 still fits.
    EXPECT_EQ(sizes(PdfService::splitPages(pagesOfSize(2, 4'919'500), nullptr)), (std::vector<std::size_t>{2}));
    // One byte more on each page gives 57,000 + 2 × 4,921,501 = 9,900,002, two over the budget.
    EXPECT_EQ(sizes(PdfService::splitPages(pagesOfSize(2, 4'919'501), nullptr)), (std::vector<std::size_t>{1, 1}));
    // These pages are far below the budget, so only the limit of twenty pages closes the groups.
    EXPECT_EQ(sizes(PdfService::splitPages(pagesOfSize(45, 100), nullptr)), (std::vector<std::size_t>{20, 20, 5}));
    // A page above the budget on its own still makes a group.
    QList<DocumentPage> pages = {page("big", QByteArray(12'000'000, 'x')), page("small", QByteArray(10, 'x'))};
    // The small page would fit a group of its own size easily, but the first group is already over
    // the budget and takes nothing more.
    EXPECT_EQ(sizes(PdfService::splitPages(pages, nullptr)), (std::vector<std::size_t>{1, 1}));
    // No pages give no groups, although estimatePartsCount answers 1 for the same input.
    EXPECT_TRUE(PdfService::splitPages({}, nullptr).empty());
}

TEST(PdfServiceSplit, ExactlyTheBudgetStaysWholeAndOneByteMoreSplits)
{
    PdfService service;
    // 55,000 + 2 × 2,000 + 2 × 4,920,500 = 9,900,000.
    const PdfGenerationResult whole =
        runTask(service.generatePdfWithSplit(treasuryForm(), true, pagesOfSize(2, 4'920'500)));
    // splitPages would put these same two pages into two groups, as it starts from 57,000. They
    // stay together because the total estimate is checked first and division happens only above
    // the budget.
    ASSERT_EQ(whole.parts.size(), 1);
    EXPECT_EQ(whole.pageCounts, QList<int>{2});
    const QString wholeCover = pdfText(writePdf(whole.parts[0]), 1, 1);
    EXPECT_FALSE(wholeCover.contains(QStringLiteral("ARQUIVO")));

    QList<DocumentPage> pages = pagesOfSize(2, 4'920'500);
    // The extra byte brings the estimate to 9,900,001. Each page then gets its own part, with a
    // cover that names the part.
    pages[1] = page("p1", jpegOfSize(4'920'501));
    const PdfGenerationResult split = runTask(service.generatePdfWithSplit(treasuryForm(), true, pages));
    ASSERT_EQ(split.parts.size(), 2);
    EXPECT_EQ(split.pageCounts, (QList<int>{1, 1}));
    for (int i = 0; i < 2; ++i) {
        const QString path = writePdf(split.parts[i]);
        EXPECT_EQ(pdfPageSizes(path).size(), 2u); // cover and one page
        EXPECT_TRUE(pdfText(path, 1, 1).contains(QStringLiteral("ARQUIVO %1 DE 2").arg(i + 1)));
    }
}

TEST(PdfServiceSplit, ManySmallPagesStayOneFileAndLargeOnesSplitByTwenty)
{
    PdfService service;
    const PdfGenerationResult small =
        runTask(service.generatePdfWithSplit(treasuryForm(), true, pagesOfSize(25, 2'000)));
    // The total is far below the budget, so the limit of twenty pages is not applied and all 25
    // stay in one file.
    ASSERT_EQ(small.parts.size(), 1);
    EXPECT_EQ(small.pageCounts, QList<int>{25});
    EXPECT_EQ(pageCount(small.parts[0]), 26);

    // 45 pages of 250,000 bytes are above the budget: groups of 20, 20 and 5.
    const PdfGenerationResult large =
        runTask(service.generatePdfWithSplit(treasuryForm(), true, pagesOfSize(45, 250'000)));
    // The estimate is 55,000 + 45 × 252,000 = 11,395,000. Twenty pages reach only 57,000 + 20 ×
    // 252,000 = 5,097,000, so here it is the page limit that closes each group.
    ASSERT_EQ(large.parts.size(), 3);
    EXPECT_EQ(large.pageCounts, (QList<int>{20, 20, 5}));
    for (int i = 0; i < 3; ++i) {
        const QString path = writePdf(large.parts[i]);
        EXPECT_EQ(int(pdfPageSizes(path).size()), large.pageCounts[i] + 1);
        EXPECT_TRUE(pdfText(path, 1, 1).contains(QStringLiteral("ARQUIVO %1 DE 3").arg(i + 1)));
        // qpdf exits with 0 only when its check finds neither errors nor warnings, so this covers
        // the file structure that the text checks do not see.
        EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    }

    const PdfGenerationResult noCover =
        runTask(service.generatePdfWithSplit(treasuryForm(), false, pagesOfSize(45, 250'000)));
    EXPECT_EQ(noCover.pageCounts, (QList<int>{20, 20, 5}));
    // Without a cover the file has exactly as many pages as its entry in pageCounts.
    EXPECT_EQ(pageCount(noCover.parts[2]), 5);
    EXPECT_FALSE(pdfText(writePdf(noCover.parts[0]), 1, 1).contains(QStringLiteral("TORVALE")));
}

TEST(PdfServiceSplit, ASplitGivingOneGroupHasNoPartLine)
{
    PdfService service;
    // 9,900,000 + 57,000 is over the budget, so the division does run, but one page can form only
    // one group. The part line depends on the number of groups, not on having tried to split.
    const PdfGenerationResult parts =
        runTask(service.generatePdfWithSplit(treasuryForm(), true, {page("a", jpegOfSize(9'900'000))}));
    ASSERT_EQ(parts.parts.size(), 1);
    EXPECT_FALSE(pdfText(writePdf(parts.parts[0]), 1, 1).contains(QStringLiteral("ARQUIVO")));
}

TEST(PdfServiceLayout, OrientationMarginsAndWatermarkFollowThePage)
{
    PdfService service;
    // A4-shaped images fill the area, so a text line at the image's corner shows the margin.
    TextLayers layers;
    // A square image keeps the upright page and one extra pixel of width turns it: landscape needs
    // a width strictly above the height. The last two pages differ only in their source.
    const QList<DocumentPage> pages = {page("square", makeJpeg(1200, 1200), 1200, 1200),
                                       page("wide", makeJpeg(1201, 1200), 1201, 1200),
                                       page("scan", makeJpeg(595, 842), 595, 842, PageSource::pdf),
                                       page("photo", makeJpeg(595, 842), 595, 842, PageSource::gallery)};
    for (const char *id : {"scan", "photo"})
        layers.insert(id, ocr({{QStringLiteral("Canto"), {0, 0, 0.2, 0.02}}}));
    const PdfGenerationResult parts = runTask(service.generatePdfWithSplit(treasuryForm(), false, pages, layers));
    const QString path = writePdf(parts.parts[0]);
    EXPECT_EQ(pdfPageSizes(path), (std::vector<QSize>{{595, 842}, {842, 595}, {595, 842}, {595, 842}}));

    EXPECT_TRUE(pdfText(path, 1, 1).contains(QStringLiteral("Gerado por Paginor")));
    EXPECT_FALSE(pdfText(path, 3, 3).contains(QStringLiteral("Gerado por Paginor")));
    const auto scan = pdfWords(path, 3);
    // The text line is the only word on the scanned page, as such a page has neither watermark nor
    // margin.
    ASSERT_EQ(scan.size(), 1u);
    EXPECT_NEAR(scan[0].xMin, 0, 0.5);
    EXPECT_NEAR(scan[0].yMin, 0, 0.5);
    const auto photo = pdfWords(path, 4);
    // The watermark adds words of its own to this page, so the corner word is looked up by its
    // text.
    const auto corner = std::find_if(photo.begin(), photo.end(), [](const PdfWord &w) { return w.text == "Canto"; });
    ASSERT_NE(corner, photo.end());
    EXPECT_NEAR(corner->xMin, 16, 0.5); // the width fills the area inside the margin
    // Inside margins of 16 points the image is 563 wide and about 797 high, less than the 810
    // available, so its top lies somewhere below the margin.
    EXPECT_GT(corner->yMin, 16);
}

TEST(PdfServiceLayout, LinesWithoutDrawableCharactersAddNothing)
{
    PdfService service;
    TextLayers layers;
    layers.insert("cjk", ocr({{QStringLiteral("漢字 かな"), {0.1, 0.1, 0.5, 0.15}}}));
    layers.insert(
        "mixed",
        ocr({{QStringLiteral("漢字"), {0.1, 0.1, 0.5, 0.15}}, {QStringLiteral("Olá 漢"), {0.1, 0.3, 0.5, 0.35}}}));
    const QList<DocumentPage> pages = {page("cjk", makeJpeg(300, 400)), page("mixed", makeJpeg(300, 400))};
    const QString path = writePdf(runTask(service.generatePdfWithSplit(treasuryForm(), false, pages, layers)).parts[0]);
    // Only the watermark is left: a line with nothing drawable is dropped whole, while the mixed
    // line on the next page keeps its drawable part.
    EXPECT_EQ(pdfText(path, 1, 1).simplified(), QStringLiteral("Gerado por Paginor"));
    EXPECT_EQ(pdfText(path, 2, 2).simplified(), QStringLiteral("Olá Gerado por Paginor"));
}

TEST(PdfServicePages, APageWithoutBytesIsReadFromItsFileAndAnUnreadableFileFailsTheBuild)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.jpg"));
    const QByteArray jpeg = makeJpeg(200, 300, Qt::magenta);
    {
        // The inner scope closes the file, so all its bytes are on disk before the service reads
        // it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(jpeg);
    }
    const QList<DocumentPage> pages = {page("disk", std::nullopt, 200, 300, PageSource::gallery, file)};
    PdfService service;
    // The estimate counts only bytes held in memory; the size of a file on disk is not included.
    EXPECT_EQ(service.estimateTotalSize(pages), 55'000 + 2'000);

    const QByteArray pdf = runTask(service.generatePdf(treasuryForm(), false, pages));
    const auto images = pdfJpegImages(writePdf(pdf));
    ASSERT_EQ(images.size(), 1u);
    // The embedded stream equals the source byte for byte, so the JPEG goes in without being
    // encoded again.
    EXPECT_TRUE(images[0] == jpeg);

    const QList<DocumentPage> missing = {
        page("gone", std::nullopt, 200, 300, PageSource::gallery, dir.filePath(QStringLiteral("gone.jpg")))};
    // A plain EXPECT_THROW would not show the error code, which must come through as the system's
    // "no such file" value.
    try {
        runTask(service.generatePdf(treasuryForm(), true, missing));
        ADD_FAILURE() << "a missing page image was not reported";
    } catch (const FileSystemException &e) {
        EXPECT_EQ(e.osErrorCode(), ENOENT);
    }

    // Bytes that are present are used even when they are no JPEG. The failure is a decoding one,
    // not a missing file, although the page's path does not exist either.
    const QList<DocumentPage> notJpeg = {page("png", QByteArray("\x89PNG\r\n\x1a\n", 8))};
    EXPECT_THROW(runTask(service.generatePdf(treasuryForm(), false, notJpeg)), ImageDecodeException);
}

TEST(PdfServiceAssets, MissingLogosAndFontsDegradeTheOutput)
{
    QTemporaryDir root;
    // QFile::copy does not create folders, so the target folder has to exist before the fonts are
    // copied.
    QDir(root.path()).mkpath(QStringLiteral("fonts"));
    for (const char *font : {"fonts/Roboto-Regular.ttf", "fonts/Roboto-Bold.ttf"})
        ASSERT_TRUE(QFile::copy(buildAsset(QString::fromLatin1(font)), root.filePath(QString::fromLatin1(font))));
    TextLayers layers;
    layers.insert("a", ocr({{QStringLiteral("Recibo"), {0.1, 0.1, 0.5, 0.15}}}));
    const QList<DocumentPage> pages = {page("a", makeJpeg(300, 400))};

    PdfService noLogos({root.path()});
    const QString withFonts =
        writePdf(runTask(noLogos.generatePdfWithSplit(treasuryForm(), true, pages, layers)).parts[0]);
    const ToolResult list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), withFonts});
    EXPECT_EQ(QString::fromUtf8(list.out).count(QStringLiteral("jpeg")), 1); // only the page, no logo
    EXPECT_FALSE(QString::fromUtf8(list.out).contains(QStringLiteral("smask")));
    EXPECT_TRUE(pdfText(withFonts, 1, 1).trimmed().startsWith(QStringLiteral("TORVALE")));
    EXPECT_TRUE(pdfText(withFonts, 2, 2).contains(QStringLiteral("Recibo")));

    // This folder does not exist, so the service finds neither logos nor fonts.
    PdfService nothing({QDir(root.path()).filePath(QStringLiteral("empty"))});
    const QString bare = writePdf(runTask(nothing.generatePdfWithSplit(treasuryForm(), true, pages, layers)).parts[0]);
    // Without the font files the recognised text is left out, while the watermark is still drawn,
    // with fonts that are not embedded.
    EXPECT_FALSE(pdfText(bare, 2, 2).contains(QStringLiteral("Recibo")));
    EXPECT_TRUE(pdfText(bare, 2, 2).contains(QStringLiteral("Gerado por Paginor")));
    for (const auto &font : pdfFonts(bare))
        EXPECT_FALSE(font.embedded) << font.name.toStdString();
}

TEST(PdfServiceCover, RowsFollowTheLocationType)
{
    using Rows = std::vector<std::tuple<QString, QString, double>>;
    // Turns the rows into tuples, so that label, value and leading gap are compared together and
    // in order.
    const auto rows = [](const DocumentFormData::Fields &fields) {
        Rows out;
        for (const auto &r : PdfService::coverRows(DocumentFormData(fields)))
            out.emplace_back(r.label, r.value, r.gapBefore);
        return out;
    };
    EXPECT_EQ(rows(treasuryFields()),
              (Rows{{"Casa de Oração", "BR 22-0001", 0},
                    {"Departamento", "TESOURARIA", 20},
                    {"Documento", "DEPÓSITOS", 20},
                    {"Competência", "MARÇO / 2024", 20}}));

    DocumentFormData::Fields other = treasuryFields();
    other.locationType = LocationType::outros;
    other.houseNumber.clear();
    other.locationName = QStringLiteral("São João");
    // A missing document name removes its row, and the row's gap of 20 passes to the next one: the
    // period follows after 20 + 20 = 40.
    other.customFileName.reset();
    other.month = 12;
    EXPECT_EQ(rows(other),
              (Rows{{"Localidade", "SÃO JOÃO", 0},
                    {"Departamento", "TESOURARIA", 20},
                    {"Competência", "DEZEMBRO / 2024", 40}}));
    // A missing location name leaves its row in place with an empty value, unlike the missing
    // document name above.
    other.locationName.reset();
    EXPECT_EQ(std::get<1>(rows(other)[0]), QString());

    DocumentFormData::Fields volunteer = treasuryFields();
    volunteer.department = QStringLiteral("Atividade Voluntária");
    volunteer.activities = {QStringLiteral("Cozinha / Copa"), QStringLiteral("Limpeza")};
    volunteer.customActivity = QStringLiteral("Jardinagem");
    // The chosen activities come first and the custom one last, one to a line within a single row.
    EXPECT_EQ(rows(volunteer)[2],
              (std::tuple<QString, QString, double>{"Atividades", "COZINHA / COPA\nLIMPEZA\nJARDINAGEM", 20}));

    DocumentFormData::Fields piedade = treasuryFields();
    piedade.locationType = LocationType::piedade;
    piedade.piedadeType = PiedadeDocumentType::declaracaoTransito;
    piedade.month = 1;
    // The house number, department and document name are still set from the starting fields, but
    // this location type ignores them and shows a fixed place.
    EXPECT_EQ(rows(piedade),
              (Rows{{"Local", "REVI VE ROVADEZ", 0},
                    {"Documento", "DECLARAÇÃO DE TRÂNSITO", 20},
                    {"Competência", "JANEIRO / 2024", 20}}));
    piedade.piedadeType = PiedadeDocumentType::outros;
    piedade.piedadeCustomLabel = QStringLiteral("  ficha de visita ");
    // The custom label is trimmed as well as put in capitals.
    EXPECT_EQ(std::get<1>(rows(piedade)[1]), QStringLiteral("FICHA DE VISITA"));
    piedade.piedadeType.reset();
    EXPECT_EQ(std::get<1>(rows(piedade)[1]), QString());
}

TEST(PdfServiceJpeg, SizeComesFromTheHeaderWithQuarterTurnsExchanged)
{
    const QByteArray jpeg = makeJpeg(640, 480);
    EXPECT_EQ(PdfService::jpegSize(jpeg), std::make_pair(640, 480));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        // Exif orientations 5 to 8 include a quarter turn, so width and height change places; 1 to
        // 4 only mirror the image or turn it by half.
        const auto expected = orientation >= 5 ? std::make_pair(480, 640) : std::make_pair(640, 480);
        EXPECT_EQ(PdfService::jpegSize(withExifOrientation(jpeg, orientation)), expected) << orientation;
    }
    EXPECT_EQ(PdfService::jpegSize(QByteArray("\x89PNG\r\n", 6)), std::nullopt);
    // The first 20 bytes end before the frame header that holds the size, so a cut file gives no
    // size instead of a wrong one.
    EXPECT_EQ(PdfService::jpegSize(jpeg.left(20)), std::nullopt);
    EXPECT_EQ(PdfService::jpegSize(QByteArray()), std::nullopt);
}

// The decoder skips stray bytes between two segments, so such a photo renders; the writer
// must read its size the same way and embed it as it is.
TEST(PdfServiceJpeg, StrayBytesBeforeAMarkerAreSkippedAndTheJpegEmbeddedUnchanged)
{
    QByteArray jpeg = makeJpeg(64, 80);
    // Two bytes of start marker and two of segment marker come before the length, which is
    // big-endian and counts itself: a length of 16 puts the next marker at 4 + 16 = 20. The casts
    // keep bytes above 127 from turning negative.
    const qsizetype afterFirstSegment = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    ASSERT_EQ(uchar(jpeg[afterFirstSegment]), 0xFF);
    jpeg.insert(afterFirstSegment, "\x01\x02\x03", 3);
    EXPECT_EQ(PdfService::jpegSize(jpeg), std::make_pair(64, 80));

    const QByteArray pdf = runTask(PdfService().generatePdf(treasuryForm(), false, {page("stray", jpeg, 64, 80)}));
    const auto images = pdfJpegImages(writePdf(pdf));
    ASSERT_EQ(images.size(), 1u);
    // The comparison includes the three stray bytes, so the writer must not tidy them away.
    EXPECT_TRUE(images[0] == jpeg);
}

// An application segment whose length field is below two is read by the decoder as empty;
// the size reader must read on the same way.
TEST(PdfServiceJpeg, ApplicationSegmentWithTooShortLengthIsReadAsEmpty)
{
    QByteArray jpeg = makeJpeg(64, 80);
    const qsizetype afterFirstSegment = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    // The inserted segment has a length field of 0, less than the two bytes the field itself
    // takes. The explicit count of 4 is needed because the data contains zero bytes.
    jpeg.insert(afterFirstSegment, "\xFF\xEF\x00\x00", 4);
    const std::vector<uchar> bytes(jpeg.begin(), jpeg.end());
    const cv::Mat decoded = cv::imdecode(bytes, cv::IMREAD_COLOR);
    ASSERT_FALSE(decoded.empty());
    // The expected size comes from OpenCV's own decoding of the same bytes, so the test ties the
    // size reader to the decoder and not to a fixed number.
    EXPECT_EQ(PdfService::jpegSize(jpeg), std::make_pair(decoded.cols, decoded.rows));
}

} // namespace
} // namespace paginor

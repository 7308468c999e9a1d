#include "infrastructure/services/pdf/pdf_service.h"

#include "pdf_tools.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace paginor {
namespace {

using namespace test;

DocumentPage page(const QString &id, std::optional<QByteArray> bytes, int width = 600, int height = 800,
                  PageSource source = PageSource::gallery, const QString &imagePath = QString())
{
    DocumentPageOptions options;
    options.imageBytes = std::move(bytes);
    return DocumentPage(id, imagePath.isEmpty() ? QStringLiteral("/nonexistent/") + id + QStringLiteral(".jpg") : imagePath,
                        width, height, source, 0, 0, options);
}

// A real JPEG padded to an exact length: readers stop at its end marker.
QByteArray jpegOfSize(qsizetype size)
{
    QByteArray jpeg = makeJpeg(64, 80);
    if (size > jpeg.size())
        jpeg.append(QByteArray(size - jpeg.size(), '\0'));
    return jpeg;
}

std::vector<DocumentPage> pagesOfSize(int count, qsizetype bytes)
{
    std::vector<DocumentPage> pages;
    const QByteArray jpeg = jpegOfSize(bytes);
    for (int i = 0; i < count; ++i)
        pages.push_back(page(QStringLiteral("p%1").arg(i), jpeg));
    return pages;
}

PdfCoverForm treasuryForm()
{
    PdfCoverForm form;
    form.houseNumber = QStringLiteral("22-0001");
    form.department = QStringLiteral("Tesouraria");
    form.customFileName = QStringLiteral("Depósitos");
    form.month = 3;
    form.year = 2024;
    return form;
}

// runTask never returns when the awaited task throws (QCoro 0.8's waitFor does not see the
// exception), so failures are caught inside a coroutine of our own.
template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> &&task)
{
    std::exception_ptr error;
    runTask([](QCoro::Task<T> awaited, std::exception_ptr &out) -> QCoro::Task<void> {
        try {
            co_await std::move(awaited);
        } catch (...) {
            out = std::current_exception();
        }
    }(std::move(task), error));
    return error;
}

int pageCount(const QByteArray &pdf)
{
    return int(pdfPageSizes(writePdf(pdf)).size());
}

TEST(PdfServiceEstimate, CountsImageBytesAndTextCost)
{
    const std::vector<DocumentPage> pages = {page("a", QByteArray(1000, 'x')), page("b", std::nullopt),
                                             page("c", QByteArray(10, 'x'))};
    EXPECT_EQ(PdfService::estimateTotalSize(pages), 55'000 + 1000 + 10 + 3 * 2'000);

    PdfTextLayers layers;
    layers.insert("a", {{{QStringLiteral("Ação"), 0, 0, 1, 0.1}, {QStringLiteral("😀x"), 0, 0.2, 1, 0.3}}});
    layers.insert("c", {});
    // a: 2 lines, 4 + 3 UTF-16 units; c: a layer without lines; b: no layer.
    EXPECT_EQ(PdfService::estimateTotalSize(pages, &layers),
              55'000 + 1010 + (2 * 7 + 16 * 2 + 2'000) + 2'000 + 2'000);
}

TEST(PdfServiceEstimate, PartsCountRoundsUpAboveTheBudget)
{
    struct Case
    {
        qsizetype bytes;
        int parts;
    };
    // One page: 57,000 of overhead plus its bytes.
    for (const Case c : {Case{9'843'000, 1}, Case{9'843'001, 2}, Case{19'743'000, 2}, Case{19'743'001, 3}})
        EXPECT_EQ(PdfService::estimatePartsCount({page("a", QByteArray(c.bytes, 'x'))}), c.parts) << c.bytes;
    EXPECT_EQ(PdfService::estimatePartsCount({}), 1);
}

TEST(PdfServiceGrouping, ClosesAGroupAtTheBudgetOrAtTwentyPages)
{
    const auto sizes = [](const std::vector<std::vector<DocumentPage>> &groups) {
        std::vector<std::size_t> out;
        for (const auto &g : groups)
            out.push_back(g.size());
        return out;
    };
    // 57,000 + 2 × (4,920,500 + 2,000) = 9,902,000: the second page opens a new group.
    EXPECT_EQ(sizes(PdfService::splitPages(pagesOfSize(2, 4'920'500), nullptr)), (std::vector<std::size_t>{1, 1}));
    // 57,000 + 2 × (4,919,500 + 2,000) = 9,900,000 still fits.
    EXPECT_EQ(sizes(PdfService::splitPages(pagesOfSize(2, 4'919'500), nullptr)), (std::vector<std::size_t>{2}));
    EXPECT_EQ(sizes(PdfService::splitPages(pagesOfSize(2, 4'919'501), nullptr)), (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(sizes(PdfService::splitPages(pagesOfSize(45, 100), nullptr)), (std::vector<std::size_t>{20, 20, 5}));
    // A page above the budget on its own still makes a group.
    std::vector<DocumentPage> pages = {page("big", QByteArray(12'000'000, 'x')), page("small", QByteArray(10, 'x'))};
    EXPECT_EQ(sizes(PdfService::splitPages(pages, nullptr)), (std::vector<std::size_t>{1, 1}));
    EXPECT_TRUE(PdfService::splitPages({}, nullptr).empty());
}

TEST(PdfServiceSplit, ExactlyTheBudgetStaysWholeAndOneByteMoreSplits)
{
    PdfService service;
    // 55,000 + 2 × 2,000 + 2 × 4,920,500 = 9,900,000.
    const PdfParts whole = runTask(service.generatePdfWithSplit(treasuryForm(), true, pagesOfSize(2, 4'920'500)));
    ASSERT_EQ(whole.parts.size(), 1u);
    EXPECT_EQ(whole.pageCounts, std::vector<int>{2});
    const QString wholeCover = pdfText(writePdf(whole.parts[0]), 1, 1);
    EXPECT_FALSE(wholeCover.contains(QStringLiteral("ARQUIVO")));

    std::vector<DocumentPage> pages = pagesOfSize(2, 4'920'500);
    pages[1] = page("p1", jpegOfSize(4'920'501));
    const PdfParts split = runTask(service.generatePdfWithSplit(treasuryForm(), true, pages));
    ASSERT_EQ(split.parts.size(), 2u);
    EXPECT_EQ(split.pageCounts, (std::vector<int>{1, 1}));
    for (int i = 0; i < 2; ++i) {
        const QString path = writePdf(split.parts[std::size_t(i)]);
        EXPECT_EQ(pdfPageSizes(path).size(), 2u); // cover and one page
        EXPECT_TRUE(pdfText(path, 1, 1).contains(QStringLiteral("ARQUIVO %1 DE 2").arg(i + 1)));
    }
}

TEST(PdfServiceSplit, ManySmallPagesStayOneFileAndLargeOnesSplitByTwenty)
{
    PdfService service;
    const PdfParts small = runTask(service.generatePdfWithSplit(treasuryForm(), true, pagesOfSize(25, 2'000)));
    ASSERT_EQ(small.parts.size(), 1u);
    EXPECT_EQ(small.pageCounts, std::vector<int>{25});
    EXPECT_EQ(pageCount(small.parts[0]), 26);

    // 45 pages of 250,000 bytes are above the budget: groups of 20, 20 and 5.
    const PdfParts large = runTask(service.generatePdfWithSplit(treasuryForm(), true, pagesOfSize(45, 250'000)));
    ASSERT_EQ(large.parts.size(), 3u);
    EXPECT_EQ(large.pageCounts, (std::vector<int>{20, 20, 5}));
    for (int i = 0; i < 3; ++i) {
        const QString path = writePdf(large.parts[std::size_t(i)]);
        EXPECT_EQ(int(pdfPageSizes(path).size()), large.pageCounts[std::size_t(i)] + 1);
        EXPECT_TRUE(pdfText(path, 1, 1).contains(QStringLiteral("ARQUIVO %1 DE 3").arg(i + 1)));
        EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    }

    const PdfParts noCover = runTask(service.generatePdfWithSplit(treasuryForm(), false, pagesOfSize(45, 250'000)));
    EXPECT_EQ(noCover.pageCounts, (std::vector<int>{20, 20, 5}));
    EXPECT_EQ(pageCount(noCover.parts[2]), 5);
    EXPECT_FALSE(pdfText(writePdf(noCover.parts[0]), 1, 1).contains(QStringLiteral("TORVALE")));
}

TEST(PdfServiceSplit, ASplitGivingOneGroupHasNoPartLine)
{
    PdfService service;
    const PdfParts parts = runTask(service.generatePdfWithSplit(treasuryForm(), true, {page("a", jpegOfSize(9'900'000))}));
    ASSERT_EQ(parts.parts.size(), 1u);
    EXPECT_FALSE(pdfText(writePdf(parts.parts[0]), 1, 1).contains(QStringLiteral("ARQUIVO")));
}

TEST(PdfServiceLayout, OrientationMarginsAndWatermarkFollowThePage)
{
    PdfService service;
    // A4-shaped images fill the area, so a text line at the image's corner shows the margin.
    PdfTextLayers layers;
    const std::vector<DocumentPage> pages = {page("square", makeJpeg(1200, 1200), 1200, 1200),
                                             page("wide", makeJpeg(1201, 1200), 1201, 1200),
                                             page("scan", makeJpeg(595, 842), 595, 842, PageSource::pdf),
                                             page("photo", makeJpeg(595, 842), 595, 842, PageSource::gallery)};
    for (const char *id : {"scan", "photo"})
        layers.insert(id, {{{QStringLiteral("Canto"), 0, 0, 0.2, 0.02}}});
    const PdfParts parts = runTask(service.generatePdfWithSplit(treasuryForm(), false, pages, layers));
    const QString path = writePdf(parts.parts[0]);
    EXPECT_EQ(pdfPageSizes(path), (std::vector<QSize>{{595, 842}, {842, 595}, {595, 842}, {595, 842}}));

    EXPECT_TRUE(pdfText(path, 1, 1).contains(QStringLiteral("Gerado por Paginor")));
    EXPECT_FALSE(pdfText(path, 3, 3).contains(QStringLiteral("Gerado por Paginor")));
    const auto scan = pdfWords(path, 3);
    ASSERT_EQ(scan.size(), 1u);
    EXPECT_NEAR(scan[0].xMin, 0, 0.5);
    EXPECT_NEAR(scan[0].yMin, 0, 0.5);
    const auto photo = pdfWords(path, 4);
    const auto corner = std::find_if(photo.begin(), photo.end(), [](const PdfWord &w) { return w.text == "Canto"; });
    ASSERT_NE(corner, photo.end());
    EXPECT_NEAR(corner->xMin, 16, 0.5); // the width fills the area inside the margin
    EXPECT_GT(corner->yMin, 16);
}

TEST(PdfServiceLayout, LinesWithoutDrawableCharactersAddNothing)
{
    PdfService service;
    PdfTextLayers layers;
    layers.insert("cjk", {{{QStringLiteral("漢字 かな"), 0.1, 0.1, 0.5, 0.15}}});
    layers.insert("mixed", {{{QStringLiteral("漢字"), 0.1, 0.1, 0.5, 0.15}, {QStringLiteral("Olá 漢"), 0.1, 0.3, 0.5, 0.35}}});
    const std::vector<DocumentPage> pages = {page("cjk", makeJpeg(300, 400)), page("mixed", makeJpeg(300, 400))};
    const QString path = writePdf(runTask(service.generatePdfWithSplit(treasuryForm(), false, pages, layers)).parts[0]);
    EXPECT_EQ(pdfText(path, 1, 1).simplified(), QStringLiteral("Gerado por Paginor"));
    EXPECT_EQ(pdfText(path, 2, 2).simplified(), QStringLiteral("Olá Gerado por Paginor"));
}

TEST(PdfServicePages, APageWithoutBytesIsReadFromItsFileAndAnUnreadableFileFailsTheBuild)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.jpg"));
    const QByteArray jpeg = makeJpeg(200, 300, Qt::magenta);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(jpeg);
    }
    const std::vector<DocumentPage> pages = {page("disk", std::nullopt, 200, 300, PageSource::gallery, file)};
    EXPECT_EQ(PdfService::estimateTotalSize(pages), 55'000 + 2'000);

    PdfService service;
    const QByteArray pdf = runTask(service.generatePdf(treasuryForm(), false, pages));
    const auto images = pdfJpegImages(writePdf(pdf));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0] == jpeg);

    const std::vector<DocumentPage> missing = {page("gone", std::nullopt, 200, 300, PageSource::gallery,
                                                    dir.filePath(QStringLiteral("gone.jpg")))};
    const std::exception_ptr error = failureOf(service.generatePdf(treasuryForm(), true, missing));
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const std::filesystem::filesystem_error &e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    } catch (...) {
        ADD_FAILURE() << "not a file-system error";
    }
}

TEST(PdfServiceAssets, MissingLogosAndFontsDegradeTheOutput)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("fonts"));
    for (const char *font : {"fonts/Roboto-Regular.ttf", "fonts/Roboto-Bold.ttf"})
        ASSERT_TRUE(QFile::copy(buildAsset(QString::fromLatin1(font)), root.filePath(QString::fromLatin1(font))));
    PdfTextLayers layers;
    layers.insert("a", {{{QStringLiteral("Recibo"), 0.1, 0.1, 0.5, 0.15}}});
    const std::vector<DocumentPage> pages = {page("a", makeJpeg(300, 400))};

    PdfService noLogos({root.path()});
    const QString withFonts = writePdf(runTask(noLogos.generatePdfWithSplit(treasuryForm(), true, pages, layers)).parts[0]);
    const ToolResult list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), withFonts});
    EXPECT_EQ(QString::fromUtf8(list.out).count(QStringLiteral("jpeg")), 1); // only the page, no logo
    EXPECT_FALSE(QString::fromUtf8(list.out).contains(QStringLiteral("smask")));
    EXPECT_TRUE(pdfText(withFonts, 1, 1).trimmed().startsWith(QStringLiteral("TORVALE")));
    EXPECT_TRUE(pdfText(withFonts, 2, 2).contains(QStringLiteral("Recibo")));

    PdfService nothing({QDir(root.path()).filePath(QStringLiteral("empty"))});
    const QString bare = writePdf(runTask(nothing.generatePdfWithSplit(treasuryForm(), true, pages, layers)).parts[0]);
    EXPECT_FALSE(pdfText(bare, 2, 2).contains(QStringLiteral("Recibo")));
    EXPECT_TRUE(pdfText(bare, 2, 2).contains(QStringLiteral("Gerado por Paginor")));
    for (const auto &font : pdfFonts(bare))
        EXPECT_FALSE(font.embedded) << font.name.toStdString();
}

TEST(PdfServiceCover, RowsFollowTheLocationType)
{
    using Rows = std::vector<std::tuple<QString, QString, double>>;
    const auto rows = [](const PdfCoverForm &form) {
        Rows out;
        for (const auto &r : PdfService::coverRows(form))
            out.emplace_back(r.label, r.value, r.gapBefore);
        return out;
    };
    PdfCoverForm house = treasuryForm();
    EXPECT_EQ(rows(house), (Rows{{"Casa de Oração", "BR 22-0001", 0}, {"Departamento", "TESOURARIA", 20},
                                 {"Documento", "DEPÓSITOS", 20}, {"Competência", "MARÇO / 2024", 20}}));

    PdfCoverForm other = treasuryForm();
    other.locationType = PdfCoverForm::Location::outros;
    other.locationName = QStringLiteral("São João");
    other.customFileName.reset();
    other.month = 12;
    EXPECT_EQ(rows(other), (Rows{{"Localidade", "SÃO JOÃO", 0}, {"Departamento", "TESOURARIA", 20},
                                 {"Competência", "DEZEMBRO / 2024", 40}}));
    other.locationName.reset();
    EXPECT_EQ(std::get<1>(rows(other)[0]), QString());

    PdfCoverForm volunteer = treasuryForm();
    volunteer.department = QStringLiteral("Atividade Voluntária");
    volunteer.isVolunteer = true;
    volunteer.activities = {QStringLiteral("Cozinha / Copa"), QStringLiteral("Limpeza")};
    volunteer.customActivity = QStringLiteral("Jardinagem");
    EXPECT_EQ(rows(volunteer)[2], (std::tuple<QString, QString, double>{"Atividades", "COZINHA / COPA\nLIMPEZA\nJARDINAGEM", 20}));

    PdfCoverForm piedade = treasuryForm();
    piedade.locationType = PdfCoverForm::Location::piedade;
    piedade.piedadeLabel = QStringLiteral("Declaração de Trânsito");
    piedade.month = 1;
    EXPECT_EQ(rows(piedade), (Rows{{"Local", "REVI VE ROVADEZ", 0}, {"Documento", "DECLARAÇÃO DE TRÂNSITO", 20},
                                   {"Competência", "JANEIRO / 2024", 20}}));
}

TEST(PdfServiceJpeg, SizeComesFromTheHeaderWithQuarterTurnsExchanged)
{
    const QByteArray jpeg = makeJpeg(640, 480);
    EXPECT_EQ(PdfService::jpegSize(jpeg), std::make_pair(640, 480));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const auto expected = orientation >= 5 ? std::make_pair(480, 640) : std::make_pair(640, 480);
        EXPECT_EQ(PdfService::jpegSize(withExifOrientation(jpeg, orientation)), expected) << orientation;
    }
    EXPECT_EQ(PdfService::jpegSize(QByteArray("\x89PNG\r\n", 6)), std::nullopt);
    EXPECT_EQ(PdfService::jpegSize(jpeg.left(20)), std::nullopt);
    EXPECT_EQ(PdfService::jpegSize(QByteArray()), std::nullopt);
}

} // namespace
} // namespace paginor

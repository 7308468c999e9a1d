/*
 * Turns form data and page images into PDF bytes, as one document or as parts cut by estimated
 * size. A split adds up a cost for each page, groups the pages in order and builds one group after
 * the other. Each build makes sure fonts and logos are loaded, gathers a complete spec on the
 * calling side and moves it into a background job, which filters the text, picks a verse and
 * writes the file. The job works on its own spec and a shared constant glyph table, so it needs no
 * access to the service's members.
 */
#include "infrastructure/services/pdf/pdf_service.h"

#include "core/utils/white_space.h"
#include "infrastructure/services/page_image_file.h"

#include "core/constants/bible_verses.h"
#include "core/utils/app_assets.h"
#include "core/utils/background_worker.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/image_decode_exception.h"
#include "infrastructure/services/pdf/jpeg_header.h"
#include "infrastructure/services/pdf/pdf_document_writer.h"
#include "infrastructure/services/pdf/true_type_glyph_table.h"

#include <QFile>
#include <QImage>

#include <cerrno>

namespace paginor {
namespace {

constexpr std::int64_t kEstimateBase = 55'000;
// Higher than kEstimateBase, so pages that overflow the whole-document estimate also overflow a
// single group. A split of two or more pages therefore gives at least two parts.
constexpr std::int64_t kGroupBase = 57'000;
constexpr std::int64_t kTextBase = 2'000;

std::int64_t imageCost(const DocumentPage &page)
{
    // Only bytes held in memory count; a page known by its path alone adds 0.
    return page.imageBytes() ? page.imageBytes()->size() : 0;
}

std::int64_t textCost(const DocumentPage &page, const TextLayers *layers)
{
    if (!layers)
        return kTextBase;
    const auto it = layers->constFind(page.id());
    if (it == layers->constEnd())
        return kTextBase;
    std::int64_t characters = 0;
    for (const auto &line : it->lines())
        characters += line.text.size(); // UTF-16 code units
    // Three lines with 100 code units together cost 2 * 100 + 16 * 3 + 2000 = 2248. A page without
    // a text layer is charged the base alone.
    return 2 * characters + 16 * std::int64_t(it->lines().size()) + kTextBase;
}

QString monthName(int month)
{
    static const char *const kNames[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Months count from 1, so 3 reads index 2, "Março". A month outside 1 to 12 gives an empty
    // name instead of a read past the array.
    return month >= 1 && month <= 12 ? QString::fromUtf8(kNames[month - 1]) : QString();
}

QString formatActivities(const DocumentFormData &form)
{
    QStringList lines;
    for (const QString &activity : form.activities())
        lines.append(activity.toUpper());
    // The custom activity comes after the listed ones; an absent or empty one adds no blank line.
    if (form.customActivity() && !form.customActivity()->isEmpty())
        lines.append(form.customActivity()->toUpper());
    return lines.join(QLatin1Char('\n'));
}

QString piedadeLabel(const DocumentFormData &form)
{
    if (!form.piedadeType())
        return QString();
    // Only this type takes its label from the form, trimmed, and an absent label becomes empty.
    // The other types bring their own.
    if (*form.piedadeType() == PiedadeDocumentType::outros)
        return WhiteSpace::trim(form.piedadeCustomLabel().value_or(QString()));
    return form.piedadeType()->label();
}

std::vector<PdfDocumentSpec::TextLine> textLines(const OcrPage &page)
{
    std::vector<PdfDocumentSpec::TextLine> lines;
    lines.reserve(std::size_t(page.lines().size()));
    for (const OcrLine &line : page.lines())
        lines.push_back({line.text, line.box.left, line.box.top, line.box.right, line.box.bottom});
    return lines;
}

// Keeps the drawable lines of each page; done in the worker, over the shared glyph table.
void keepDrawableLines(PdfDocumentSpec &spec, const TrueTypeGlyphTable &glyphs)
{
    for (auto &page : spec.pages) {
        std::vector<PdfDocumentSpec::TextLine> kept;
        for (auto &line : page.textLines) {
            if (auto text = glyphs.drawableText(line.text)) {
                // The line keeps its box but takes the cleaned text, in which characters the font
                // lacks are spaces.
                line.text = std::move(*text);
                kept.push_back(std::move(line));
            }
        }
        page.textLines = std::move(kept); // no drawable line: the bare image
    }
}

} // namespace

PdfService::PdfService(QStringList assetRoots)
    : assetRoots_(std::move(assetRoots))
{ }

PdfService::~PdfService() = default;

QStringList PdfService::defaultAssetRoots()
{
    return appAssetRoots();
}

QString PdfService::assetPath(const QString &relative) const
{
    return appAssetPath(relative, assetRoots_);
}

void PdfService::loadFonts()
{
    // Stands for both fonts and the glyph table: the three are set together at the end of this
    // method, so one check is enough.
    if (regularFont_)
        return;
    // Any failure leaves the fonts empty: the next build tries again.
    const QString regularPath = assetPath(QStringLiteral("fonts/Roboto-Regular.ttf"));
    const QString boldPath = assetPath(QStringLiteral("fonts/Roboto-Bold.ttf"));
    if (regularPath.isEmpty() || boldPath.isEmpty())
        return;
    QFile regularFile(regularPath), boldFile(boldPath);
    if (!regularFile.open(QIODevice::ReadOnly) || !boldFile.open(QIODevice::ReadOnly))
        return;
    Font regular{regularPath, regularFile.readAll()};
    Font bold{boldPath, boldFile.readAll()};
    // Both fonts must parse, but only the regular one's table is kept, as it is the one text
    // layers are filtered with. Everything stays in locals until both have passed, so a failure
    // cannot leave one font without the other.
    auto glyphs = TrueTypeGlyphTable::parse(regular.bytes);
    if (!glyphs || !TrueTypeGlyphTable::parse(bold.bytes))
        return;
    regularFont_ = std::move(regular);
    boldFont_ = std::move(bold);
    glyphTable_ = std::make_shared<const TrueTypeGlyphTable>(std::move(*glyphs));
}

void PdfService::loadLogos()
{
    // Each logo loads on its own: one that fails stays empty and is tried again at the next build,
    // without holding back the other.
    const auto load = [this](std::optional<QByteArray> &field, const QString &relative) {
        if (field)
            return;
        const QString path = assetPath(relative);
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        // Decoding is only a check that the data is a PNG; the file's original bytes are what is
        // stored.
        if (QImage::fromData(bytes, "PNG").isNull())
            return;
        field = bytes;
    };
    load(watermarkLogo_, QStringLiteral("images/logo32.png"));
    load(coverLogo_, QStringLiteral("images/logo512.png"));
}

qint64 PdfService::estimateTotalSize(const QList<DocumentPage> &pages,
                                     const std::optional<TextLayers> &textLayers) const
{
    return estimateSize(pages, textLayers ? &*textLayers : nullptr);
}

qint64 PdfService::estimateSize(const QList<DocumentPage> &pages, const TextLayers *textLayers)
{
    std::int64_t total = kEstimateBase;
    for (const auto &page : pages)
        total += imageCost(page) + textCost(page, textLayers);
    return total;
}

int PdfService::estimatePartsCount(const QList<DocumentPage> &pages) const
{
    const std::int64_t size = estimateSize(pages, nullptr);
    if (size <= kMaxPartBytes)
        return 1;
    // Division rounded up, over bytes alone: 9,900,001 bytes give 2 and 19,800,000 also give 2.
    // The page limit of splitPages() plays no part in this estimate.
    return int((size + kMaxPartBytes - 1) / kMaxPartBytes);
}

std::optional<std::pair<int, int>> PdfService::jpegSize(const QByteArray &bytes)
{
    const auto header = JpegHeader::read(bytes);
    if (!header)
        return std::nullopt;
    return std::make_pair(header->displayedWidth(), header->displayedHeight());
}

QList<QList<DocumentPage>> PdfService::splitPages(const QList<DocumentPage> &pages, const TextLayers *textLayers)
{
    QList<QList<DocumentPage>> groups;
    QList<DocumentPage> current;
    std::int64_t budget = kGroupBase;
    for (const auto &page : pages) {
        const std::int64_t cost = imageCost(page) + textCost(page, textLayers);
        // A page that would pass either limit opens a new group. With pages costing 4,002,000
        // each, the budget goes from 57,000 to 4,059,000 and 8,061,000; a third page would make
        // 12,063,000, so it starts the second group. The check for a non-empty group lets a page
        // larger than the whole budget form a group by itself and prevents empty groups.
        if (!current.empty() && (budget + cost > kMaxPartBytes || int(current.size()) >= kMaxPagesPerPart)) {
            groups.push_back(std::move(current));
            // A moved-from list has no promised content, so it is cleared before it is filled
            // again.
            current.clear();
            budget = kGroupBase;
        }
        current.push_back(page);
        budget += cost;
    }
    // The loop closes a group only when another page follows, so the last one is added here. No
    // pages give no groups.
    if (!current.empty())
        groups.push_back(std::move(current));
    return groups;
}

std::vector<PdfDocumentSpec::InfoRow> PdfService::coverRows(const DocumentFormData &form)
{
    std::vector<PdfDocumentSpec::InfoRow> rows;
    // The last number of a row is the gap above it: 0 for the first row, 20 between rows. This one
    // belongs to the closing row, which both branches share.
    double competenceGap = 20;
    if (form.locationType() == LocationType::piedade) {
        rows.push_back({QStringLiteral("Local"), QStringLiteral("REVI VE ROVADEZ"), 0});
        rows.push_back({QStringLiteral("Documento"), piedadeLabel(form).toUpper(), 20});
    } else {
        if (form.locationType() == LocationType::casaDeOracao)
            rows.push_back(
                {QStringLiteral("Casa de Oração"), form.filePrefix() + QLatin1Char(' ') + form.houseNumber(), 0});
        else
            rows.push_back({QStringLiteral("Localidade"), form.locationName().value_or(QString()).toUpper(), 0});
        rows.push_back({QStringLiteral("Departamento"), form.department().toUpper(), 20});
        // Activities win over a custom file name, so a volunteer form never shows the latter here.
        if (form.isVolunteer())
            rows.push_back({QStringLiteral("Atividades"), formatActivities(form), 20});
        else if (form.customFileName())
            rows.push_back({QStringLiteral("Documento"), form.customFileName()->toUpper(), 20});
        else
            competenceGap = 40; // two gaps where the third row would be
    }
    rows.push_back({QStringLiteral("Competência"),
                    monthName(form.month()).toUpper() + QStringLiteral(" / ") + QString::number(form.year()),
                    competenceGap});
    return rows;
}

QCoro::Task<QByteArray> PdfService::generatePdf(DocumentFormData formData, bool showCover, QList<DocumentPage> pages)
{
    co_return co_await buildPdf(formData, showCover, pages, nullptr);
}

QCoro::Task<PdfGenerationResult> PdfService::generatePdfWithSplit(DocumentFormData formData, bool showCover,
                                                                  QList<DocumentPage> pages,
                                                                  std::optional<TextLayers> textLayers)
{
    // Pointer and reference lead to the coroutine's own parameters, which live in its frame. They
    // stay valid across each co_await below, as buildPdf() needs, since it takes them by
    // reference.
    const TextLayers *layers = textLayers ? &*textLayers : nullptr;
    const DocumentFormData &form = formData;
    PdfGenerationResult result;
    // Size alone decides whether to split: 30 light pages stay in one file, and the limit of 20
    // pages counts only once a split happens.
    if (estimateSize(pages, layers) > kMaxPartBytes) {
        const auto groups = splitPages(pages, layers);
        const int total = int(groups.size());
        for (int i = 0; i < total; ++i) { // one part at a time
            // Part numbers start at 1, and pageCounts gets its entry right after, so both lists
            // share their indexes.
            result.parts.push_back(co_await buildPdf(form, showCover, groups[i], layers, i + 1, total));
            result.pageCounts.push_back(int(groups[i].size()));
        }
    } else {
        result.parts.push_back(co_await buildPdf(form, showCover, pages, layers));
        result.pageCounts.push_back(int(pages.size()));
    }
    co_return result;
}

QCoro::Task<QByteArray> PdfService::buildPdf(const DocumentFormData &form, bool showCover,
                                             const QList<DocumentPage> &pages, const TextLayers *textLayers,
                                             std::optional<int> partNumber, std::optional<int> totalParts)
{
    loadFonts();
    loadLogos();

    PdfDocumentSpec spec;
    // Fonts count as all or nothing. Without them the build still goes on, but with no font paths
    // and no text layer.
    const bool fonts = regularFont_ && boldFont_ && glyphTable_;
    if (fonts) {
        spec.regularFontPath = regularFont_->path;
        spec.boldFontPath = boldFont_->path;
    }
    spec.watermarkLogo = watermarkLogo_.value_or(QByteArray());
    spec.coverLogo = coverLogo_.value_or(QByteArray());
    if (showCover) {
        PdfDocumentSpec::Cover cover;
        cover.rows = coverRows(form);
        // A split that ends in a single part, such as one oversized page, gets no part line.
        if (partNumber && totalParts && *totalParts >= 2)
            cover.partLine = QStringLiteral("ARQUIVO %1 DE %2").arg(*partNumber).arg(*totalParts);
        spec.cover = std::move(cover);
    }

    spec.pages.reserve(std::size_t(pages.size()));
    for (const auto &page : pages) {
        PdfDocumentSpec::Page out;
        // Bytes in memory win over the file, which is read only when there are none.
        out.jpeg = page.imageBytes() ? *page.imageBytes() : readPageImageFile(page.imagePath());
        const auto header = JpegHeader::read(out.jpeg);
        if (!header) // the writer could not embed it
            throw ImageDecodeException(page.imagePath());
        out.orientation = header->orientation;
        // A header can be readable and still carry no size; the page's recorded size then stands
        // in, for both sides together.
        const bool headerSize = header->storedWidth > 0 && header->storedHeight > 0;
        out.imageWidth = headerSize ? header->displayedWidth() : page.width();
        out.imageHeight = headerSize ? header->displayedHeight() : page.height();
        // The sheet follows the page's recorded size, not the JPEG's, and a square page counts as
        // portrait.
        out.landscape = page.width() > page.height();
        out.fullBleed = page.source() == PageSource::pdf;
        // Text is attached only when there are fonts to filter it with and an image size above
        // zero. A page with no entry in the layers stays a bare image.
        if (fonts && textLayers && out.imageWidth > 0 && out.imageHeight > 0) {
            if (const auto it = textLayers->constFind(page.id()); it != textLayers->constEnd())
                out.textLines = textLines(*it);
        }
        spec.pages.push_back(std::move(out));
    }

    // The spec is moved in and the glyph table is held by a shared pointer, so both live as long
    // as the job. It is mutable because the job edits its spec before writing.
    auto write = [spec = std::move(spec), glyphs = fonts ? glyphTable_ : nullptr]() mutable {
        if (glyphs)
            keepDrawableLines(spec, *glyphs);
        if (spec.cover) { // drawn at every layout, so parts may show different verses
            const BibleVerse &verse = BibleVerses::random();
            spec.cover->verseText = verse.text;
            spec.cover->verseReference = verse.reference;
        }
        return PdfDocumentWriter::write(spec);
    };
    co_return co_await runInBackground(std::move(write));
}

} // namespace paginor

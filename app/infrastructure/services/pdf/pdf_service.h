#pragma once

#include "domain/entities/document_page.h"
#include "infrastructure/services/pdf/pdf_document_spec.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace paginor {

class TrueTypeGlyphTable;

// What the cover says about a document, taken from its form.
struct PdfCoverForm
{
    enum class Location { casaDeOracao, outros, piedade };
    Location locationType = Location::casaDeOracao;
    QString filePrefix = QStringLiteral("BR");
    QString houseNumber;
    std::optional<QString> locationName;
    QString department;
    bool isVolunteer = false;
    QStringList activities;
    std::optional<QString> customActivity;
    std::optional<QString> customFileName;
    QString piedadeLabel; // the Piedade document's label (custom label already trimmed)
    int month = 1;
    int year = 2000;
};

// The recognised lines of one page, boxes in unit image coordinates.
struct PdfTextLayer
{
    std::vector<PdfDocumentSpec::TextLine> lines;
};
using PdfTextLayers = QHash<QString, PdfTextLayer>; // by page id

// The parts of one generated document, in order, with the content pages of each.
struct PdfParts
{
    std::vector<QByteArray> parts;
    std::vector<int> pageCounts;
};

// The system's PDF writer: A4 documents with an optional cover, one page per page image, a
// watermark and an invisible text layer; splits documents above the size budget into parts.
// Assets load at first use and stay; layout, drawing and serialising run in a worker.
class PdfService
{
public:
    static constexpr std::int64_t kMaxPartBytes = 9'900'000;
    static constexpr int kMaxPagesPerPart = 20;

    // Assets are looked up under each root in turn: beside the program, then the build's.
    explicit PdfService(QStringList assetRoots = defaultAssetRoots());
    ~PdfService();
    PdfService(const PdfService &) = delete;
    PdfService &operator=(const PdfService &) = delete;

    static QStringList defaultAssetRoots();

    // One PDF of every page: no text layer, no split, no part line on the cover.
    QCoro::Task<QByteArray> generatePdf(PdfCoverForm form, bool showCover, std::vector<DocumentPage> pages);
    QCoro::Task<PdfParts> generatePdfWithSplit(PdfCoverForm form, bool showCover, std::vector<DocumentPage> pages,
                                               std::optional<PdfTextLayers> textLayers = std::nullopt);

    static std::int64_t estimateTotalSize(const std::vector<DocumentPage> &pages,
                                          const PdfTextLayers *textLayers = nullptr);
    static int estimatePartsCount(const std::vector<DocumentPage> &pages);

    // Displayed pixel size of JPEG data (EXIF quarter turns applied); none when unreadable.
    static std::optional<std::pair<int, int>> jpegSize(const QByteArray &bytes);

    // The page groups of a split: 1 to 20 pages each, in order, none left out.
    static std::vector<std::vector<DocumentPage>> splitPages(const std::vector<DocumentPage> &pages,
                                                             const PdfTextLayers *textLayers);
    // The rows of the cover's information box.
    static std::vector<PdfDocumentSpec::InfoRow> coverRows(const PdfCoverForm &form);

private:
    struct Font
    {
        QString path;
        QByteArray bytes;
    };

    void loadFonts();
    void loadLogos();
    QString assetPath(const QString &relative) const;
    QCoro::Task<QByteArray> buildPdf(const PdfCoverForm &form, bool showCover, const std::vector<DocumentPage> &pages,
                                     const PdfTextLayers *textLayers, std::optional<int> partNumber = std::nullopt,
                                     std::optional<int> totalParts = std::nullopt);

    QStringList assetRoots_;
    std::optional<QByteArray> watermarkLogo_;
    std::optional<QByteArray> coverLogo_;
    std::optional<Font> regularFont_;
    std::optional<Font> boldFont_;
    std::shared_ptr<const TrueTypeGlyphTable> glyphTable_;
};

} // namespace paginor

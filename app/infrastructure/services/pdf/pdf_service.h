#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/pdf_generation_result.h"
#include "domain/repositories/pdf_repository.h"
#include "infrastructure/services/pdf/pdf_document_spec.h"

#include <QByteArray>
#include <QList>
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

// The system's PDF writer: A4 documents with an optional cover, one page per page image, a
// watermark and an invisible text layer; splits documents above the size budget into parts.
// Assets load at first use and stay; layout, drawing and serialising run in a worker.
class PdfService : public PdfRepository
{
public:
    static constexpr std::int64_t kMaxPartBytes = 9'900'000;
    static constexpr int kMaxPagesPerPart = 20;

    // Assets are looked up under each root in turn: beside the program, then the build's.
    explicit PdfService(QStringList assetRoots = defaultAssetRoots());
    ~PdfService() override;
    PdfService(const PdfService &) = delete;
    PdfService &operator=(const PdfService &) = delete;

    static QStringList defaultAssetRoots();

    // One PDF of every page: no text layer, no split, no part line on the cover.
    // A page image that cannot be read fails with FileSystemException, data that is no JPEG
    // with ImageDecodeException.
    QCoro::Task<QByteArray> generatePdf(DocumentFormData formData, bool showCover, QList<DocumentPage> pages) override;
    // Above the size budget, parts of at most 20 pages built one after the other.
    QCoro::Task<PdfGenerationResult> generatePdfWithSplit(DocumentFormData formData, bool showCover,
                                                          QList<DocumentPage> pages,
                                                          std::optional<TextLayers> textLayers = std::nullopt) override;
    qint64 estimateTotalSize(const QList<DocumentPage> &pages,
                             const std::optional<TextLayers> &textLayers = std::nullopt) const override;
    int estimatePartsCount(const QList<DocumentPage> &pages) const override;

    static qint64 estimateSize(const QList<DocumentPage> &pages, const TextLayers *textLayers);

    // Displayed pixel size of JPEG data (EXIF quarter turns applied); none when unreadable.
    static std::optional<std::pair<int, int>> jpegSize(const QByteArray &bytes);

    // The page groups of a split: 1 to 20 pages each, in order, none left out.
    static QList<QList<DocumentPage>> splitPages(const QList<DocumentPage> &pages, const TextLayers *textLayers);
    // The rows of the cover's information box.
    static std::vector<PdfDocumentSpec::InfoRow> coverRows(const DocumentFormData &form);

private:
    struct Font
    {
        QString path;
        QByteArray bytes;
    };

    void loadFonts();
    void loadLogos();
    QString assetPath(const QString &relative) const;
    QCoro::Task<QByteArray> buildPdf(const DocumentFormData &form, bool showCover, const QList<DocumentPage> &pages,
                                     const TextLayers *textLayers, std::optional<int> partNumber = std::nullopt,
                                     std::optional<int> totalParts = std::nullopt);

    QStringList assetRoots_;
    std::optional<QByteArray> watermarkLogo_;
    std::optional<QByteArray> coverLogo_;
    std::optional<Font> regularFont_;
    std::optional<Font> boldFont_;
    std::shared_ptr<const TrueTypeGlyphTable> glyphTable_;
};

} // namespace paginor

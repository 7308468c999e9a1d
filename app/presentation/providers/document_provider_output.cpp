// The open document turned into filed PDF files through the document's generator.
#include "presentation/providers/document_provider.h"

#include "domain/services/compression_strategy_service.h"
#include "presentation/providers/pdf_generation_provider.h"

#include <vector>

namespace paginor {

QCoro::Task<bool> DocumentProvider::checkFileExists()
{
    if (!formData_)
        co_return false;
    const DocumentFormData form = *formData_;
    co_return co_await generator_.checkFileExists(form);
}

QCoro::Task<std::optional<QString>> DocumentProvider::generatePdf(bool overwriteBase, bool showCover)
{
    const Generation generation = [this, overwriteBase, showCover](DocumentFormData form, QList<DocumentPage> pages) {
        return generator_.generatePdf(overwriteBase, std::move(form), showCover, std::move(pages));
    };
    co_return co_await _generateWith(generation, false);
}

QCoro::Task<std::optional<QString>> DocumentProvider::generatePdfAndReplace(bool showCover)
{
    const Generation generation = [this, showCover](DocumentFormData form, QList<DocumentPage> pages) {
        return generator_.generatePdfAndReplace(editingPdfPaths_, std::move(form), showCover, std::move(pages));
    };
    co_return co_await _generateWith(generation, true);
}

QCoro::Task<std::optional<QString>> DocumentProvider::_generateWith(Generation generation, bool replacing)
{
    if (!formData_ || pages_.isEmpty())
        co_return std::nullopt;
    if (!co_await _prepareForPdf())
        co_return std::nullopt;
    const std::optional<QString> path = co_await generation(*formData_, pages_);
    if (path) {
        if (replacing) {
            isEditingExisting_ = false;
            editingPdfPaths_ = QStringList();
        }
        _onPdfSaved();
    }
    emit changed();
    co_return path;
}

QCoro::Task<bool> DocumentProvider::_prepareForPdf()
{
    const std::uint64_t epoch = epoch_;
    co_await waitPendingRenders();
    if (epoch != epoch_ || !formData_ || pages_.isEmpty())
        co_return false;
    co_await autoCompressForPdfBudget();
    co_return epoch == epoch_ && formData_ && !pages_.isEmpty();
}

QCoro::Task<bool> DocumentProvider::autoCompressForPdfBudget()
{
    autoCompressed_ = false;
    if (pages_.isEmpty())
        co_return false;
    std::vector<std::int64_t> currentSizes;
    std::vector<std::int64_t> originalSizes;
    std::vector<int> qualities;
    std::vector<bool> fromPdf;
    for (const DocumentPage &page : std::as_const(pages_)) {
        currentSizes.push_back(page.currentSizeBytes());
        originalSizes.push_back(page.originalSizeBytes());
        qualities.push_back(page.edits().quality());
        fromPdf.push_back(page.source() == PageSource::pdf);
    }
    const std::optional<int> quality =
        compression_.computeOptimalQuality(currentSizes, originalSizes, qualities, fromPdf);
    if (!quality)
        co_return false;
    QList<int> indices;
    for (int index = 0; index < pageCount(); ++index) {
        const DocumentPage &page = pages_[index];
        if (page.source() != PageSource::pdf && page.edits().quality() > *quality)
            indices.append(index);
    }
    if (indices.isEmpty())
        co_return false;
    co_await _compress(indices, *quality, false);
    autoCompressed_ = true;
    co_return true;
}

} // namespace paginor

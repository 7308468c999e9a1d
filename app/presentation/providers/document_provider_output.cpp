// The open document turned into filed PDF files through the document's generator.
#include "presentation/providers/document_provider.h"

#include "presentation/providers/pdf_generation_provider.h"

namespace paginor {

// Answers false without a form. The form is copied first, so a change to formData_ during the wait
// does not affect the check.
QCoro::Task<bool> DocumentProvider::checkFileExists()
{
    if (!formData_)
        co_return false;
    const DocumentFormData form = *formData_;
    co_return co_await filed_.checkFileExists(form);
}

QCoro::Task<std::optional<QString>> DocumentProvider::generatePdf(bool overwriteBase, bool showCover)
{
    const Generation generation = [this, overwriteBase, showCover](DocumentFormData form, QList<DocumentPage> pages) {
        return generator_.generatePdf(overwriteBase, std::move(form), showCover, std::move(pages), PdfSetDraft::filed);
    };
    co_return co_await generateWith(generation, false);
}

QCoro::Task<std::optional<QString>> DocumentProvider::generatePdfAndReplace(bool showCover)
{
    // editingPdfPaths_ is read when the generation runs, after the preparation in generateWith,
    // not when this method is called.
    const Generation generation = [this, showCover](DocumentFormData form, QList<DocumentPage> pages) {
        return generator_.generatePdfAndReplace(editingPdfPaths_, std::move(form), showCover, std::move(pages),
                                                PdfSetDraft::filed);
    };
    co_return co_await generateWith(generation, true);
}

// Shared course of both ways to file: prepare the pages, run the generation, then settle the
// editing state. Returns nothing when there is no form or page, or when no path comes back.
QCoro::Task<std::optional<QString>> DocumentProvider::generateWith(Generation generation, bool replacing)
{
    if (!formData_ || pages_.isEmpty())
        co_return std::nullopt;
    if (!co_await prepareForPdf())
        co_return std::nullopt;
    const std::optional<QString> path = co_await generation(*formData_, pages_);
    if (path) {
        // The link to the replaced files is cut only after success, so a failed attempt can be
        // repeated against the same files.
        if (replacing) {
            isEditingExisting_ = false;
            editingPdfPaths_ = QStringList();
        }
        onPdfSaved();
    }
    emit changed();
    co_return path;
}

QCoro::Task<bool> DocumentProvider::prepareForPdf()
{
    const std::uint64_t epoch = epoch_;
    co_await waitPendingRenders();
    // The wait may have seen the document replaced or emptied, so everything is checked again here
    // and once more after the compression.
    if (epoch != epoch_ || !formData_ || pages_.isEmpty())
        co_return false;
    co_await autoCompressForPdfBudget();
    co_return (epoch == epoch_ && formData_ && !pages_.isEmpty());
}

// Lowers the quality of the pages named by the budget, if it names any, and tells whether it did.
// The lowered mark is cleared first, so it reflects this run and not an earlier one.
QCoro::Task<bool> DocumentProvider::autoCompressForPdfBudget()
{
    budget_.setLowered(false);
    const std::optional<PdfOutputBudget::Lowering> lowering = budget_.loweringFor(pages_);
    if (!lowering)
        co_return false;
    co_await compress(lowering->indices, lowering->quality, false);
    budget_.setLowered(true);
    co_return true;
}

} // namespace paginor

#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace paginor {

// What the document session hands to the draft store, and what a restore gives back.
struct DraftSession
{
    // In document order; the rendered bytes travel through the store's rendered cache.
    QList<DocumentPage> pages{};
    std::optional<DocumentFormData> formData{};
    // Absolute paths of the filed PDFs the document re-edits.
    QStringList editingPdfPaths{};
};

} // namespace paginor

#pragma once

#include "domain/entities/pdf_file_info.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QList>
#include <QString>

#include <optional>

namespace paginor::filed_documents {

// The filed documents below a folder: PDFs, and the Piedade folder's JPEGs. Synchronous;
// runs inside a background worker.
QList<PdfFileInfo> below(const QString &root, bool recursive, StorageFiles::Links links);

// The filed documents of a department (of a year, of a month) and of a locality, links not
// followed; nothing when neither a department nor a locality is given.
QList<PdfFileInfo> ofFolder(const QString &documents, const std::optional<QString> &department,
                            const std::optional<QString> &locality, const std::optional<QString> &month,
                            const std::optional<int> &year);

} // namespace paginor::filed_documents

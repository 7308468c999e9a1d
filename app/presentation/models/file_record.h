#pragma once

#include "domain/entities/pdf_file_info.h"

#include <QVariantMap>

namespace paginor {

// A saved file as the home screen's controls hold it: every field of the record under its
// own name, plus what the controls show ("displayName", "formattedSize", "isImage",
// "pathLine", a snippet's three runs "snippetBefore", "snippetMatch", "snippetAfter", and
// "hitDescription", what assistive technology reads of a search hit besides its name);
// read back by the C++ side when a control hands a file to an action.
class FileRecord
{
public:
    FileRecord() = delete;

    static QVariantMap toMap(const PdfFileInfo &file);
    static PdfFileInfo fromMap(const QVariantMap &map);
    // Year, month folder and department folder joined by "/".
    static QString pathLine(const PdfFileInfo &file);
    // "Pasta: <path line>", then ". Trecho: <snippet>" for a content hit.
    static QString hitDescription(const PdfFileInfo &file);
    // The snippet cut at the match, its bounds clamped into the snippet; empty without one.
    static QStringList snippetRuns(const PdfFileInfo &file);
};

} // namespace paginor

#pragma once

#include "infrastructure/services/pdf/pdf_document_spec.h"

#include <QByteArray>

#include <stdexcept>

namespace paginor {

// A document the PDF library could not build (for example page data that is no JPEG).
class PdfWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Lays out, draws and serialises one PDF. The only place that talks to the PDF library;
// it touches no shared state, so each background worker may write its own document.
class PdfDocumentWriter
{
public:
    // A4 in points.
    static constexpr double kA4Width = 595.275590551181;
    static constexpr double kA4Height = 841.8897637795275;
    static constexpr double kCoverMargin = 56.69291338582677;
    static constexpr double kImageMargin = 16;

    // Throws PdfWriteError when a page image or the document cannot be written.
    static QByteArray write(const PdfDocumentSpec &spec);
};

} // namespace paginor

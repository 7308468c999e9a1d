#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace paginor {

// The draft record ("session.json") as stored, before any of its paths is looked up on the
// disk: the pages with their stored image paths, the form and the re-edited PDFs' paths.
struct DraftRecord
{
    QList<DocumentPage> pages;
    std::optional<DocumentFormData> formData;
    QStringList editingPdfPaths;
};

// Reads the bytes of a draft record. Every fault of the record itself (bytes that are not
// UTF-8, malformed JSON, a missing, mistyped or invalid value) is thrown as one of the kinds
// that `isCorruption` recognises; nothing is read from the disk.
class DraftRecordReader
{
public:
    static DraftRecord read(const QByteArray &bytes);
    // The page count of the record, checking only what a summary needs ("pages", "updatedAt").
    static int pageCount(const QByteArray &bytes);

    // Runs `interpret` and answers whether it found the record damaged; any other failure
    // (a file-system error) passes through.
    template<typename Fn>
    static bool isCorruption(Fn &&interpret);
};

} // namespace paginor

#include "domain/entities/degenerate_quad_exception.h"
#include "domain/entities/format_exception.h"

#include <stdexcept>

namespace paginor {

template<typename Fn>
bool DraftRecordReader::isCorruption(Fn &&interpret)
{
    try {
        interpret();
        return false;
    } catch (const FormatException &) {
        return true;
    } catch (const DegenerateQuadException &) {
        return true;
    } catch (const std::logic_error &) { // argument, range and state errors
        return true;
    }
}

} // namespace paginor

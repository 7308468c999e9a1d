#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace paginor {

// A document ready to be laid out, drawn and serialised: plain data only, so that it can
// cross into a background worker. Everything the user sees is already decided here.
struct PdfDocumentSpec
{
    // One line of the invisible text layer; the box is in unit image coordinates
    // (left, top, right, bottom; origin top left).
    struct TextLine
    {
        QString text;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    struct Page
    {
        QByteArray jpeg; // embedded as it is
        int imageWidth = 0; // displayed pixel size (EXIF quarter turns applied)
        int imageHeight = 0;
        int orientation = 1; // EXIF orientation of the JPEG data
        bool landscape = false; // A4 landscape instead of portrait
        bool fullBleed = false; // no margin and no watermark (pages taken from a PDF)
        std::vector<TextLine> textLines; // drawable lines only; empty: no text layer
    };

    struct InfoRow
    {
        QString label;
        QString value; // may hold line feeds: one centred line each
        double gapBefore = 0; // space above the row inside the information box
    };

    struct Cover
    {
        std::vector<InfoRow> rows;
        std::optional<QString> partLine; // "ARQUIVO i DE n"
        QString verseText;
        QString verseReference;
    };

    QString regularFontPath; // TrueType files; empty: the writer's built-in fonts
    QString boldFontPath;
    QByteArray watermarkLogo; // PNG; empty: no logo
    QByteArray coverLogo;
    std::optional<Cover> cover;
    std::vector<Page> pages;
};

} // namespace paginor

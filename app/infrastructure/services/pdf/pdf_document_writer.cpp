/*
 * Draws a document description into a PDF with PoDoFo and serialises it to bytes. A Writer serves
 * one call: it loads fonts and logos, draws the optional cover, then the pages in order, and
 * writes the result out. Size and horizontal scale are state of the two shared PoDoFo fonts, so a
 * Face sets them again before it measures or draws. Text and box helpers take distances from the
 * page's top and convert them through pageHeight_, which must be set for the current page first.
 * The watermark and the text layer work directly in PDF coordinates, with y growing upwards.
 */
#include "infrastructure/services/pdf/pdf_document_writer.h"

#include <podofo/podofo.h>

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>

namespace paginor {
namespace {

using namespace PoDoFo;

// Components run from 0 to 1, as PoDoFo takes them: 0x61 is 97, and 97 / 255 is about 0.38.
struct Rgb
{
    double r, g, b;
};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey97{0x61 / 255.0, 0x61 / 255.0, 0x61 / 255.0};
constexpr Rgb kGrey117{0x75 / 255.0, 0x75 / 255.0, 0x75 / 255.0};
constexpr Rgb kGrey158{0x9E / 255.0, 0x9E / 255.0, 0x9E / 255.0};

// Text the fonts can encode: control characters become spaces, and so do code points
// beyond the BMP, which the identity encoding cannot express.
QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSurrogate()) {
            // A valid pair is consumed as a whole and gives one space; a lone surrogate gives one
            // as well. An "a", a pair and a "b" make four code units in and three characters out.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            out.append(QLatin1Char(' '));
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Line feeds end up here too, so text meant to break has to go through wrap before it
            // is drawn.
            out.append(QLatin1Char(' '));
        } else {
            out.append(c);
        }
    }
    return out;
}

PdfString pdfString(const QString &text)
{
    const QByteArray utf8 = printable(text).toUtf8();
    // The string is read up to its terminating zero byte. printable has already replaced U+0000
    // with a space, so text cannot be cut short there.
    return PdfString(reinterpret_cast<const pdf_utf8 *>(utf8.constData()));
}

// Appends everything written through a std::ostream to a QByteArray.
class ByteArrayStreamBuffer : public std::streambuf
{
public:
    // Keeps a reference, so the byte array must outlive the buffer.
    explicit ByteArrayStreamBuffer(QByteArray &out)
        : out_(out)
    { }

protected:
    std::streamsize xsputn(const char *data, std::streamsize count) override
    {
        // Takes a block in one append. No put area is set up, so single characters arrive through
        // overflow instead.
        out_.append(data, qsizetype(count));
        return count;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            out_.append(traits_type::to_char_type(c));
        // not_eof maps the end-of-file value to another one, so a call without a character counts
        // as success.
        return traits_type::not_eof(c);
    }

private:
    QByteArray &out_;
};

// A font at a size, with the measurements layout needs.
class Face
{
public:
    // The font is borrowed, and several faces may share it with different sizes.
    Face(PdfFont *font, double size)
        : font_(font)
        , size_(size)
    { }

    PdfFont *font() const { return font_; }
    double size() const { return size_; }

    double width(const QString &text) const
    {
        // Widths depend on the scale left on the font. Without this reset, a scale of 140 set for
        // a text-layer line would make the next measurement 40 % too wide.
        apply(100);
        return font_->GetFontMetrics()->StringWidth(pdfString(text));
    }
    double ascent() const
    {
        apply(100);
        return font_->GetFontMetrics()->GetAscent();
    }
    double descent() const // negative below the baseline
    {
        apply(100);
        return font_->GetFontMetrics()->GetDescent();
    }
    // Descent is negative, so subtracting it adds: ascent 9 and descent -2 give a height of 11.
    double lineHeight() const { return ascent() - descent(); }

    void apply(double scale) const
    {
        font_->SetFontSize(float(size_));
        font_->SetFontScale(float(scale));
    }

private:
    PdfFont *font_;
    double size_;
};

// Greedy line breaking at spaces; a word wider than the line is cut between characters.
QStringList wrap(const Face &face, const QString &text, double maxWidth)
{
    // Each paragraph yields at least one line, so empty text gives one empty line and still takes
    // up height in the layout.
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // Skipping empty parts collapses runs of spaces into one and drops those at the ends.
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (face.width(candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            // The word did not fit: the current line is closed and the word starts a new one. With
            // room for four equal characters, "ab cdefgh" becomes "ab", "cdef" and "gh".
            if (!line.isEmpty())
                lines.append(line);
            line.clear();
            for (const QChar c : word) {
                // The test for an empty line lets a single character stand even if it is wider
                // than the line, which avoids emitting empty lines before it.
                if (!line.isEmpty() && face.width(line + c) > maxWidth) {
                    lines.append(line);
                    line.clear();
                }
                line.append(c);
            }
        }
        // Keeps the remainder, which may be the tail of a cut word that later words have joined,
        // or an empty line for an empty paragraph.
        lines.append(line);
    }
    return lines;
}

class Writer
{
public:
    // The description is held by reference and must outlive the writer.
    explicit Writer(const PdfDocumentSpec &spec)
        : spec_(spec)
    { }

    QByteArray run()
    {
        loadFonts();
        loadLogos();
        opacity_ = std::make_unique<PdfExtGState>(&doc_);
        // Fill opacity governs both text and images, so this one state covers the watermark's logo
        // and its words.
        opacity_->SetFillOpacity(0.5f);
        if (spec_.cover)
            drawCover(*spec_.cover);
        // Numbers start at 1 and leave out the cover; they appear in the messages about unreadable
        // pages.
        for (std::size_t i = 0; i < spec_.pages.size(); ++i)
            drawPage(spec_.pages[i], i + 1);
        doc_.GetInfo()->SetCreator(PdfString("Paginor"));
        doc_.SetPdfVersion(ePdfVersion_1_4); // transparency (the watermark) needs 1.4

        // Serialised straight into the answer: the pages' JPEG data make up nearly all of it,
        // and an intermediate buffer would copy those megabytes once more.
        qsizetype expected = 256 * 1024 + spec_.watermarkLogo.size() + (coverLogo_ ? spec_.coverLogo.size() : 0);
        for (const auto &page : spec_.pages)
            expected += page.jpeg.size();
        QByteArray bytes;
        // The estimate only saves reallocations; a larger document still grows the array.
        bytes.reserve(expected);
        ByteArrayStreamBuffer streamBuffer(bytes);
        std::ostream stream(&streamBuffer);
        {
            PdfOutputDevice device(&stream);
            doc_.Write(&device);
            device.Flush();
        }
        // std::ostream catches an exception from its buffer, such as a failed allocation, and sets
        // its bad bit instead. Without this test, truncated bytes could be returned as a finished
        // PDF.
        if (!stream)
            throw PdfWriteError("the PDF could not be serialised");
        return bytes;
    }

private:
    void loadFonts()
    {
        if (!spec_.regularFontPath.isEmpty() && !spec_.boldFontPath.isEmpty()) {
            try {
                // Subset CID fonts with an identity encoding: any character the font has can be
                // shown, only the glyphs used are embedded, and a ToUnicode map keeps the text
                // searchable. The fonts delete their encodings.
                regular_ =
                    doc_.CreateFontSubset("Roboto", false, false, false, new PdfIdentityEncoding(0, 0xffff, true),
                                          spec_.regularFontPath.toLocal8Bit().constData());
                bold_ = doc_.CreateFontSubset("Roboto", true, false, false, new PdfIdentityEncoding(0, 0xffff, true),
                                              spec_.boldFontPath.toLocal8Bit().constData());
                // Both faces must load. If one is missing, the pair is replaced below, so embedded
                // and built-in fonts are not mixed.
                embedded_ = regular_ && bold_;
            } catch (const PdfError &) {
                embedded_ = false;
            }
        }
        if (!embedded_) {
            // Overwrites whatever the attempt above left in the pointers. These fonts are limited
            // to the WinAnsi characters, and drawPage leaves out the text layer when they are in
            // use.
            regular_ =
                doc_.CreateFont("Helvetica", false, false, false, PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
            bold_ = doc_.CreateFont("Helvetica-Bold", false, false, false,
                                    PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                    PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        }
        if (!regular_ || !bold_)
            throw PdfWriteError("no font available for the PDF");
    }

    std::unique_ptr<PdfImage> loadPng(const QByteArray &png)
    {
        // A null result means "no logo" to the layout code, which then reserves no space for it.
        if (png.isEmpty())
            return nullptr;
        try {
            auto image = std::make_unique<PdfImage>(&doc_);
            image->LoadFromPngData(reinterpret_cast<const unsigned char *>(png.constData()), png.size());
            return image;
        } catch (const PdfError &) {
            return nullptr; // a damaged logo only leaves the logo out
        }
    }

    void loadLogos()
    {
        watermarkLogo_ = loadPng(spec_.watermarkLogo);
        // Only a drawn cover shows it; unused, it would still be decoded, deflated and written.
        if (spec_.cover)
            coverLogo_ = loadPng(spec_.coverLogo);
    }

    // Draws one line of text with its top at `top` (from the page's top) and its left at `x`.
    void drawText(PdfPainter &painter, const Face &face, const Rgb &colour, double x, double top, const QString &text)
    {
        painter.SetColor(colour.r, colour.g, colour.b);
        // Measuring with another face may have changed the shared font since this one was last
        // used, so size and scale are set right before drawing.
        face.apply(100);
        painter.SetFont(face.font());
        // PDF text is placed by its baseline, counted from the page's bottom. On a page 800 high,
        // top 100 with ascent 9 gives 800 - 100 - 9 = 691.
        painter.DrawText(x, pageHeight_ - top - face.ascent(), pdfString(text));
    }

    void drawCentred(PdfPainter &painter, const Face &face, const Rgb &colour, double centreX, double top,
                     const QString &text)
    {
        drawText(painter, face, colour, centreX - face.width(text) / 2, top, text);
    }

    // Stroked rounded box; `top` from the page's top.
    void strokeBox(PdfPainter &painter, double x, double top, double width, double height, double radius,
                   double lineWidth, const Rgb &colour)
    {
        // Saving and restoring keeps the stroke colour and width from reaching later drawing.
        painter.Save();
        painter.SetStrokingColor(colour.r, colour.g, colour.b);
        painter.SetStrokeWidth(lineWidth);
        // The rectangle starts at its lower left corner: top 100 and height 50 on a page 800 high
        // give y = 650.
        painter.Rectangle(x, pageHeight_ - top - height, width, height, radius, radius);
        painter.Stroke();
        painter.Restore();
    }

    // The cover is one column centred on the page; it is measured first, then drawn.
    void drawCover(const PdfDocumentSpec::Cover &cover)
    {
        // Must come before any helper draws, as they all flip their vertical positions with it.
        pageHeight_ = PdfDocumentWriter::kA4Height;
        const double pageWidth = PdfDocumentWriter::kA4Width;
        const double margin = PdfDocumentWriter::kCoverMargin;
        const double contentWidth = pageWidth - 2 * margin;
        const double centreX = pageWidth / 2;

        const Face title(bold_, 18), part(bold_, 12), label(regular_, 12), value(bold_, 16), verse(regular_, 10),
            reference(bold_, 9), footer(regular_, 10);

        constexpr double kBoxPadding = 40;
        const double boxInner = contentWidth - 2 * kBoxPadding;
        struct Row
        {
            QString label;
            QStringList values;
            double gapBefore;
        };
        std::vector<Row> rows;
        double rowsWidth = 0, rowsHeight = 0;
        for (const auto &row : cover.rows) {
            // Values are wrapped to the inner width before the box is measured, so the box can
            // shrink to the widest resulting line. Labels are measured but not wrapped.
            Row r{row.label, wrap(value, row.value, boxInner), row.gapBefore};
            rowsWidth = std::max(rowsWidth, label.width(row.label));
            for (const QString &line : r.values)
                rowsWidth = std::max(rowsWidth, value.width(line));
            // These are the same steps the drawing loop takes: gap, label, 4 points, then the
            // value lines. A change there must be repeated here, or the text no longer fits the
            // box.
            rowsHeight += row.gapBefore + label.lineHeight() + 4 + double(r.values.size()) * value.lineHeight();
            rows.push_back(std::move(r));
        }
        // With 500 of content width and a widest line of 200, the box is 200 + 80 = 280 wide; a
        // long label cannot push it beyond 500.
        const double boxWidth = std::min(contentWidth, rowsWidth + 2 * kBoxPadding);
        const double boxHeight = rowsHeight + 2 * kBoxPadding;
        const QStringList verseLines =
            wrap(verse, QLatin1Char('"') + cover.verseText + QLatin1Char('"'), contentWidth - 2 * 40);

        // Adds up the column in the order it is drawn below. A gap changed in one place only would
        // move the column off the vertical centre.
        double height = 0;
        if (coverLogo_)
            height += 80 + 16;
        height += title.lineHeight();
        // 20 above the framed line, then 8 of padding on either side of its text; the gap that
        // follows is 40 instead of 60.
        if (cover.partLine)
            height += 20 + 8 + part.lineHeight() + 8;
        height += cover.partLine ? 40 : 60;
        height += boxHeight;
        height += 40 + double(verseLines.size()) * verse.lineHeight() + 4 + reference.lineHeight();
        height += 20 + footer.lineHeight();

        PdfPage *page = doc_.CreatePage(PdfRect(0, 0, pageWidth, pageHeight_));
        PdfPainter painter;
        painter.SetPage(page);
        // On a page 800 high with margin 40, a column of 500 starts at 40 + (720 - 500) / 2 = 150.
        // A column taller than the space starts at the margin and runs on downwards, without a
        // second page.
        double y = margin + std::max(0.0, (pageHeight_ - 2 * margin - height) / 2);

        if (coverLogo_) {
            const double w = coverLogo_->GetWidth(), h = coverLogo_->GetHeight();
            // The logo is fitted into an 80-point square: 160 × 40 gets scale 0.5 and is drawn 80
            // × 20.
            const double scale = std::min(80 / w, 80 / h);
            // y + 40 is the middle of the square, so a flat logo is centred in it; the column
            // moves on by the full 80 in either case.
            painter.DrawImage(centreX - w * scale / 2, pageHeight_ - y - 40 - h * scale / 2, coverLogo_.get(), scale,
                              scale);
            y += 80 + 16;
        }
        drawCentred(painter, title, kBlack, centreX, y, QStringLiteral("TORVALE"));
        y += title.lineHeight();

        if (cover.partLine) {
            y += 20;
            // 32 and 16 are twice the padding of 16 at the sides and 8 above and below.
            const double w = part.width(*cover.partLine) + 32, h = part.lineHeight() + 16;
            strokeBox(painter, centreX - w / 2, y, w, h, 4, 1, kGrey117);
            drawCentred(painter, part, kGrey97, centreX, y + 8, *cover.partLine);
            y += h;
        }
        y += cover.partLine ? 40 : 60;

        strokeBox(painter, centreX - boxWidth / 2, y, boxWidth, boxHeight, 8, 2, kBlack);
        // Rows advance their own position, while y stays at the top of the box until the whole box
        // height is added after the loop.
        double rowY = y + kBoxPadding;
        for (const Row &row : rows) {
            rowY += row.gapBefore;
            drawCentred(painter, label, kGrey97, centreX, rowY, row.label);
            rowY += label.lineHeight() + 4;
            for (const QString &line : row.values) {
                drawCentred(painter, value, kBlack, centreX, rowY, line);
                rowY += value.lineHeight();
            }
        }
        y += boxHeight + 40;

        // The italic style is asked for the verse; the regular face stands in for it.
        for (const QString &line : verseLines) {
            drawCentred(painter, verse, kGrey97, centreX, y, line);
            y += verse.lineHeight();
        }
        y += 4;
        drawCentred(painter, reference, kGrey117, centreX, y, cover.verseReference);
        y += reference.lineHeight() + 20;
        drawCentred(painter, footer, kGrey117, centreX, y, QStringLiteral("Documento gerado por Paginor"));
        // Completes the page's content; drawing must be done by then.
        painter.FinishPage();
    }

    struct Box
    {
        double x, y, w, h; // PDF coordinates, y at the bottom
    };

    static Box fit(double imageWidth, double imageHeight, const Box &area)
    {
        // The smaller ratio keeps the whole image inside the area, and small images are enlarged
        // as well. A 4000 × 3000 image in an area of 500 × 700 gets scale 0.125, so it becomes 500
        // × 375 with 162.5 free above and below. Both image sides must be above zero.
        const double scale = std::min(area.w / imageWidth, area.h / imageHeight);
        const double w = imageWidth * scale, h = imageHeight * scale;
        return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
    }

    // Draws the stored picture so that it shows upright (EXIF orientation) filling `box`.
    static void drawOriented(PdfPainter &painter, PdfImage &image, int orientation, const Box &b)
    {
        // The picture is drawn as a unit square whose point (u, v), v upwards, lands at x = a·u +
        // c·v + e and y = m·u + d·v + f. A negative factor mirrors that direction, and e or f then
        // moves to the opposite edge so that the picture stays inside the box.
        double a = b.w, m = 0, c = 0, d = b.h, e = b.x, f = b.y; // orientation 1
        switch (orientation) {
        case 2:
            a = -b.w;
            e = b.x + b.w;
            break;
        case 3:
            a = -b.w;
            e = b.x + b.w;
            d = -b.h;
            f = b.y + b.h;
            break;
        case 4:
            d = -b.h;
            f = b.y + b.h;
            break;
        // From here to 8 the axes trade places: a and d are zero, the stored width runs along the
        // box height through m, and the stored height along the box width through c.
        case 5:
            a = 0;
            d = 0;
            c = -b.w;
            e = b.x + b.w;
            m = -b.h;
            f = b.y + b.h;
            break;
        // The stored top left corner (0, 1) lands at x = b.x + b.w, y = b.y + b.h, the top right
        // of the box: a quarter turn clockwise.
        case 6:
            a = 0;
            d = 0;
            c = b.w;
            m = -b.h;
            f = b.y + b.h;
            break;
        case 7:
            a = 0;
            d = 0;
            c = b.w;
            m = b.h;
            break;
        case 8:
            a = 0;
            d = 0;
            c = -b.w;
            e = b.x + b.w;
            m = b.h;
            break;
        // Values outside 1 to 8 are drawn as orientation 1.
        default:
            break;
        }
        painter.Save();
        painter.SetTransformationMatrix(a, m, c, d, e, f);
        // Dividing by the pixel size makes the image exactly one unit wide and high, so the matrix
        // alone decides its place and size.
        painter.DrawImage(0, 0, &image, 1.0 / image.GetWidth(), 1.0 / image.GetHeight());
        painter.Restore();
    }

    void drawPage(const PdfDocumentSpec::Page &page, std::size_t number)
    {
        const double pageWidth = page.landscape ? PdfDocumentWriter::kA4Height : PdfDocumentWriter::kA4Width;
        // Landscape swaps the two A4 sides; the page's width above has to follow the same choice.
        pageHeight_ = page.landscape ? PdfDocumentWriter::kA4Width : PdfDocumentWriter::kA4Height;

        PdfImage image(&doc_);
        try {
            image.LoadFromJpegData(reinterpret_cast<const unsigned char *>(page.jpeg.constData()), page.jpeg.size());
        } catch (const PdfError &) {
            // Unlike a damaged logo, an unreadable page ends the whole document, since leaving it
            // out would silently lose content.
            throw PdfWriteError("page " + std::to_string(number) + " is no readable JPEG image");
        }
        if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
            throw PdfWriteError("page " + std::to_string(number) + " is no readable JPEG image");

        const double margin = page.fullBleed ? 0 : PdfDocumentWriter::kImageMargin;
        Box area{margin, margin, pageWidth - 2 * margin, pageHeight_ - 2 * margin};
        const Face mark(regular_, 7);
        // The row is as high as the taller of the 12-point logo and the text line.
        const double markHeight = std::max(watermarkLogo_ ? 12.0 : 0.0, mark.lineHeight());
        if (!page.fullBleed) { // the watermark row takes the bottom of the column
            // y is the lower edge, so raising it and shortening h by the same amount keeps the top
            // in place. Page height 800, margin 20 and a row of 12 give y = 32 and h = 748.
            area.y += markHeight;
            area.h -= markHeight;
        }

        int w = page.imageWidth, h = page.imageHeight;
        // Without a given size, the stored one is used, swapped for quarter turns because the fit
        // needs the proportions as displayed.
        if (w <= 0 || h <= 0) {
            const bool turned = page.orientation >= 5 && page.orientation <= 8;
            w = int(turned ? image.GetHeight() : image.GetWidth());
            h = int(turned ? image.GetWidth() : image.GetHeight());
        }
        // Picture and text layer both use this rectangle, which keeps the invisible lines over the
        // words in the image.
        const Box target = fit(w, h, area);

        PdfPage *pdfPage = doc_.CreatePage(PdfRect(0, 0, pageWidth, pageHeight_));
        PdfPainter painter;
        painter.SetPage(pdfPage);
        drawOriented(painter, image, page.orientation, target);
        if (!page.fullBleed)
            drawWatermark(painter, mark, pageWidth - margin, margin, markHeight);
        // Drawn last, so that no later drawing inherits the invisible rendering mode.
        if (embedded_ && !page.textLines.empty())
            drawTextLayer(painter, page.textLines, target);
        painter.FinishPage();
    }

    // The watermark row, right-aligned, its bottom at `bottom` (PDF coordinates), at 50 % opacity.
    void drawWatermark(PdfPainter &painter, const Face &face, double right, double bottom, double rowHeight)
    {
        const QString text = QStringLiteral("Gerado por Paginor");
        const double textWidth = face.width(text);
        // Logo and gap count towards the width: right edge 580 and text 60 wide give a start at
        // 580 - 60 - 15 = 505.
        double x = right - textWidth - (watermarkLogo_ ? 12 + 3 : 0);
        painter.Save();
        // Set between Save and Restore, so the half opacity does not carry over to what is drawn
        // next.
        painter.SetExtGState(opacity_.get());
        if (watermarkLogo_) {
            const double lw = watermarkLogo_->GetWidth(), lh = watermarkLogo_->GetHeight();
            const double scale = std::min(12 / lw, 12 / lh);
            painter.DrawImage(x + (12 - lw * scale) / 2, bottom + (rowHeight - lh * scale) / 2, watermarkLogo_.get(),
                              scale, scale);
            x += 12 + 3;
        }
        const double baseline = bottom + (rowHeight - face.lineHeight()) / 2 - face.descent();
        painter.SetColor(kGrey158.r, kGrey158.g, kGrey158.b);
        face.apply(100);
        painter.SetFont(face.font());
        painter.DrawText(x, baseline, pdfString(text));
        painter.Restore();
    }

    // Invisible text, each line stretched on its own axes to fill its box exactly. Scaling
    // a 0.8 × h size to the box height comes to a size of h over the font's line height,
    // then a horizontal scale brings the natural width to the box width.
    void drawTextLayer(PdfPainter &painter, const std::vector<PdfDocumentSpec::TextLine> &lines, const Box &canvas)
    {
        // Metrics grow in proportion to the size, so those at size 1 serve for every line below.
        const Face unit(regular_, 1);
        const double unitHeight = unit.lineHeight();
        const double unitAscent = unit.ascent();
        if (unitHeight <= 0)
            return;
        painter.Save();
        painter.SetClipRect(canvas.x, canvas.y, canvas.w, canvas.h);
        painter.SetTextRenderingMode(ePdfTextRenderingMode_Invisible);
        painter.SetFont(regular_);
        const double canvasTop = canvas.y + canvas.h;
        for (const auto &line : lines) {
            const double bw = (line.right - line.left) * canvas.w;
            const double bh = (line.bottom - line.top) * canvas.h;
            // Empty or inverted boxes have no usable size or scale and are passed over.
            if (bw <= 0 || bh <= 0)
                continue;
            // With a unit height of 1.2, a box 12 high gives size 10.
            const Face face(regular_, bh / unitHeight);
            const double natural = face.width(line.text);
            if (natural <= 0)
                continue;
            // A natural width of 80 in a box 100 wide gives scale 125. This must follow the
            // measurement, because width() puts the scale back to 100.
            face.apply(100 * bw / natural);
            painter.SetFont(regular_);
            const double x = canvas.x + line.left * canvas.w;
            // The ascent is computed from the unit value; calling face.ascent() here would reset
            // the scale just applied.
            const double baseline = canvasTop - line.top * canvas.h - unitAscent * face.size();
            painter.DrawText(x, baseline, pdfString(line.text));
        }
        painter.Restore();
    }

    const PdfDocumentSpec &spec_;
    // Declared before the images and the opacity state created with it. Members are destroyed in
    // reverse order, so those go first.
    PdfMemDocument doc_;
    PdfFont *regular_ = nullptr;
    PdfFont *bold_ = nullptr;
    bool embedded_ = false;
    std::unique_ptr<PdfImage> watermarkLogo_;
    std::unique_ptr<PdfImage> coverLogo_;
    std::unique_ptr<PdfExtGState> opacity_;
    double pageHeight_ = PdfDocumentWriter::kA4Height;
};

} // namespace

QByteArray PdfDocumentWriter::write(const PdfDocumentSpec &spec)
{
    try {
        return Writer(spec).run();
    } catch (const PdfError &error) {
        // PoDoFo's error code becomes message text here, so callers need not handle PoDoFo's own
        // exception type.
        throw PdfWriteError(std::string("the PDF could not be written: ") + PdfError::ErrorMessage(error.GetError()));
    }
}

} // namespace paginor

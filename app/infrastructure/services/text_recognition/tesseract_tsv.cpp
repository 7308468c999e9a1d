/*
 * Turns tesseract's TSV text into text lines with relative boxes and confidences. parseTsv takes
 * the page size from a page row and gathers word rows into one accumulator per line, in order of
 * first appearance. Boxes stay in pixels until the rows are read, then toLine divides them by the
 * page size. Rows that do not parse are skipped, and without a usable page size or any word the
 * result is an empty page.
 */
#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"

#include "core/utils/white_space.h"
#include "core/utils/whole_number.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>

// The reading of the recogniser's TSV output, kept apart from running the program so that it
// builds on its own.
namespace paginor {
namespace {

bool holdsAsciiDigit(const QString &word)
{
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A finite number; "nan" and "inf", which the number reader accepts, are no pixel values.
std::optional<double> number(const QString &field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

void TesseractTextRecognition::LineAcc::add(const QString &word, const OcrLine::Box &wordBox,
                                            std::optional<double> confidence)
{
    words.append(word);
    // The smallest box around both: (10, 20, 50, 40) joined with (60, 18, 90, 42) gives (10, 18,
    // 90, 42).
    box = box ? OcrLine::Box{std::min(box->left, wordBox.left), std::min(box->top, wordBox.top),
                             std::max(box->right, wordBox.right), std::max(box->bottom, wordBox.bottom)}
              : wordBox;
    // Tesseract writes -1 where it has no confidence.
    if (!confidence || *confidence < 0)
        return;
    confidences.append(*confidence);
    // Words with a digit are also tracked apart; value_or lets the first one set the minimum.
    if (holdsAsciiDigit(word))
        lowestDigitConfidence = std::min(lowestDigitConfidence.value_or(*confidence), *confidence);
}

// Confidences 90, 96 and 60, where the 60 belongs to "12", have the mean 82, but the digit word
// lowers the result to 0.60. Without any counted confidence the line has none, which differs from
// zero. Both page sides must be non-zero; parseTsv checks that before calling.
OcrLine TesseractTextRecognition::LineAcc::toLine(double pageWidth, double pageHeight) const
{
    std::optional<double> confidence;
    if (!confidences.isEmpty()) {
        // A misread digit spoils a number, so the weakest digit word bounds the line.
        const double mean = std::accumulate(confidences.cbegin(), confidences.cend(), 0.0) / confidences.size();
        confidence = std::min(std::min(mean, lowestDigitConfidence.value_or(mean)) / 100, 1.0);
    }
    const OcrLine::Box pixels = box.value_or(OcrLine::Box{});
    return OcrLine{
        words.join(QLatin1Char(' ')),
        {pixels.left / pageWidth, pixels.top / pageHeight, pixels.right / pageWidth, pixels.bottom / pageHeight},
        confidence};
}

OcrPage TesseractTextRecognition::parseTsv(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    std::optional<double> pageWidth;
    std::optional<double> pageHeight;
    QList<LineAcc> lines;
    QHash<QString, qsizetype> lineByKey;

    for (const QString &row : text.split(lineBreak)) {
        const QStringList fields = row.split(QLatin1Char('\t'));
        // Fields are read by position: a page row needs index 9, a word row needs its text at
        // index 11 and is held to 12 fields further down.
        if (fields.size() < 11)
            continue;
        const std::optional<int> level = parseWholeNumber<int>(fields.at(0));
        if (!level)
            continue; // the header
        if (*level == 1) {
            if (!pageWidth) {
                pageWidth = number(fields.at(8));
                pageHeight = number(fields.at(9));
                // Width and height count only as a pair; after a half-readable page row both are
                // cleared, so a later page row can still supply them.
                if (!pageWidth || !pageHeight)
                    pageWidth = pageHeight = std::nullopt;
            }
            continue;
        }
        // Level 5 is a single word; the levels between are blocks, paragraphs and lines, whose
        // boxes are rebuilt here from the words.
        if (*level != 5 || fields.size() < 12)
            continue;
        const QString word = WhiteSpace::trim(fields.at(11));
        const auto left = number(fields.at(6));
        const auto top = number(fields.at(7));
        const auto width = number(fields.at(8));
        const auto height = number(fields.at(9));
        // Two finite numbers can still add up to infinity, so the right and bottom edges are
        // tested as well.
        if (word.isEmpty() || !left || !top || !width || !height || !std::isfinite(*left + *width)
            || !std::isfinite(*top + *height))
            continue;
        // Page, block, paragraph and line number together name a line, such as "1:2:1:3"; the line
        // number alone starts again in each paragraph. The colon keeps 1, 11 apart from 11, 1.
        const QString key = QStringList{fields.at(1), fields.at(2), fields.at(3), fields.at(4)}.join(QLatin1Char(':'));
        auto found = lineByKey.constFind(key);
        if (found == lineByKey.cend()) {
            // The map stores an index, not a pointer, because appending may move the list's
            // elements. The size before the append is the new line's index.
            found = lineByKey.insert(key, lines.size());
            lines.append(LineAcc{});
        }
        // Position and extent become edges: left 100 with width 50 gives right 150. An unreadable
        // confidence is passed as none, and the word is still kept.
        lines[*found].add(word, {*left, *top, *left + *width, *top + *height}, number(fields.at(10)));
    }

    // A page is at least one pixel wide and high, so no box grows beyond the finite.
    if (lines.isEmpty() || !pageWidth || !(*pageWidth >= 1) || !(*pageHeight >= 1))
        return {};
    QList<OcrLine> made;
    made.reserve(lines.size());
    for (const LineAcc &line : lines)
        made.append(line.toLine(*pageWidth, *pageHeight));
    return OcrPage(made);
}

} // namespace paginor

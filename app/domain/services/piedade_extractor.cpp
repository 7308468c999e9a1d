/*
 * Finds a form's prontuário and número in the recognised lines of a page and says whether the
 * result is doubtful. extract() normalises the lines, then looks in each for printed labels, reads
 * the number after, right of or below a label, and gathers the readings as candidates. Choosing
 * comes last: the prontuário nearest its usual place wins, and the first valued número, labelled
 * ones before stamped ones. Malformed readings stay in the lists without a value, because
 * disagreement between candidates makes the result uncertain. The helpers share line indexes and
 * character positions in the normalised text, so masking must keep a text's length.
 */
#include "domain/services/piedade_extractor.h"

#include "core/utils/plain_letters.h"
#include "core/utils/string_utils.h"
#include "core/utils/white_space.h"
#include "domain/services/piedade_naming.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace paginor {
namespace {

using Box = OcrLine::Box;

// Patterns are applied to normalised (upper-case) text, case-sensitively, with PCRE2's ASCII
// \b \w \W \d; \s is spelled out so that it reads white space as ECMAScript does.
QRegularExpression compile(const char16_t *pattern)
{
    return QRegularExpression(WhiteSpace::inPattern(QString::fromUtf16(pattern)));
}

// Matches dates such as 12/03/2024, which normalize() blanks so that their digits are not read as
// a number. The static is built on first use and shared by later calls, as in the accessors below.
const QRegularExpression &datePattern()
{
    static const QRegularExpression pattern = compile(u"\\b\\d{2}[/.\\-]\\d{2}[/.\\-]\\d{2,4}\\b");
    return pattern;
}

// Accepts the word cut off anywhere after PRONT, as in PRONTUAR, but not PRONTUARIOS, since no
// letter may follow. A Nº and punctuation after it belong to the match, so the match ends where
// the value should begin.
const QRegularExpression &prontuarioLabel()
{
    static const QRegularExpression pattern =
        compile(u"PRONT(?:U(?:A(?:R(?:IO?)?)?)?)?(?![A-Z])\\.?\\s*"
                u"(?:N(?:\\.?[\u00BA\u00B0]|[O0](?![A-Z])|UMERO)?(?![A-Z])\\.?\\s*)?[:#-]?\\s*");
    return pattern;
}

// Needs the line start or a non-word character before the N, so that the end of a longer word is
// not taken for a label. That character is part of the match.
const QRegularExpression &dtNumero()
{
    static const QRegularExpression pattern =
        compile(u"(?:^|\\W)N(?:\\.?[\u00BA\u00B0]|[O0]|UMERO)(?![A-Z])\\.?\\s*[:#-]?\\s*");
    return pattern;
}

// The order matters: numerosAt() tries these in turn and extract() keeps the first valued
// candidate, so on one line a SEQUENCIA number goes before an Nº DO DOCUMENTO number.
const QList<QRegularExpression> &otherNumeros()
{
    static const QList<QRegularExpression> patterns{
        compile(u"\\bSEQ(?:U(?:E(?:N(?:C(?:IA?)?)?)?)?)?(?![A-Z])\\.?\\s*[:#-]?\\s*"),
        compile(u"\\bN(?:\\.?[\u00BA\u00B0]|[O0])?\\.?\\s*(?:DO\\s+)?DOCUMENTO(?![A-Z])\\s*[:#-]?\\s*"),
    };
    return patterns;
}

// Tells a clear label (Nº, N°, NUMERO) from a bare NO or N0, which may be an ordinary word.
const QRegularExpression &dtStrongMark()
{
    static const QRegularExpression pattern = compile(u"[\u00BA\u00B0]|UMERO");
    return pattern;
}

// The mark before a stamped number: BAIXADO, or AIXADO without its first letter, then an N or a
// degree-like sign; or such a sign at the line start. "BAIXADO N 123456" holds no label for
// dtNumero(), but matches here and leaves 123456 to be read.
const QRegularExpression &dtStampMark()
{
    static const QRegularExpression pattern = compile(
        u"(?:(?:BAIXAD|(?<![A-Z])AIXAD)[O0]\\s*(?:N(?:[\u00BA\u00B0>]|E(?![A-Z])|(?![A-Z]))\\.?\\s*[\u00BA\u00B0]?"
        u"|[\u00BA\u00B0>])|^\\s*[\u00BA\u00B0])\\s*[:#-]?\\s*");
    return pattern;
}

// Fallback for a garbled mark: a few characters after BAIXADO that are no digit, vowel or space,
// such as the W* in "BAIXADO W* 123456". Leaving digits out keeps the mark from swallowing the
// number.
const QRegularExpression &dtStampSmudge()
{
    static const QRegularExpression pattern =
        compile(u"(?:BAIXAD|(?<![A-Z])AIXAD)[O0](?:[^\\s0-9AEIOU]{1,3}(?:\\s+[^\\s0-9AEIOU]{1,2})?"
                u"|\\s+[^\\s0-9AEIOU]{1,2})\\s*[:#-]?\\s*");
    return pattern;
}

// At least two pairs joined by E, a comma or a semicolon, as in "12/2020 E 13/2021"; a single pair
// does not match.
const QRegularExpression &footerSeries()
{
    static const QRegularExpression pattern =
        compile(u"[0-9]{1,4}\\s*/\\s*[0-9]{2,4}(?:\\s*(?:E|,|;)\\s*[0-9]{1,4}\\s*/\\s*[0-9]{2,4})+");
    return pattern;
}

// PCRE2's $ would also match before a final line break; \z is ECMAScript's end of input.
const QRegularExpression &loneNumeroMark()
{
    static const QRegularExpression pattern = compile(u"^\\s*N\\.?\\s*[\u00BA\u00B0]?\\s*[:#-]?\\s*\\z");
    return pattern;
}

// Also matches nothing at all, so matchAt() succeeds with it at any position in the text and
// capturedEnd() needs no check.
const QRegularExpression &spaces()
{
    static const QRegularExpression pattern = compile(u"\\s*");
    return pattern;
}

const QRegularExpression &group()
{
    static const QRegularExpression pattern = compile(u"[0-9OIL]+");
    return pattern;
}

// Needs a real digit behind the separator: 123/4 runs on, while "123." at the end of a sentence
// does not.
const QRegularExpression &continuation()
{
    static const QRegularExpression pattern = compile(u"\\s*[/.,\\-]\\s*[0-9]");
    return pattern;
}

// May match nothing; numberUnder() uses it to step over the rest of a code such as 12/34-5 in one
// move.
const QRegularExpression &chain()
{
    static const QRegularExpression pattern = compile(u"(?:\\s*[/.,\\-]\\s*[0-9OIL]+)*");
    return pattern;
}

const QRegularExpression &letter()
{
    static const QRegularExpression pattern = compile(u"[A-Z]");
    return pattern;
}

const QRegularExpression &wordChar()
{
    static const QRegularExpression pattern = compile(u"[A-Z0-9]");
    return pattern;
}

// The match of the pattern that starts exactly at the position of the whole text (a slice
// would hide what look-behind assertions must see).
QRegularExpressionMatch matchAt(const QRegularExpression &pattern, const QString &text, qsizetype position)
{
    return pattern.match(text, position, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
}

bool hasDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

bool isSubstitutable(QChar ch)
{
    return ch == u'O' || ch == u'I' || ch == u'L';
}

// One number read from a text: digits (none when invalid), the characters read, the
// position after its last group.
struct Reading
{
    // Empty when the number runs on into another part or has more than ten digits; the reading
    // itself still exists and answers its label.
    std::optional<QString> digits;
    QString raw;
    qsizetype end = 0;
    bool uncertain = false;
};

// A reading with the lines (by index) it came from: the label's line first.
struct Found
{
    Reading reading;
    QList<qsizetype> lines;
};

// A possible prontuário or número. One without a value is never chosen, but distinct() still
// counts it as a differing reading.
struct Candidate
{
    std::optional<QString> value;
    QString raw;
    // Must not be empty: sameToken() and closest() take the last entry as the line that holds the
    // value.
    QList<qsizetype> lines;
    qsizetype end = 0;
    bool uncertain = false;

    // Both values came from the same place of the same line.
    bool sameToken(const Candidate &other) const { return lines.last() == other.lines.last() && end == other.end; }
};

// The recognised lines of a page with their normalised texts.
struct PageText
{
    // Borrowed, so a PageText must not outlive these lines; texts holds the normalised text of
    // each line at the same index.
    const QList<OcrLine> &lines;
    QStringList texts;
};

// Reads a number at start, after optional white space, joining groups split by spaces. No group
// with a digit there gives no reading, which differs from an invalid one: "12/34" gives raw "12",
// end 2 and no digits.
std::optional<Reading> readNumber(const QString &text, qsizetype start)
{
    qsizetype position = matchAt(spaces(), text, start).capturedEnd();
    QStringList groups;
    qsizetype end = start;
    while (true) {
        const QRegularExpressionMatch match = matchAt(group(), text, position);
        if (!match.hasMatch() || !hasDigit(match.capturedView())) {
            break;
        }
        groups.append(match.captured());
        end = match.capturedEnd();
        // Only position moves past the spaces; end stays behind the last group, so trailing white
        // space is not part of the reading.
        position = matchAt(spaces(), text, end).capturedEnd();
    }
    if (groups.isEmpty()) {
        return std::nullopt;
    }
    Reading reading;
    reading.raw = groups.join(QString());
    QString digits = reading.raw;
    for (QChar &ch : digits) {
        if (ch == u'O') {
            ch = u'0';
        } else if (ch == u'I' || ch == u'L') {
            ch = u'1';
        }
    }
    reading.end = end;
    const bool invalid = matchAt(continuation(), text, end).hasMatch() || digits.size() > 10;
    if (!invalid) {
        reading.digits = digits;
    }
    // Spacing is plausible when the groups are single characters (1 2 3 4 5 6) or those after the
    // first have three (123 456). "12 3456" still gives 123456, but as uncertain. A lone group
    // passes the second test because no group follows it.
    const bool allSingle = std::all_of(groups.cbegin(), groups.cend(), [](const QString &g) { return g.size() == 1; });
    const bool thousands =
        std::all_of(groups.cbegin() + 1, groups.cend(), [](const QString &g) { return g.size() == 3; });
    // A replaced letter also casts doubt: 12O456 gives 120456, uncertain.
    reading.uncertain =
        std::any_of(reading.raw.cbegin(), reading.raw.cend(), isSubstitutable) || !(allSingle || thousands);
    return reading;
}

// Estimates where a character stands by treating all as equally wide: position 5 of 10 in a box
// from 0.2 to 0.6 gives 0.4. An empty text is answered first, as it would divide by zero.
double xAt(const OcrLine &line, const QString &text, qsizetype position)
{
    if (text.isEmpty()) {
        return line.box.left;
    }
    return line.box.left + line.box.width() * double(position) / double(text.size());
}

// The label patterns take in surrounding white space; trimming it keeps the label's box from
// growing and shifting the search for its value.
Box span(const OcrLine &line, const QString &text, qsizetype start, qsizetype end)
{
    while (start < end && WhiteSpace::isSpace(text.at(start))) {
        ++start;
    }
    while (end > start && WhiteSpace::isSpace(text.at(end - 1))) {
        --end;
    }
    return Box{xAt(line, text, start), line.box.top, xAt(line, text, end), line.box.bottom};
}

double centreY(const Box &box)
{
    return (box.top + box.bottom) / 2;
}

bool hasLabel(const QString &text)
{
    if (prontuarioLabel().match(text).hasMatch() || dtNumero().match(text).hasMatch()) {
        return true;
    }
    const QList<QRegularExpression> &others = otherNumeros();
    return std::any_of(others.cbegin(), others.cend(),
                       [&](const QRegularExpression &p) { return p.match(text).hasMatch(); });
}

struct RightLine
{
    std::optional<qsizetype> index;
    bool markBefore = false;
};

// Picks the leftmost line that starts close to the label's right edge on the same row.
RightLine rightOf(const PageText &page, qsizetype labelLine, const Box &box)
{
    std::optional<qsizetype> winner;
    std::optional<double> markLeft;
    for (qsizetype i = 0; i < page.lines.size(); ++i) {
        if (i == labelLine) {
            continue;
        }
        const Box &candidate = page.lines.at(i).box;
        const double gap = candidate.left - box.right;
        // A line may start 0.01 inside the label or up to 0.15 beyond it: for a label ending at
        // 0.30, a start at 0.38 passes and one at 0.46 does not.
        if (gap < -0.01 || gap > 0.15) {
            continue;
        }
        // Same row means that the centres differ by at most 0.6 of the taller box's height.
        if (std::abs(centreY(candidate) - centreY(box)) > 0.6 * std::max(candidate.height(), box.height())) {
            continue;
        }
        // A line with nothing but "Nº" holds no value, so it must not win over the number behind
        // it; only its left edge is remembered.
        if (loneNumeroMark().match(page.texts.at(i)).hasMatch()) {
            markLeft = markLeft ? std::min(*markLeft, candidate.left) : candidate.left;
            continue;
        }
        if (!winner || candidate.left < page.lines.at(*winner).box.left) {
            winner = i;
        }
    }
    const bool markBefore = winner && markLeft && *markLeft < page.lines.at(*winner).box.left;
    return RightLine{winner, markBefore};
}

// Picks the highest line that overlaps the label sideways and starts shortly under it; on equal
// tops the earlier line stays.
std::optional<qsizetype> below(const PageText &page, qsizetype labelLine, const Box &box)
{
    std::optional<qsizetype> best;
    for (qsizetype i = 0; i < page.lines.size(); ++i) {
        if (i == labelLine) {
            continue;
        }
        const Box &candidate = page.lines.at(i).box;
        // For a label from 0.10 to 0.12, the top must lie below the centre, 0.11, and no lower
        // than 0.16, two label heights further down. Measuring from the centre admits boxes that
        // overlap slightly.
        if (candidate.top <= centreY(box) || candidate.top > box.bottom + 2 * box.height()) {
            continue;
        }
        if (!(candidate.left < box.right && candidate.right > box.left)) {
            continue;
        }
        if (!best || candidate.top < page.lines.at(*best).box.top) {
            best = i;
        }
    }
    return best;
}

// Walks along the line and keeps the number that shares the most width with the label's box. A
// negative overlap is the gap between the two.
std::optional<Reading> numberUnder(const OcrLine &line, const QString &text, const Box &box)
{
    std::optional<Reading> best;
    double bestOverlap = -std::numeric_limits<double>::infinity();
    int overlapping = 0;
    qsizetype position = 0;
    while (position < text.size()) {
        const QRegularExpressionMatch number = matchAt(group(), text, position);
        if (number.hasMatch() && hasDigit(number.capturedView())) {
            // Has a value here, since a group with a digit was just matched at this position.
            const std::optional<Reading> reading = readNumber(text, position);
            const double overlap =
                std::min(xAt(line, text, reading->end), box.right) - std::max(xAt(line, text, position), box.left);
            if (overlap > bestOverlap) {
                bestOverlap = overlap;
                best = reading;
            }
            if (overlap > 0) {
                ++overlapping;
            }
            // Separator-joined continuations (dates, codes) belong to this number.
            position = std::max(matchAt(chain(), text, reading->end).capturedEnd(), position + 1);
        } else if (matchAt(letter(), text, position).hasMatch()) {
            // A letter ends the walk, so numbers behind a word are not considered.
            break;
        } else {
            ++position;
        }
    }
    // A label from 0.20 to 0.30 allows a gap of 0.05, half its width. A number starting at 0.34
    // has overlap -0.04 and is kept, though uncertain; one starting at 0.36 is refused.
    if (!best || bestOverlap < -box.width() / 2) {
        return std::nullopt;
    }
    best->uncertain = best->uncertain || bestOverlap <= 0 || overlapping > 1;
    return best;
}

std::optional<Found> valueBelow(const PageText &page, qsizetype labelLine, const Box &box)
{
    const std::optional<qsizetype> line = below(page, labelLine, box);
    // A line with a label of its own is left alone, because its number belongs to that label.
    if (!line || hasLabel(page.texts.at(*line))) {
        return std::nullopt;
    }
    const std::optional<Reading> reading = numberUnder(page.lines.at(*line), page.texts.at(*line), box);
    if (!reading) {
        return std::nullopt;
    }
    return Found{*reading, {labelLine, *line}};
}

// The value of the label at [start, end) of the searched text of a line: on the same line,
// else (when nearby) on the line to its right or below it.
std::optional<Found> valueOf(const PageText &page, qsizetype labelLine, const QString &searched, qsizetype start,
                             qsizetype end, bool nearby = true)
{
    // A number on the label's own line settles the matter even when invalid; neighbouring lines
    // are then not searched.
    if (const std::optional<Reading> same = readNumber(searched, end)) {
        return Found{*same, {labelLine}};
    }
    // This match is not anchored: a letter or digit anywhere after the label means that the line
    // goes on with something else, so no neighbour is tried.
    if (!nearby || wordChar().match(searched, end).hasMatch()) {
        return std::nullopt;
    }
    const Box box = span(page.lines.at(labelLine), searched, start, end);
    // Looked up even though the line to the right takes precedence, because a number below casts
    // doubt on one that stands behind a lone Nº mark.
    const std::optional<Found> under = valueBelow(page, labelLine, box);
    const RightLine right = rightOf(page, labelLine, box);
    if (!right.index) {
        return under;
    }
    // The number must open the line to the right; otherwise the line below decides.
    const std::optional<Reading> besides = readNumber(page.texts.at(*right.index), 0);
    if (!besides) {
        return under;
    }
    Reading reading = *besides;
    reading.uncertain = besides->uncertain || (right.markBefore && under.has_value());
    return Found{reading, {labelLine, *right.index}};
}

// The prontuário label and its value, blanked so that they never pass for a número.
QString maskProntuario(const QString &text)
{
    QString masked = text;
    qsizetype from = 0;
    while (from < masked.size()) {
        const QRegularExpressionMatch label = prontuarioLabel().match(masked, from);
        if (!label.hasMatch()) {
            break;
        }
        const std::optional<Reading> value = readNumber(masked, label.capturedEnd());
        const qsizetype end = value ? value->end : label.capturedEnd();
        for (qsizetype i = label.capturedStart(); i < end; ++i) {
            // Overwriting one for one keeps the length, so positions in the masked text still fit
            // the line's box.
            masked[i] = u' ';
        }
        // Goes on behind the blanked part and at least one character further, so the loop ends.
        from = std::max(end, label.capturedStart() + 1);
    }
    return masked;
}

// Drops valid readings shorter than minimum but lets invalid ones through without a value. With
// minimum 6, five digits vanish, while a stamped seven-digit number stays and is marked uncertain.
std::optional<Candidate> numeroCandidate(const std::optional<Found> &found, int minimum, bool stamped = false,
                                         bool smudged = false)
{
    if (!found) {
        return std::nullopt;
    }
    const Reading &reading = found->reading;
    if (reading.digits && reading.digits->size() < minimum) {
        return std::nullopt;
    }
    const bool notSix = !reading.digits || reading.digits->size() != 6;
    return Candidate{reading.digits, reading.raw, found->lines, reading.end,
                     reading.uncertain || smudged || (stamped && notSix)};
}

// Adds what one line offers to the two lists. A Declaração de Trânsito uses the Nº labels, needs
// six digits and falls back on stamps; other types use the SEQUENCIA and DOCUMENTO labels and need
// four.
void numerosAt(const PageText &page, qsizetype index, PiedadeDocumentType type, QList<Candidate> &labelled,
               QList<Candidate> &stamped)
{
    const QString masked = maskProntuario(page.texts.at(index));
    const bool transit = type == PiedadeDocumentType::declaracaoTransito;
    static const QList<QRegularExpression> transitPatterns{dtNumero()};
    const QList<QRegularExpression> &patterns = transit ? transitPatterns : otherNumeros();
    const int minimum = transit ? 6 : 4;
    bool labelFound = false;
    for (const QRegularExpression &pattern : patterns) {
        const QRegularExpressionMatch label = pattern.match(masked);
        if (!label.hasMatch()) {
            continue;
        }
        // Set before the checks below, so a label that yields no number still keeps the line from
        // being read as a stamp.
        labelFound = true;
        if (matchAt(footerSeries(), masked, label.capturedEnd()).hasMatch()) {
            continue;
        }
        // A bare "NO"/"N0" label reads only a value on its own line.
        const bool nearby = !transit || dtStrongMark().match(label.capturedView()).hasMatch();
        const std::optional<Found> found =
            valueOf(page, index, masked, label.capturedStart(), label.capturedEnd(), nearby);
        if (const std::optional<Candidate> candidate = numeroCandidate(found, minimum)) {
            labelled.append(*candidate);
        }
    }
    if (!transit || labelFound) {
        return;
    }
    bool smudged = false;
    std::optional<Reading> reading;
    if (const QRegularExpressionMatch mark = dtStampMark().match(masked); mark.hasMatch()) {
        reading = readNumber(masked, mark.capturedEnd());
    }
    // The looser pattern is tried only when the clear mark is missing or has no number behind it,
    // and its result counts as smudged.
    if (!reading) {
        if (const QRegularExpressionMatch smudge = dtStampSmudge().match(masked); smudge.hasMatch()) {
            reading = readNumber(masked, smudge.capturedEnd());
            smudged = true;
        }
    }
    if (!reading) {
        return;
    }
    if (const std::optional<Candidate> candidate =
            numeroCandidate(Found{*reading, {index}}, 6, /*stamped=*/true, smudged)) {
        stamped.append(*candidate);
    }
}

// Works on the unmasked text, since masking would blank the very label it seeks. Only the first
// label of a line is used.
std::optional<Candidate> prontuarioAt(const PageText &page, qsizetype index)
{
    const QString &text = page.texts.at(index);
    const QRegularExpressionMatch label = prontuarioLabel().match(text);
    if (!label.hasMatch()) {
        return std::nullopt;
    }
    const std::optional<Found> found = valueOf(page, index, text, label.capturedStart(), label.capturedEnd());
    if (!found) {
        return std::nullopt;
    }
    const Reading &reading = found->reading;
    // normalizeProntuario() may also refuse the digits; the candidate then stays without a value.
    const std::optional<QString> value =
        reading.digits ? PiedadeNaming::normalizeProntuario(reading.digits) : std::nullopt;
    // Three digits or fewer are accepted but doubtful.
    const bool short_ = reading.digits && reading.digits->size() <= 3;
    return Candidate{value, reading.raw, found->lines, reading.end, reading.uncertain || short_};
}

struct Point
{
    double x;
    double y;
};

// Skips candidates without a value. With no anchor the first valued one in line order wins;
// otherwise the smallest distance wins, and the earlier one on a tie.
std::optional<Candidate> closest(const PageText &page, const QList<Candidate> &candidates,
                                 const std::optional<Point> &anchor)
{
    std::optional<Candidate> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Candidate &candidate : candidates) {
        if (!candidate.value) {
            continue;
        }
        if (!anchor) {
            return candidate;
        }
        // Distance is measured to the centre of the whole line holding the value, not of the
        // label's line or of the number alone.
        const Box &box = page.lines.at(candidate.lines.last()).box;
        const double distance =
            std::hypot((box.left + box.right) / 2 - anchor->x, (box.top + box.bottom) / 2 - anchor->y);
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// More than one reading among the candidates; an invalid reading is keyed by its raw text
// behind a NUL so that it never equals a valid one.
bool distinct(const QList<Candidate> &candidates)
{
    QSet<QString> readings;
    for (const Candidate &candidate : candidates) {
        readings.insert(candidate.value ? *candidate.value : QChar(u'\0') + candidate.raw);
    }
    return readings.size() > 1;
}

// Checks both the label's and the value's line. A line without a confidence counts as 1.0, so it
// raises no doubt.
bool lowConfidence(const PageText &page, const std::optional<Candidate> &candidate)
{
    if (!candidate) {
        return false;
    }
    return std::any_of(candidate->lines.cbegin(), candidate->lines.cend(),
                       [&](qsizetype i) { return page.lines.at(i).confidence.value_or(1.0) <= 0.5; });
}

} // namespace

// Turns text into the upper-case, accent-free form that the patterns expect, with dates blanked.
QString PiedadeExtractor::normalize(const QString &text)
{
    QString out = StringUtils::stripCombiningMarks(text.toUpper());
    for (QChar &ch : out) {
        // Characters below 0xC0 are left as they are, which keeps the º and ° that the label
        // patterns look for.
        if (ch.unicode() >= 0xC0) {
            const char16_t plain = plainSmallLetter(ch.toLower().unicode(), LetterFolding::fileNames);
            if (plain != 0) {
                ch = QChar(plain).toUpper();
            }
        }
    }
    QRegularExpressionMatchIterator dates = datePattern().globalMatch(out);
    QList<std::pair<qsizetype, qsizetype>> spans;
    while (dates.hasNext()) {
        const QRegularExpressionMatch date = dates.next();
        spans.append({date.capturedStart(), date.capturedEnd()});
    }
    for (const auto &[start, end] : spans) {
        for (qsizetype i = start; i < end; ++i) {
            // Spaces in equal number keep positions stable and let readNumber() skip the date: "Nº
            // 12/03/2024 123456" yields 123456.
            out[i] = u' ';
        }
    }
    return out;
}

// Gathers candidates from the whole page before choosing, so that a second, different reading
// anywhere can raise doubt.
PiedadeExtraction PiedadeExtractor::extract(const OcrPage &ocr, PiedadeDocumentType type, std::optional<C1Side> side)
{
    PageText page{ocr.lines(), {}};
    page.texts.reserve(page.lines.size());
    for (const OcrLine &line : page.lines) {
        page.texts.append(normalize(line.text));
    }

    QList<Candidate> prontuarios;
    QList<Candidate> numeros;
    QList<Candidate> stamps;
    for (qsizetype i = 0; i < page.lines.size(); ++i) {
        if (std::optional<Candidate> candidate = prontuarioAt(page, i)) {
            prontuarios.append(*candidate);
        }
        if (type.hasNumero()) {
            numerosAt(page, i, type, numeros, stamps);
        }
    }
    // Stamps go behind the labelled numbers, so a stamp high on the page does not beat a labelled
    // number further down.
    numeros.append(stamps);

    // Where the prontuário is printed: top left on a "Declaração de Trânsito", top right on
    // the other forms; anywhere on "outros" and on the back of a Ficha C1.
    std::optional<Point> anchor;
    if (type == PiedadeDocumentType::declaracaoTransito) {
        anchor = Point{0.2, 0.15};
    } else if (!(type == PiedadeDocumentType::outros
                 || (type == PiedadeDocumentType::fichaC1 && side == C1Side::back))) {
        // A Ficha C1 with no side given also gets this anchor, since an empty side does not equal
        // back.
        anchor = Point{0.85, 0.1};
    }
    const std::optional<Candidate> prontuario = closest(page, prontuarios, anchor);
    std::optional<Candidate> numero;
    for (const Candidate &candidate : numeros) {
        if (candidate.value) {
            numero = candidate;
            break;
        }
    }

    // Doubt comes from differing readings, from doubt about a chosen value, from one number
    // serving as both values, or from poorly recognised lines. Finding nothing is not doubt in
    // itself: a page without lines gives false here.
    const bool uncertain = distinct(prontuarios) || distinct(numeros) || (prontuario && prontuario->uncertain)
        || (numero && numero->uncertain) || (prontuario && numero && prontuario->sameToken(*numero))
        || lowConfidence(page, prontuario) || lowConfidence(page, numero);

    PiedadeExtraction result;
    result.prontuario = prontuario ? prontuario->value : std::nullopt;
    result.numero = numero ? numero->value : std::nullopt;
    result.uncertain = uncertain;
    // Also true when número candidates were found but none had a valid value.
    result.numeroMissing = type.hasNumero() && !numero;
    return result;
}

} // namespace paginor

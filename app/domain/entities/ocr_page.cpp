/*
 * Turns raw recogniser output into lines in reading order. A channel reply is first reduced to
 * well-formed elements, with position and size converted to edges, and then takes the same path as
 * lines passed to the constructor: clean, drop, sort by top, group into rows, sort each row by
 * left. Text output relies on that stored order and does no sorting of its own.
 */
#include "domain/entities/ocr_page.h"

#include "core/utils/white_space.h"

#include <QMetaType>
#include <QStringList>
#include <QVariantHash>
#include <QVariantMap>

#include <algorithm>

namespace paginor {
namespace {

// Looks at the stored type, not at convertibility: a QVariant holding the string "0.5" would
// convert to a double but is refused here, as is a bool.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Anything that is not a map gives an empty one. Its lookups then return invalid variants, so
// fromChannel skips the element by its ordinary type checks.
QVariantMap asMap(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QVariantMap) {
        return value.toMap();
    }
    if (value.metaType().id() == QMetaType::QVariantHash) {
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
            map.insert(it.key(), it.value());
        }
        return map;
    }
    return {};
}

bool byTopThenLeft(const OcrLine &a, const OcrLine &b)
{
    if (a.box.top != b.box.top) {
        return a.box.top < b.box.top;
    }
    return a.box.left < b.box.left;
}

bool byLeftThenTop(const OcrLine &a, const OcrLine &b)
{
    if (a.box.left != b.box.left) {
        return a.box.left < b.box.left;
    }
    return a.box.top < b.box.top;
}

// A clamped edge; NaN stays NaN, so the size test below drops such a line.
double unit(double edge)
{
    return edge < 0 ? 0 : (edge > 1 ? 1 : edge);
}

QList<OcrLine> normalised(const QList<OcrLine> &input)
{
    QList<OcrLine> kept;
    kept.reserve(input.size());
    for (const OcrLine &line : input) {
        OcrLine clean{WhiteSpace::trim(line.text),
                      {unit(line.box.left), unit(line.box.top), unit(line.box.right), unit(line.box.bottom)},
                      line.confidence};
        // Tested after clamping, so a box wholly outside the image goes too: left 1.2 and right
        // 1.5 both become 1, leaving no width. The negated comparisons also catch NaN, which must
        // be gone before sorting because it would break the ordering the comparators promise.
        if (clean.text.isEmpty() || !(clean.box.width() > 0) || !(clean.box.height() > 0)) {
            continue;
        }
        kept.append(std::move(clean));
    }
    std::stable_sort(kept.begin(), kept.end(), byTopThenLeft);

    // Rows: a line joins the current row while its top is within a quarter of the smaller
    // height of it and the row's first line, so a tall line does not swallow small ones.
    QList<OcrLine> ordered;
    ordered.reserve(kept.size());
    qsizetype rowStart = 0;
    // A row is sorted by left only once it is complete. Until then its first element must remain
    // the topmost line, since the loop below measures against it.
    const auto closeRow = [&](qsizetype rowEnd) {
        std::stable_sort(kept.begin() + rowStart, kept.begin() + rowEnd, byLeftThenTop);
        for (qsizetype i = rowStart; i < rowEnd; ++i) {
            ordered.append(kept.at(i));
        }
        rowStart = rowEnd;
    };
    for (qsizetype i = 1; i < kept.size(); ++i) {
        const OcrLine::Box &first = kept.at(rowStart).box;
        const OcrLine::Box &line = kept.at(i).box;
        // Heights 0.08 and 0.12 give a tolerance of 0.02: with the row's first top at 0.10, a line
        // at 0.115 joins and one at 0.13 starts a new row. The floor of 0.01 takes over when the
        // smaller height is below 0.04.
        const double tolerance = std::max(0.25 * std::min(first.height(), line.height()), 0.01);
        if (line.top - first.top > tolerance) {
            closeRow(i);
        }
    }
    // The loop closes a row only when the next one begins, so the last row is still open here.
    // With no lines this is an empty range and does nothing.
    closeRow(kept.size());
    return ordered;
}

} // namespace

OcrPage::OcrPage(const QList<OcrLine> &lines)
    : lines_(normalised(lines))
{ }

const OcrPage &OcrPage::empty()
{
    static const OcrPage page;
    return page;
}

OcrPage OcrPage::fromChannel(const QVariantList &reply)
{
    QList<OcrLine> lines;
    lines.reserve(reply.size());
    for (const QVariant &element : reply) {
        const QVariantMap map = asMap(element);
        const QVariant text = map.value(QStringLiteral("text"));
        const QVariant x = map.value(QStringLiteral("x"));
        const QVariant y = map.value(QStringLiteral("y"));
        const QVariant w = map.value(QStringLiteral("w"));
        const QVariant h = map.value(QStringLiteral("h"));
        if (text.metaType().id() != QMetaType::QString || !isNumber(x) || !isNumber(y) || !isNumber(w)
            || !isNumber(h)) {
            continue;
        }
        const double left = x.toDouble();
        const double top = y.toDouble();
        const QVariant confidence = map.value(QStringLiteral("confidence"));
        // The channel gives a size, the box wants edges: x 0.1 with w 0.3 becomes left 0.1 and
        // right 0.4. A confidence that is missing or not a number leaves the field empty but keeps
        // the line.
        lines.append(OcrLine{text.toString(),
                             {left, top, left + w.toDouble(), top + h.toDouble()},
                             isNumber(confidence) ? std::optional<double>(confidence.toDouble()) : std::nullopt});
    }
    return OcrPage(lines);
}

QString OcrPage::plainText() const
{
    QStringList texts;
    texts.reserve(lines_.size());
    for (const OcrLine &line : lines_) {
        texts.append(line.text);
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace paginor

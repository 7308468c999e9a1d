/*
 * Turns typed page selections into 0-based indices and back. groups does the reading and checking
 * and stops at the first bad item, giving only the error; parse builds on it and merges the groups
 * into one ascending list. everyN and format work from numbers alone and can be used without the
 * other two.
 */
#include "domain/services/page_range_parser.h"

#include "core/utils/white_space.h"
#include "core/utils/whole_number.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace paginor {

namespace {

const QRegularExpression &itemPattern()
{
    // Group 2 is captured for a range only, which is how groups tells "3-5" from "3".
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(WhiteSpace::inPattern(QStringLiteral("([0-9]+)(?:\\s*-\\s*([0-9]+))?"))));
    return pattern;
}

PageRangeResult failure(PageRangeError error, const QString &message)
{
    return PageRangeResult{{}, {}, error, message};
}

QString missingPage(const QString &number, int pageCount)
{
    return QStringLiteral("A página %1 não existe (total: %2).").arg(number).arg(pageCount);
}

} // namespace

PageRangeResult PageRangeParser::groups(const QString &text, int pageCount)
{
    QString cleaned = text;
    // Dashes and semicolons are unified before the split, so "1; 3–5" reads as "1, 3-5" and gives
    // the groups {0} and {2, 3, 4}.
    cleaned.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-').replace(u';', u',');
    cleaned = WhiteSpace::trim(cleaned);
    if (cleaned.isEmpty()) {
        return failure(PageRangeError::empty, QStringLiteral("Informe as páginas."));
    }

    PageRangeResult result;
    // Empty items are kept by the split, so a trailing comma as in "1," ends in the format error.
    for (const QString &rawItem : cleaned.split(u',')) {
        const QRegularExpressionMatch match = itemPattern().match(WhiteSpace::trim(rawItem));
        if (!match.hasMatch()) {
            return failure(PageRangeError::format, QStringLiteral("Use o formato 1, 3-5, 7."));
        }
        const QString startText = match.captured(1);
        const QString endText = match.hasCaptured(2) ? match.captured(2) : startText;

        qint64 bounds[2] = {0, 0};
        const QString *typed[2] = {&startText, &endText};
        for (int i = 0; i < 2; ++i) {
            // The pattern admits digits of any length, so a number may be too large for 64 bits;
            // the message then quotes it as typed.
            const std::optional<qint64> value = parseWholeNumber<qint64>(*typed[i]);
            if (!value) {
                return failure(PageRangeError::outOfRange, missingPage(*typed[i], pageCount));
            }
            // Both ends are checked before the narrowing to int and before the order test: with 5
            // pages, "9-2" is out of range, not reversed.
            if (*value < 1 || *value > pageCount) {
                return failure(PageRangeError::outOfRange, missingPage(QString::number(*value), pageCount));
            }
            bounds[i] = *value;
        }
        const int start = static_cast<int>(bounds[0]);
        const int end = static_cast<int>(bounds[1]);
        if (end < start) {
            return failure(PageRangeError::reversed, QStringLiteral("Faixa invertida: %1-%2.").arg(start).arg(end));
        }
        QList<int> group;
        group.reserve(end - start + 1);
        for (int page = start; page <= end; ++page) {
            group.append(page - 1);
        }
        result.groups.append(std::move(group));
    }
    return result;
}

PageRangeResult PageRangeParser::parse(const QString &text, int pageCount)
{
    PageRangeResult result = groups(text, pageCount);
    if (!result.isValid()) {
        return result;
    }
    for (const QList<int> &group : std::as_const(result.groups)) {
        result.pages.append(group);
    }
    // std::unique removes only neighbouring duplicates, so the sort must come first: "5, 1-3, 2"
    // gives 4, 0, 1, 2, 1 and then 0, 1, 2, 4. The groups keep their overlap.
    std::sort(result.pages.begin(), result.pages.end());
    result.pages.erase(std::unique(result.pages.begin(), result.pages.end()), result.pages.end());
    return result;
}

QList<QList<int>> PageRangeParser::everyN(int pageCount, int n)
{
    if (n < 1) {
        throw std::invalid_argument("n: deve ser ≥ 1");
    }
    // Ten pages with n = 4 give {0..3}, {4..7} and {8, 9}; a document without pages gives no
    // group.
    QList<QList<int>> groups;
    // 64-bit steps: a huge n must not wrap around.
    for (qint64 first = 0; first < pageCount; first += n) {
        QList<int> group;
        const qint64 end = std::min<qint64>(first + n, pageCount);
        for (qint64 page = first; page < end; ++page) {
            group.append(static_cast<int>(page));
        }
        groups.append(std::move(group));
    }
    return groups;
}

QString PageRangeParser::format(const QList<int> &indices)
{
    QList<int> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    QStringList runs;
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype last = i;
        // A run grows while the next index is exactly one higher, so {0, 2, 3, 4, 6} becomes "1,
        // 3-5, 7". A repeated index ends the run.
        while (last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1) {
            ++last;
        }
        runs.append(last == i ? QString::number(sorted[i] + 1)
                              : QStringLiteral("%1-%2").arg(sorted[i] + 1).arg(sorted[last] + 1));
        i = last + 1;
    }
    return runs.join(QStringLiteral(", "));
}

} // namespace paginor

/*
 * Orders two paths by splitting each into components and comparing these pairwise, with digit runs
 * ranked by value. The first difference decides, and a path that runs out of components goes
 * first. The raw text settles what is left, so zero comes back only for identical strings.
 */
#include "core/utils/natural_order.h"

#include "core/utils/whole_number.h"

#include <QStringView>

namespace paginor {

namespace {

// Both views point into the path given to pathKey and own nothing, so that path must outlive the
// key.
struct KeyPart
{
    QStringView name;
    QStringView extension;
};

QList<KeyPart> pathKey(QStringView path)
{
    QList<KeyPart> parts;
    qsizetype start = 0;
    // The extra step at i == size closes the final component. An empty path therefore still yields
    // one part, which last() below relies on.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == u'/' || path[i] == u'\\') {
            parts.append(KeyPart{path.mid(start, i - start), {}});
            start = i + 1;
        }
    }
    // Only the last component has an extension; a leading dot (".hidden") starts no extension.
    KeyPart &last = parts.last();
    const qsizetype dot = last.name.lastIndexOf(u'.');
    // "archive.tar.gz" splits at its last dot into "archive.tar" and "gz".
    if (dot >= 1) {
        last.extension = last.name.mid(dot + 1);
        last.name = last.name.left(dot);
    }
    return parts;
}

int sign(qsizetype value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Two runs of ASCII digits by value, without converting them: any length works.
int compareNumbers(QStringView a, QStringView b)
{
    const auto significant = [](QStringView run) {
        qsizetype zeros = 0;
        while (zeros < run.size() && run[zeros] == u'0') {
            ++zeros;
        }
        return run.mid(zeros);
    };
    const QStringView x = significant(a);
    const QStringView y = significant(b);
    // Once leading zeros are gone, the longer run is the larger number: 007 against 12 becomes 7
    // against 12 and sorts first. Runs of zeros alone become empty and compare equal.
    if (x.size() != y.size()) {
        return sign(x.size() - y.size());
    }
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (x[i] != y[i]) {
            return sign(x[i].unicode() - y[i].unicode());
        }
    }
    return 0;
}

int compareText(QStringView a, QStringView b)
{
    const QString x = a.toString().toLower();
    const QString y = b.toString().toLower();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < x.size() && j < y.size()) {
        // Runs are compared by value only when both sides stand on a digit; otherwise the two
        // characters decide.
        if (!isAsciiDigit(x[i]) || !isAsciiDigit(y[j])) {
            if (x[i] != y[j]) {
                return sign(x[i].unicode() - y[j].unicode());
            }
            ++i;
            ++j;
            continue;
        }
        qsizetype endX = i;
        while (endX < x.size() && isAsciiDigit(x[endX])) {
            ++endX;
        }
        qsizetype endY = j;
        while (endY < y.size() && isAsciiDigit(y[endY])) {
            ++endY;
        }
        if (const int order = compareNumbers(QStringView(x).mid(i, endX - i), QStringView(y).mid(j, endY - j))) {
            return order;
        }
        // Equal values can differ in length, such as 02 and 2, so each index skips its own run.
        i = endX;
        j = endY;
    }
    // At least one side is used up; the side with text left sorts later.
    return sign((x.size() - i) - (y.size() - j));
}

} // namespace

int naturalPathCompare(const QString &a, const QString &b)
{
    const QList<KeyPart> keyA = pathKey(a);
    const QList<KeyPart> keyB = pathKey(b);
    const qsizetype shared = qMin(keyA.size(), keyB.size());
    for (qsizetype i = 0; i < shared; ++i) {
        if (const int order = compareText(keyA[i].name, keyB[i].name)) {
            return order;
        }
        // Comparing the name first puts "a.txt" before "a-b.txt", although "-" precedes "." as a
        // character.
        if (const int order = compareText(keyA[i].extension, keyB[i].extension)) {
            return order;
        }
    }
    if (keyA.size() != keyB.size()) {
        return sign(keyA.size() - keyB.size());
    }
    // UTF-16 code-unit order, a prefix first.
    return sign(QStringView(a).compare(QStringView(b), Qt::CaseSensitive));
}

} // namespace paginor

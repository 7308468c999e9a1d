/*
 * Converts a file record to a map for QML and back, and prepares the texts shown with it. toMap()
 * writes the stored fields plus texts derived from them; fromMap() reads only the stored ones, so
 * edits to a derived entry are ignored. A stored field survives the round trip only if both
 * functions use the same key for it.
 */
#include "presentation/models/file_record.h"

#include <algorithm>

namespace paginor {

QVariantMap FileRecord::toMap(const PdfFileInfo &file)
{
    // Cut once for the three snippet entries. Without a snippet the list is empty, and value()
    // then gives an empty string for each.
    const QStringList runs = snippetRuns(file);
    return {
        {QStringLiteral("path"), file.path},
        {QStringLiteral("name"), file.name},
        {QStringLiteral("department"), file.department},
        {QStringLiteral("year"), file.year},
        {QStringLiteral("month"), file.month},
        {QStringLiteral("modified"), file.modified},
        {QStringLiteral("size"), file.size},
        {QStringLiteral("locality"), file.locality},
        {QStringLiteral("isPiedade"), file.isPiedade},
        {QStringLiteral("snippet"), file.snippet ? QVariant(*file.snippet) : QVariant()},
        {QStringLiteral("matchStart"), file.matchStart},
        {QStringLiteral("matchEnd"), file.matchEnd},
        {QStringLiteral("displayName"), file.displayName()},
        {QStringLiteral("formattedSize"), file.formattedSize()},
        {QStringLiteral("isImage"), file.isImage()},
        {QStringLiteral("pathLine"), pathLine(file)},
        {QStringLiteral("snippetBefore"), runs.value(0)},
        {QStringLiteral("snippetMatch"), runs.value(1)},
        {QStringLiteral("snippetAfter"), runs.value(2)},
        {QStringLiteral("hitDescription"), hitDescription(file)},
    };
}

// Missing or unconvertible entries become empty strings, 0, false or an invalid date-time, so an
// empty map gives a record with an empty path, not an error.
PdfFileInfo FileRecord::fromMap(const QVariantMap &map)
{
    PdfFileInfo file;
    file.path = map.value(QStringLiteral("path")).toString();
    file.name = map.value(QStringLiteral("name")).toString();
    file.department = map.value(QStringLiteral("department")).toString();
    file.year = map.value(QStringLiteral("year")).toInt();
    file.month = map.value(QStringLiteral("month")).toString();
    file.modified = map.value(QStringLiteral("modified")).toDateTime();
    file.size = map.value(QStringLiteral("size")).toLongLong();
    file.locality = map.value(QStringLiteral("locality")).toString();
    file.isPiedade = map.value(QStringLiteral("isPiedade")).toBool();
    const QVariant snippet = map.value(QStringLiteral("snippet"));
    // Keeps "no snippet" apart from an empty one: toString() on a null would yield a snippet that
    // is present but empty.
    if (snippet.isValid() && !snippet.isNull())
        file.snippet = snippet.toString();
    file.matchStart = map.value(QStringLiteral("matchStart")).toInt();
    file.matchEnd = map.value(QStringLiteral("matchEnd")).toInt();
    return file;
}

QString FileRecord::pathLine(const PdfFileInfo &file)
{
    // The month is text and goes in as it is: year 2020, month "03" and department "RH" give
    // "2020/03/RH".
    return QString::number(file.year) + u'/' + file.month + u'/' + file.department;
}

QString FileRecord::hitDescription(const PdfFileInfo &file)
{
    QString text = QStringLiteral("Pasta: ") + pathLine(file);
    // Folds line breaks and repeated spaces into single spaces; a snippet of nothing but
    // whitespace drops out together with its label.
    const QString snippet = file.snippet.value_or(QString()).simplified();
    if (!snippet.isEmpty())
        text += QStringLiteral(". Trecho: ") + snippet;
    return text;
}

QStringList FileRecord::snippetRuns(const PdfFileInfo &file)
{
    if (!file.snippet)
        return {};
    const QString &snippet = *file.snippet;
    const int length = int(snippet.size());
    const int start = std::clamp(file.matchStart, 0, length);
    // Clamped from start, not from 0, so reversed bounds give an empty match and never a negative
    // length. In a snippet of 10 characters, bounds 7 and 15 give runs of 7, 3 and 0 characters,
    // and bounds 5 and 2 give 5, 0 and 5.
    const int end = std::clamp(file.matchEnd, start, length);
    return {snippet.left(start), snippet.mid(start, end - start), snippet.mid(end)};
}

} // namespace paginor

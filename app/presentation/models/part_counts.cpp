/*
 * Groups a listing's files by their name without the sequence number and counts each group once in
 * the constructor, so a later lookup costs one hash access. The same eligibility test guards
 * counting and lookup.
 */
#include "presentation/models/part_counts.h"

#include "domain/services/pdf_file_name_parser.h"

#include <QRegularExpression>

namespace paginor {

namespace {

bool countsAsPart(const PdfFileInfo &file)
{
    return !file.isPiedade && PdfFileNameParser::extractSequence(file.name).has_value();
}

} // namespace

PartCounts::PartCounts(const QList<PdfFileInfo> &files)
{
    for (const PdfFileInfo &file : files) {
        if (countsAsPart(file))
            ++counts_[baseNameWithoutSequence(file.name)];
    }
}

std::optional<int> PartCounts::totalPartsFor(const PdfFileInfo &file) const
{
    if (!countsAsPart(file))
        return std::nullopt;
    // An eligible file whose group was not in the listing gets 0, not an empty optional.
    return counts_.value(baseNameWithoutSequence(file.name));
}

QString PartCounts::baseNameWithoutSequence(const QString &name)
{
    // Only the last sequence goes: "X_2 (3).pdf" becomes "X_2.pdf".
    static const QRegularExpression sequence(QStringLiteral("(?:_\\d+| \\(\\d+\\))\\.pdf$"));
    QString base = name;
    const QRegularExpressionMatch match = sequence.match(base);
    if (match.hasMatch())
        base.replace(match.capturedStart(), match.capturedLength(), QStringLiteral(".pdf"));
    return base;
}

} // namespace paginor

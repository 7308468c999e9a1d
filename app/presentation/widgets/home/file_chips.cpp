/*
 * Turns a file record into the ordered list of coloured tags under its row. QML enters through
 * forFile, which rebuilds the record from its map, lets chipsFor pick the tags and their order,
 * and flattens the result into maps again. Each tag is built by the local chip helper, which
 * blends the background from the card colour first and then finds a text shade for it. The only
 * state kept between calls is a per-thread cache of those text shades.
 */
#include "presentation/widgets/home/file_chips.h"

#include "core/theme/app_theme.h"
#include "domain/entities/form_options.h"
#include "domain/services/pdf_file_name_parser.h"
#include "presentation/models/file_record.h"

#include <QHash>
#include <QPair>

namespace paginor {

namespace {

QColor over(const QColor &color, double alpha, const QColor &base)
{
    const QColor c = color.toRgb();
    const QColor b = base.toRgb();
    return QColor::fromRgbF(float(c.redF() * alpha + b.redF() * (1 - alpha)),
                            float(c.greenF() * alpha + b.greenF() * (1 - alpha)),
                            float(c.blueF() * alpha + b.blueF() * (1 - alpha)));
}

// A list shows the same few colour pairs over and over; the legible shade is worked out once.
QColor legibleOn(const QColor &color, const QColor &background)
{
    // The key holds both colours, so another card colour adds new pairs instead of getting a stale
    // shade. One cache per thread needs no lock.
    thread_local QHash<QPair<QRgb, QRgb>, QColor> known;
    const QPair<QRgb, QRgb> pair(color.rgba(), background.rgba());
    const auto found = known.constFind(pair);
    if (found != known.constEnd())
        return *found;
    // 10 px tags: the small text's margin.
    const QColor legible = AppTheme::legibleOn(color, background, AppTheme::kSmallTextRatio);
    known.insert(pair, legible);
    return legible;
}

FileChips::Chip chip(const QString &icon, const QString &text, const QColor &color, const QColor &cardColor)
{
    // The background must come first: the text shade is chosen against the blended colour, not
    // against the bare card.
    const QColor background = over(color, 0.10, cardColor);
    return FileChips::Chip{icon, text, color, background, legibleOn(color, background)};
}

} // namespace

QString FileChips::dateText(const QDateTime &modified)
{
    const QDateTime local = modified.toLocalTime();
    const QString year = QString::number(local.date().year());
    return local.toString(QStringLiteral("dd/MM/")) + year.mid(2) + u' ' + local.toString(QStringLiteral("HH:mm"));
}

QList<FileChips::Chip> FileChips::chipsFor(const PdfFileInfo &file, std::optional<int> totalParts,
                                           const QColor &cardColor, const QColor &smallBodyColor)
{
    QList<Chip> chips;
    chips.append(chip(QStringLiteral("business"), file.department, kDepartment, cardColor));
    // Batch files skip everything read from the name and end up with three tags: department, date
    // and size.
    if (!file.isPiedade) {
        const QString department = PdfFileNameParser::resolveDepartmentName(file.department);
        if (department == FormOptions::kVolunteerDepartment) {
            for (const QString &activity : PdfFileNameParser::extractActivities(file.name, department))
                chips.append(chip(QStringLiteral("volunteer_activism"), activity, kActivity, cardColor));
        } else {
            if (const auto kind = PdfFileNameParser::extractCustomFileName(file.name, department))
                chips.append(chip(QStringLiteral("description"), *kind, kDocumentKind, cardColor));
            // Underscores stand for spaces in this part of the name, so "a_b" is shown as "a b".
            if (const auto info = PdfFileNameParser::extractAdditionalInfo(file.name, department))
                chips.append(
                    chip(QStringLiteral("info"), QString(*info).replace(u'_', u' '), kAdditionalInfo, cardColor));
        }
        // A sequence of 2 reads "Parte 2 de 5" when the total is known to be 5, and "Parte 2"
        // without a total.
        if (const auto sequence = PdfFileNameParser::extractSequence(file.name)) {
            QString text = QStringLiteral("Parte ") + *sequence;
            if (totalParts)
                text += QStringLiteral(" de ") + QString::number(*totalParts);
            chips.append(chip(QStringLiteral("content_copy"), text, kPart, cardColor));
        }
    }
    const QColor quiet = smallBodyColor.isValid() ? smallBodyColor : QColor(Qt::gray);
    chips.append(chip(QStringLiteral("schedule"), dateText(file.modified), quiet, cardColor));
    chips.append(chip(QStringLiteral("storage"), file.formattedSize(), quiet, cardColor));
    return chips;
}

QVariantList FileChips::forFile(const QVariantMap &file, const QVariant &totalParts, const QColor &cardColor,
                                const QColor &smallBodyColor)
{
    std::optional<int> parts;
    // A null from QML can arrive as a valid variant. Without this test toInt would make it 0 and
    // the tag would end in "de 0".
    if (totalParts.isValid() && !totalParts.isNull())
        parts = totalParts.toInt();
    QVariantList list;
    for (const Chip &c : chipsFor(FileRecord::fromMap(file), parts, cardColor, smallBodyColor)) {
        list.append(QVariantMap{{QStringLiteral("icon"), c.icon},
                                {QStringLiteral("text"), c.text},
                                {QStringLiteral("background"), c.background},
                                {QStringLiteral("foreground"), c.foreground}});
    }
    return list;
}

} // namespace paginor

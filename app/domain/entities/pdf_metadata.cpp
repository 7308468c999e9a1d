/*
 * Writes the side-file record as JSON and rebuilds it from a parsed object. Reading is tolerant:
 * small helpers check the JSON type of each value and yield a default or an absent value instead
 * of failing. The version number decides whether the newer fields are read at all.
 */
#include "domain/entities/pdf_metadata.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace paginor {
namespace {

// A JSON number truncated toward zero, saturated to the int range.
int truncated(double value)
{
    const double t = std::trunc(value);
    // The limits are tested before the cast, because converting a double outside the int range is
    // undefined. 1e12 gives 2147483647, and -3.7 gives -3.
    if (t <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (t >= double(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return int(t);
}

int intOr(const QJsonValue &value, int fallback)
{
    return value.isDouble() ? truncated(value.toDouble()) : fallback;
}

// One element that is not a number discards the whole list. Entries match content pages by
// position, so skipping a bad one would shift the later ones: [80, "x", 60] gives no list, not
// [80, 60].
std::optional<QList<int>> readQualities(const QJsonValue &value)
{
    if (!value.isArray()) {
        return std::nullopt;
    }
    QList<int> qualities;
    for (const QJsonValue element : value.toArray()) {
        if (!element.isDouble()) {
            return std::nullopt;
        }
        qualities.append(truncated(element.toDouble()));
    }
    return qualities;
}

std::optional<QStringList> readTexts(const QJsonValue &value)
{
    if (!value.isArray()) {
        return std::nullopt;
    }
    QStringList texts;
    for (const QJsonValue element : value.toArray()) {
        if (!element.isString()) {
            return std::nullopt;
        }
        texts.append(element.toString());
    }
    return texts;
}

} // namespace

OrderedJson PdfMetadata::toJson() const
{
    OrderedJson json = OrderedJson::object();
    // The current format number is written whatever the record came from, and isLegacy is not
    // stored, so a legacy record that is written out reads back as a current one.
    json.insert(QStringLiteral("v"), formatVersion);
    json.insert(QStringLiteral("hasCover"), hasCover);
    OrderedJson qualityList = OrderedJson::array();
    // An absent list is written as [] and therefore reads back as an empty list, unlike pagesText,
    // whose key is left out when absent.
    for (int quality : qualities.value_or(QList<int>())) {
        qualityList.append(quality);
    }
    json.insert(QStringLiteral("qualities"), std::move(qualityList));
    if (groupId) {
        json.insert(QStringLiteral("groupId"), *groupId);
    }
    json.insert(QStringLiteral("part"), part);
    json.insert(QStringLiteral("parts"), parts);
    if (pagesText) {
        OrderedJson texts = OrderedJson::array();
        for (const QString &text : *pagesText) {
            texts.append(text);
        }
        json.insert(QStringLiteral("pagesText"), std::move(texts));
    }
    return json;
}

PdfMetadata PdfMetadata::fromJson(const std::optional<QJsonObject> &map, bool legacyHasCover)
{
    PdfMetadata record;
    // Read ahead of the version check, so that a legacy record keeps its qualities too.
    record.qualities = map ? readQualities(map->value(QStringLiteral("qualities"))) : std::nullopt;

    const QJsonValue version = map ? map->value(QStringLiteral("v")) : QJsonValue();
    // A missing map, a missing or non-numeric "v" and format 1 all end here; part and parts stay
    // 1, and groupId and pagesText stay absent.
    if (!version.isDouble() || version.toDouble() < 2) {
        record.hasCover = legacyHasCover;
        record.isLegacy = true;
        return record;
    }
    // From here on "v" was a number, which means map holds an object and can be dereferenced.
    const QJsonValue cover = map->value(QStringLiteral("hasCover"));
    record.hasCover = cover.isBool() ? cover.toBool() : true;
    const QJsonValue group = map->value(QStringLiteral("groupId"));
    if (group.isString()) {
        record.groupId = group.toString();
    }
    record.part = intOr(map->value(QStringLiteral("part")), 1);
    record.parts = intOr(map->value(QStringLiteral("parts")), 1);
    record.pagesText = readTexts(map->value(QStringLiteral("pagesText")));
    record.isLegacy = false;
    return record;
}

} // namespace paginor

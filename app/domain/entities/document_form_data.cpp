/*
 * Turns a document's form record into a PDF file name, a folder path and JSON, and builds the
 * record from JSON. A name starts in nameSegments, which picks the descriptive texts by
 * department; fileName gives them their written form and sorts them into NameParts, and fitted
 * joins these within the byte budget. All of this takes the department from department(), so the
 * Piedade mode overrides the stored one. Reading goes key by key through small readers that throw
 * at the first bad value, before a DocumentFormData exists. The month's range is not checked on
 * reading, but when a name is built.
 */
#include "domain/entities/document_form_data.h"

#include "core/utils/app_date_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/white_space.h"
#include "domain/entities/form_options.h"
#include "domain/entities/format_exception.h"
#include "domain/entities/range_error.h"
#include "domain/entities/state_error.h"
#include "domain/services/piedade_naming.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace paginor {

namespace {

// Serves both as the department of the Piedade mode and as the text normalisesToPiedade compares
// with, so a change here moves both.
const QString kPiedadeDepartment = QStringLiteral("Piedade");

const QString &monthName(int month)
{
    // Checked first because the lookup needs a valid index: month 3 reads entry 2, while month 0
    // would ask for entry -1.
    RangeError::check(QStringLiteral("month"), month, 1, 12);
    return AppDateUtils::monthNames().at(month - 1);
}

bool normalisesToPiedade(const std::optional<QString> &text)
{
    // Normalised once and kept, since isPiedade may run this test for every activity. The whole
    // normalised text must be equal; an absent text never matches.
    static const QString piedade = StringUtils::normalizeForFileName(kPiedadeDepartment);
    return text && StringUtils::normalizeForFileName(WhiteSpace::trim(*text)) == piedade;
}

// The non-empty parts joined with one space.
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        // Without this test an absent location or middle would leave a leading or double blank in
        // the name.
        if (!part.isEmpty()) {
            kept.append(part);
        }
    }
    return kept.join(QLatin1Char(' '));
}

// One segment of a name's descriptive middle: the text as the name writes it, and whether it
// is an entry of the activity list (which the file-name parser reads back only whole).
struct MiddleSegment
{
    QString text;
    bool listed = false;
};

// A file name without ".pdf", by role.
struct NameParts
{
    QString location;
    QString department;
    QList<MiddleSegment> middle; // activities and custom activity, or document kind and additional information
    QString date; // month and year
};

// The name of the parts, within DocumentFormData::kBaseNameMaxBytes. A name that fits is the
// parts joined. A longer one keeps the first segments of its middle whole while they fit; the
// first that does not is cut between two characters when it is free text, left out when it is
// an activity of the list, and the rest is left out. Only should even no middle leave the name
// too long (a record that never passed through the form) are the ends of the location and
// then of the department cut. The month and the year always stay.
QString fitted(const NameParts &parts)
{
    constexpr qsizetype budget = DocumentFormData::kBaseNameMaxBytes;
    QStringList texts;
    for (const MiddleSegment &segment : parts.middle) {
        texts.append(segment.text);
    }
    const QString whole = joined({parts.location, parts.department, joined(texts), parts.date});
    // Sizes are UTF-8 bytes, not characters: an accented letter such as "ã" takes two, so a
    // natural name can reach the limit with fewer letters.
    if (StringUtils::utf8Size(whole) <= budget) {
        return whole;
    }
    QString location = parts.location;
    QString department = parts.department;
    // The middle takes what the rest leaves, less the blank before it.
    const qsizetype room = budget - StringUtils::utf8Size(joined({location, department, parts.date})) - 1;
    // With a location, a department and a date of 10 bytes each, the rest takes 32 bytes with its
    // two blanks, so the room is 229 - 32 - 1 = 196. It is negative when the rest alone is too
    // long; then nothing enters the middle.
    QString middle;
    for (const MiddleSegment &segment : parts.middle) {
        if (segment.text.isEmpty()) {
            continue;
        }
        const QString longer = joined({middle, segment.text});
        if (StringUtils::utf8Size(longer) <= room) {
            middle = longer;
            continue;
        }
        if (!segment.listed) {
            // With a room of 196 and a middle of 100 bytes, 196 - 100 - 1 = 95 bytes are left for
            // the cut text. The 1 is the blank that joined puts before it, which is not needed
            // while the middle is empty.
            const qsizetype left = room - StringUtils::utf8Size(middle) - (middle.isEmpty() ? 0 : 1);
            if (left > 0) {
                middle = joined({middle, StringUtils::cutToUtf8Bytes(segment.text, left)});
            }
        }
        // Stops even if a later, shorter segment would fit, so the middle is an unbroken start of
        // the list and not one with gaps.
        break;
    }
    // Both lambdas capture by reference, so name() sees each cut at once and the department loses
    // only the excess that the shortened location still leaves.
    const auto name = [&] { return joined({location, department, middle, parts.date}); };
    const auto cut = [&](QString &text) {
        const qsizetype excess = StringUtils::utf8Size(name()) - budget;
        if (excess > 0 && !text.isEmpty()) {
            // An excess larger than the text removes it whole, and joined then drops its blank
            // too. With a location of 20 bytes and an excess of 30, the location frees 21 bytes
            // and the department has to give up 9.
            text = StringUtils::cutToUtf8Bytes(text, std::max<qsizetype>(0, StringUtils::utf8Size(text) - excess));
        }
    };
    cut(location);
    cut(department);
    return name();
}

// An absent text becomes the null that readOptionalText reads back as absent; an empty text stays
// an empty string.
OrderedJson optionalText(const std::optional<QString> &text)
{
    return text ? OrderedJson(*text) : OrderedJson();
}

// Readers of one key each; they throw before the record exists.

[[noreturn]] void rejectKey(const QString &key, const QString &expected)
{
    // The readers count on this call not returning: readLocationType dereferences its optional
    // right after it.
    throw FormatException(QStringLiteral("Campo \"%1\" inválido no formulário: esperado %2.").arg(key, expected));
}

// QJsonObject::value gives undefined for an absent key, so the readers with a fallback treat
// absent and null alike.
bool isMissing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

QString readRequiredText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    // An absent key and a null both fail this test and are rejected; an empty text passes.
    if (!value.isString()) {
        rejectKey(key, QStringLiteral("texto"));
    }
    return value.toString();
}

std::optional<QString> readOptionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (isMissing(value)) {
        return std::nullopt;
    }
    if (!value.isString()) {
        rejectKey(key, QStringLiteral("texto ou null"));
    }
    return value.toString();
}

int readInteger(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble()) {
        rejectKey(key, QStringLiteral("número"));
    }
    // Truncated toward zero; a value no int can hold is refused rather than wrapped.
    const double truncated = std::trunc(value.toDouble());
    // Written as a negated range test so that a NaN, for which the comparisons are false, is
    // refused too. A value of 3.9 has become 3 by now and -3.9 has become -3; 2147483648, one past
    // the largest 32-bit int, is refused.
    if (!(truncated >= std::numeric_limits<int>::min() && truncated <= std::numeric_limits<int>::max())) {
        rejectKey(key, QStringLiteral("número inteiro representável"));
    }
    return static_cast<int>(truncated);
}

QStringList readActivities(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (isMissing(value)) {
        return {};
    }
    if (!value.isArray()) {
        rejectKey(key, QStringLiteral("lista de textos"));
    }
    QStringList activities;
    for (const QJsonValue element : value.toArray()) {
        // One element that is not text rejects the whole list; dropping it would silently change
        // which activities the record names.
        if (!element.isString()) {
            rejectKey(key, QStringLiteral("lista de textos"));
        }
        activities.append(element.toString());
    }
    return activities;
}

LocationType readLocationType(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (isMissing(value)) {
        return LocationType::casaDeOracao;
    }
    // A value that is not text and an unknown name both end as an empty optional, and so share one
    // rejection.
    const std::optional<LocationType> type = value.isString() ? LocationType::fromName(value.toString()) : std::nullopt;
    if (!type) {
        rejectKey(key, QStringLiteral("casaDeOracao, outros ou piedade"));
    }
    return *type;
}

bool readFlag(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (isMissing(value)) {
        return false;
    }
    // Only a JSON boolean counts; the number 1 or the text "true" is rejected.
    if (!value.isBool()) {
        rejectKey(key, QStringLiteral("booleano"));
    }
    return value.toBool();
}

} // namespace

// Takes the fields as they are; no range or agreement between them is checked at this point.
DocumentFormData::DocumentFormData(Fields fields)
    : fields_(std::move(fields))
{ }

QString DocumentFormData::department() const
{
    return fields_.locationType == LocationType::piedade ? kPiedadeDepartment : fields_.department;
}

// Goes through department(), so a record in the Piedade mode does not count as a volunteer one,
// whatever department it has stored.
bool DocumentFormData::isVolunteer() const
{
    return department() == FormOptions::kVolunteerDepartment;
}

bool DocumentFormData::isPiedade() const
{
    // The mode is tested first and settles the answer without normalising any text. The additional
    // information and the location name are not looked at.
    if (fields_.locationType == LocationType::piedade || normalisesToPiedade(department())
        || normalisesToPiedade(fields_.customActivity) || normalisesToPiedade(fields_.customFileName)) {
        return true;
    }
    for (const QString &activity : fields_.activities) {
        if (normalisesToPiedade(activity)) {
            return true;
        }
    }
    return false;
}

// The department is always the first entry, which fileName relies on when it takes
// segments.first(). Additional information counts only behind a document kind; alone it does not
// reach the name.
QStringList DocumentFormData::nameSegments() const
{
    QStringList segments{department()};
    if (isVolunteer()) {
        // Added without dropping empty ones, because fileName tells the listed activities by their
        // position; fitted skips empty texts later.
        segments += fields_.activities;
        if (fields_.customActivity && !fields_.customActivity->isEmpty()) {
            segments.append(*fields_.customActivity);
        }
    } else if (fields_.customFileName && !fields_.customFileName->isEmpty()) {
        segments.append(*fields_.customFileName);
        if (fields_.additionalInfo && !fields_.additionalInfo->isEmpty()) {
            segments.append(*fields_.additionalInfo);
        }
    }
    return segments;
}

QString DocumentFormData::fileName() const
{
    // Tested before the month, so a Piedade record gets StateError even when its month is out of
    // range.
    if (fields_.locationType == LocationType::piedade) {
        throw StateError(QStringLiteral("No modo Piedade o nome vem de cada item (PiedadeNaming.fileName)."));
    }
    const QString &month = monthName(fields_.month);
    const bool house = fields_.locationType == LocationType::casaDeOracao;
    const QString location = fields_.locationName.value_or(QString());

    const auto form = [this](const QString &text) {
        return fields_.useNaturalFileName ? StringUtils::sanitizeForFileName(text)
                                          : StringUtils::normalizeForFileNameWithSpaces(text);
    };
    NameParts parts;
    // The house code goes in as stored, without form: "BR" and "22-0001" give "BR 22-0001". For
    // other localities an absent name leaves the location empty, and the file name then starts
    // with the department.
    parts.location = house ? fields_.filePrefix + QLatin1Char(' ') + fields_.houseNumber : form(location);
    const QStringList segments = nameSegments();
    parts.department = form(segments.first());
    // With two activities and a custom one there are four segments: 1 and 2 are listed, and 3 is
    // free text that may be cut.
    for (qsizetype i = 1; i < segments.size(); ++i) {
        // A volunteer's segments are its activities, then its custom activity.
        const bool listed = isVolunteer() && i <= fields_.activities.size();
        parts.middle.append(MiddleSegment{form(segments.at(i)), listed});
    }
    if (fields_.useNaturalFileName) {
        parts.date = month + QLatin1Char(' ') + QString::number(fields_.year);
    } else {
        parts.date = joined({form(month), QString::number(fields_.year)});
    }
    // Added after the fitting, because the budget covers only the part before it.
    return fitted(parts) + QStringLiteral(".pdf");
}

QString DocumentFormData::folderPath() const
{
    if (fields_.locationType == LocationType::piedade) {
        return PiedadeNaming::folderPath(fields_.month, fields_.year);
    }
    const QString &month = monthName(fields_.month);
    // The natural-name setting plays no part here, so documents that differ only in it share one
    // folder.
    return StringUtils::normalizeForFileName(department()) + QLatin1Char('/') + QString::number(fields_.year)
        + QLatin1Char('/') + StringUtils::normalizeForFileName(month);
}

DocumentFormData DocumentFormData::copyWith(const Changes &changes) const
{
    Fields next = fields_;
    if (changes.filePrefix) {
        next.filePrefix = *changes.filePrefix;
    }
    if (changes.useNaturalFileName) {
        next.useNaturalFileName = *changes.useNaturalFileName;
    }
    if (changes.piedadeType) {
        next.piedadeType = changes.piedadeType;
    }
    if (changes.piedadeCustomLabel) {
        next.piedadeCustomLabel = changes.piedadeCustomLabel;
    }
    return DocumentFormData(std::move(next));
}

OrderedJson DocumentFormData::toJson() const
{
    OrderedJson activities = OrderedJson::array();
    for (const QString &activity : fields_.activities) {
        activities.append(activity);
    }
    OrderedJson json = OrderedJson::object();
    // Writes department() and not the stored field, so a record saved in the Piedade mode reads
    // back with "Piedade" as its stored department.
    json.insert(QStringLiteral("houseNumber"), fields_.houseNumber)
        .insert(QStringLiteral("department"), department())
        .insert(QStringLiteral("activities"), std::move(activities))
        .insert(QStringLiteral("customFileName"), optionalText(fields_.customFileName))
        .insert(QStringLiteral("customActivity"), optionalText(fields_.customActivity))
        .insert(QStringLiteral("additionalInfo"), optionalText(fields_.additionalInfo))
        .insert(QStringLiteral("month"), fields_.month)
        .insert(QStringLiteral("year"), fields_.year)
        .insert(QStringLiteral("locationType"), fields_.locationType.name())
        .insert(QStringLiteral("locationName"), optionalText(fields_.locationName))
        .insert(QStringLiteral("filePrefix"), fields_.filePrefix)
        .insert(QStringLiteral("useNaturalFileName"), fields_.useNaturalFileName)
        .insert(QStringLiteral("piedadeType"),
                fields_.piedadeType ? OrderedJson(fields_.piedadeType->name()) : OrderedJson())
        .insert(QStringLiteral("piedadeCustomLabel"), optionalText(fields_.piedadeCustomLabel));
    return json;
}

DocumentFormData DocumentFormData::fromJson(const QJsonObject &json)
{
    Fields fields;
    fields.houseNumber = readRequiredText(json, QStringLiteral("houseNumber"));
    fields.department = readRequiredText(json, QStringLiteral("department"));
    fields.activities = readActivities(json, QStringLiteral("activities"));
    fields.customFileName = readOptionalText(json, QStringLiteral("customFileName"));
    fields.customActivity = readOptionalText(json, QStringLiteral("customActivity"));
    fields.additionalInfo = readOptionalText(json, QStringLiteral("additionalInfo"));
    fields.month = readInteger(json, QStringLiteral("month"));
    fields.year = readInteger(json, QStringLiteral("year"));
    fields.locationType = readLocationType(json, QStringLiteral("locationType"));
    fields.locationName = readOptionalText(json, QStringLiteral("locationName"));
    const std::optional<QString> prefix = readOptionalText(json, QStringLiteral("filePrefix"));
    // Only an absent or null prefix takes the default; an empty text stays empty.
    fields.filePrefix = prefix.value_or(preference::defaultFilePrefix());
    fields.useNaturalFileName = readFlag(json, QStringLiteral("useNaturalFileName"));
    // A type name this build does not know reads as a mixed session, not as a broken form.
    fields.piedadeType = PiedadeDocumentType::fromName(readOptionalText(json, QStringLiteral("piedadeType")));
    fields.piedadeCustomLabel = readOptionalText(json, QStringLiteral("piedadeCustomLabel"));
    return DocumentFormData(std::move(fields));
}

DocumentFormData DocumentFormData::fromJson(const QJsonValue &json)
{
    // toObject would turn any other value into an empty object, and the error would then blame
    // "houseNumber" instead of the form.
    if (!json.isObject()) {
        throw FormatException(QStringLiteral("Formulário inválido: esperado um objeto JSON."));
    }
    return fromJson(json.toObject());
}

} // namespace paginor

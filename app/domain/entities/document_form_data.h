#pragma once

#include "core/utils/ordered_json.h"
#include "domain/entities/location_type.h"
#include "domain/entities/piedade_document_type.h"
#include "domain/repositories/preference_table.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace paginor {

// What a document is: its locality, department, kind, month and year. The file name and the
// folder of every generated PDF derive from it alone. Immutable.
class DocumentFormData
{
public:
    // Every field, in the record's order.
    struct Fields
    {
        // Two digits, hyphen, four digits; empty for other localities.
        QString houseNumber{};
        // As chosen in the form ("Tesouraria", "Atividade Voluntária").
        QString department{};
        // The activities chosen for the volunteer department, in order.
        QStringList activities{};
        // The document kind ("Balancete") or a free document name.
        std::optional<QString> customFileName{};
        // An activity not in the list (volunteer department only).
        std::optional<QString> customActivity{};
        // Free text placed after the document kind.
        std::optional<QString> additionalInfo{};
        int month = 0;
        int year = 0;
        LocationType locationType = LocationType::casaDeOracao;
        // The locality's name for `outros`.
        std::optional<QString> locationName{};
        // Letter prefix of the house code.
        QString filePrefix = preference::defaultFilePrefix();
        // Natural case and accents in the file name instead of upper case.
        bool useNaturalFileName = false;
        // Type of a typed Piedade session; absent for a mixed one and outside that mode.
        std::optional<PiedadeDocumentType> piedadeType{};
        // The custom label of the Piedade type `outros`.
        std::optional<QString> piedadeCustomLabel{};
    };

    // For copyWith: a member left unset keeps the current value.
    struct Changes
    {
        std::optional<QString> filePrefix{};
        std::optional<bool> useNaturalFileName{};
        std::optional<PiedadeDocumentType> piedadeType{};
        std::optional<QString> piedadeCustomLabel{};
    };

    explicit DocumentFormData(Fields fields);

    const QString &houseNumber() const { return fields_.houseNumber; }
    // "Piedade" in the Piedade mode, else the department as stored.
    QString department() const;
    const QStringList &activities() const { return fields_.activities; }
    const std::optional<QString> &customFileName() const { return fields_.customFileName; }
    const std::optional<QString> &customActivity() const { return fields_.customActivity; }
    const std::optional<QString> &additionalInfo() const { return fields_.additionalInfo; }
    int month() const { return fields_.month; }
    int year() const { return fields_.year; }
    LocationType locationType() const { return fields_.locationType; }
    const std::optional<QString> &locationName() const { return fields_.locationName; }
    const QString &filePrefix() const { return fields_.filePrefix; }
    bool useNaturalFileName() const { return fields_.useNaturalFileName; }
    const std::optional<PiedadeDocumentType> &piedadeType() const { return fields_.piedadeType; }
    const std::optional<QString> &piedadeCustomLabel() const { return fields_.piedadeCustomLabel; }

    // The department is "Atividade Voluntária" exactly.
    bool isVolunteer() const;
    // The Piedade mode, or a department, activity, custom activity or document kind whose
    // file-name form is "PIEDADE". Text recognition is skipped for such documents.
    bool isPiedade() const;
    // A file name holds at most 255 bytes of UTF-8. A filed document's name may also get the
    // number of a part (" (n)", n of up to five digits), and its side file's temporary name
    // ends in ".tmp.tmp.meta.json" where the PDF's ends in ".pdf": so the name before ".pdf"
    // keeps to 255 - 8 - 18 = 229 bytes.
    static constexpr qsizetype kFileNameMaxBytes = 255;
    static constexpr qsizetype kLongestNameSuffixBytes = 8 + 18;
    static constexpr qsizetype kBaseNameMaxBytes = kFileNameMaxBytes - kLongestNameSuffixBytes;

    // "BR 22-0001 TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024.pdf" (or the natural form).
    // A name longer than kBaseNameMaxBytes before ".pdf" loses the end of its descriptive
    // middle (the activities and the custom activity, or the document kind and the additional
    // information) until it fits: free text is cut between two characters, an activity of the
    // list is kept whole or left out (so that the name reads back as the activities it keeps);
    // the location, the department, the month and the year stay. Every name that fits is
    // built as it always was.
    // Throws StateError in the Piedade mode, whose items name themselves, and RangeError
    // for a month outside 1..12.
    QString fileName() const;
    // Relative to the documents root with "/" separators: "TESOURARIA/2024/MARCO", or
    // "PIEDADE/2024/MARCO" in the Piedade mode. RangeError for a month outside 1..12.
    QString folderPath() const;

    // A copy with the given values; none of them can be cleared this way.
    DocumentFormData copyWith(const Changes &changes) const;

    // All fourteen keys in the record's order, absent values as null.
    OrderedJson toJson() const;
    // Throws FormatException for a missing or mistyped value; nothing is built then.
    static DocumentFormData fromJson(const QJsonObject &json);
    // The same for any JSON value; one that is no object is rejected.
    static DocumentFormData fromJson(const QJsonValue &json);

private:
    QStringList nameSegments() const;

    Fields fields_;
};

} // namespace paginor

#pragma once

#include "domain/entities/location_type.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace paginor {

// The checks of the document form's fields: each gives the message shown under its field,
// or nothing when the field is valid. Only the location name is trimmed before its emptiness
// test; in the other texts blanks count as content. Pure functions.
class FormValidators
{
public:
    FormValidators() = delete;

    static std::optional<QString> houseNumber(const QString &text);
    static std::optional<QString> locationName(LocationType selected, const QString &text);
    // `department` is empty while none is chosen.
    static std::optional<QString> department(const QString &department);
    // The name also has to leave something in a folder name: "   " or "!!!" would file the
    // document outside every department folder.
    static std::optional<QString> customDepartment(bool isOther, const QString &text);
    // The error line of the activities box, shown whenever it holds.
    static std::optional<QString> activities(const QStringList &ticked, bool showOther);
    static std::optional<QString> otherActivity(bool showOther, const QString &text);
    // The error line of the document box; `document` is empty while none is chosen.
    static std::optional<QString> document(const QString &document, bool showOther);
    static std::optional<QString> otherDocument(bool showOther, const QString &text);
    static std::optional<QString> fileName(const QString &text);
};

} // namespace paginor

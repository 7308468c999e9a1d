#pragma once

#include <QString>

namespace paginor {

// A field's text with its cursor and selection (positions in UTF-16 units; the selection
// is empty when start equals end).
struct EditedText
{
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionEnd = 0;

    friend bool operator==(const EditedText &, const EditedText &) = default;
};

// What the form's text fields make of each edit, applied to the text the edit produced. They
// filter rather than refuse, so a pasted text keeps what fits. Pure functions.
class FormInputRules
{
public:
    FormInputRules() = delete;

    // House number: digits only, the first six of them, a hyphen after the first two once
    // there are three ("12a3" gives 12-3, "1234567" gives 12-3456). The cursor goes to the end.
    static QString houseNumber(const QString &edited);

    // Upper case, cursor and selection after the same characters as before (so "ß" turning
    // into "SS" moves them along), the text cut to `maxLength` when upper case made it longer.
    static EditedText upperCase(const EditedText &edited, int maxLength);

    // File prefix: at most five characters (an edit that would make a full field longer is
    // refused: the previous text stays), then only A-Z and a-z, then capitals.
    static QString filePrefix(const QString &previous, const QString &edited);

    // The edited text when it fits; else the previous text when that was already full (the
    // edit is refused), else the edited text's first `maxLength` characters.
    static QString limitLength(const QString &previous, const QString &edited, int maxLength);
};

} // namespace paginor

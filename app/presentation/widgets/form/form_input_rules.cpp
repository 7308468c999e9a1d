/*
 * Turns the text an edit produced into the text its field should hold. House numbers and prefixes
 * are filtered character by character, while upper-casing also carries the cursor and selection
 * along.
 */
#include "presentation/widgets/form/form_input_rules.h"

#include "core/utils/string_utils.h"
#include "presentation/widgets/form/form_field_limits.h"

#include <algorithm>

namespace paginor {

namespace {

bool isAsciiLetter(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Where a position of the original text lands in its upper-case form.
int upperPosition(const QString &text, int position, int maxLength)
{
    // Upper-casing only the part before the position gives its new offset: position 1 in "ßa"
    // becomes 2, as "ß" turns into "SS". The minimum keeps it inside the cut text.
    const int clamped = std::clamp(position, 0, int(text.size()));
    return std::min(int(text.left(clamped).toUpper().size()), maxLength);
}

} // namespace

QString FormInputRules::houseNumber(const QString &edited)
{
    QString digits;
    for (const QChar ch : edited) {
        if (ch >= u'0' && ch <= u'9')
            digits += ch;
    }
    // Cut before formatting, so that the hyphen does not count towards the six digits.
    digits.truncate(FormFieldLimits::kHouseNumberDigits);
    return digits.isEmpty() ? digits : StringUtils::formatHouseNumber(digits);
}

EditedText FormInputRules::upperCase(const EditedText &edited, int maxLength)
{
    EditedText upper;
    upper.text = edited.text.toUpper();
    upper.text.truncate(maxLength);
    upper.cursor = upperPosition(edited.text, edited.cursor, maxLength);
    upper.selectionStart = upperPosition(edited.text, edited.selectionStart, maxLength);
    upper.selectionEnd = upperPosition(edited.text, edited.selectionEnd, maxLength);
    return upper;
}

QString FormInputRules::filePrefix(const QString &previous, const QString &edited)
{
    // The limit applies before the filter, so dropped characters use up room: "AB1cdefg" typed
    // over "AB" is cut to "AB1cd" and gives "ABCD".
    const QString limited = limitLength(previous, edited, FormFieldLimits::kFilePrefix);
    QString letters;
    for (const QChar ch : limited) {
        if (isAsciiLetter(ch))
            letters += ch;
    }
    return letters.toUpper();
}

QString FormInputRules::limitLength(const QString &previous, const QString &edited, int maxLength)
{
    if (edited.size() <= maxLength)
        return edited;
    // Cutting instead would push out the last character: "ABXCDE" typed over a full "ABCDE" would
    // become "ABXCD".
    if (previous.size() >= maxLength)
        return previous;
    return edited.left(maxLength);
}

} // namespace paginor

/*
 * Checks each form field from its arguments alone and returns the message to show, or nullopt when
 * there is nothing to report. List checks and free-text checks work in pairs: the "other" flag
 * satisfies the check on the list and, in turn, makes the matching text required. A form therefore
 * has to run both checks of a pair.
 */
#include "presentation/widgets/form/form_validators.h"

#include "core/utils/string_utils.h"
#include "core/utils/white_space.h"

namespace paginor {

std::optional<QString> FormValidators::houseNumber(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Informe o número da casa");
    // Emptiness is tested first, so an untouched field asks for the number instead of complaining
    // about its format.
    if (!StringUtils::isValidHouseNumber(text))
        return QStringLiteral("Formato inválido. Use 00-0000");
    return std::nullopt;
}

std::optional<QString> FormValidators::locationName(LocationType selected, const QString &text)
{
    // The other location types pass with any text, even an empty one.
    if (selected == LocationType::outros && WhiteSpace::trim(text).isEmpty())
        return QStringLiteral("Informe o nome da localidade");
    return std::nullopt;
}

std::optional<QString> FormValidators::department(const QString &department)
{
    if (department.isEmpty())
        return QStringLiteral("Selecione um departamento");
    return std::nullopt;
}

std::optional<QString> FormValidators::customDepartment(bool isOther, const QString &text)
{
    // The normalized name serves only for this test; the caller's text is left as typed.
    if (isOther && StringUtils::normalizeForFileName(text).isEmpty())
        return QStringLiteral("Informe o nome do departamento");
    return std::nullopt;
}

std::optional<QString> FormValidators::activities(const QStringList &ticked, bool showOther)
{
    // An empty list passes while showOther is on; otherActivity then asks for the text.
    if (ticked.isEmpty() && !showOther)
        return QStringLiteral("Selecione pelo menos uma atividade");
    return std::nullopt;
}

std::optional<QString> FormValidators::otherActivity(bool showOther, const QString &text)
{
    if (showOther && text.isEmpty())
        return QStringLiteral("Informe a atividade");
    return std::nullopt;
}

std::optional<QString> FormValidators::document(const QString &document, bool showOther)
{
    // With showOther on, an empty document passes here and otherDocument checks the free name.
    if (document.isEmpty() && !showOther)
        return QStringLiteral("Selecione o tipo de documento");
    return std::nullopt;
}

std::optional<QString> FormValidators::otherDocument(bool showOther, const QString &text)
{
    if (showOther && text.isEmpty())
        return QStringLiteral("Informe o nome do documento");
    return std::nullopt;
}

std::optional<QString> FormValidators::fileName(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Informe o nome do arquivo");
    return std::nullopt;
}

} // namespace paginor

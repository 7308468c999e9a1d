/*
 * Adapts the form's plain C++ rules to types QML can use. Edits go through FormInputRules, checks
 * through FormValidators and limits come from FormFieldLimits, so a rule is changed there and not
 * here. An optional message becomes a plain string and an EditedText becomes a map. Nothing is
 * kept between calls, so a rule that depends on the earlier text has to be given it.
 */
#include "presentation/widgets/form/form_field_rules.h"

#include "presentation/widgets/form/form_field_limits.h"
#include "presentation/widgets/form/form_input_rules.h"
#include "presentation/widgets/form/form_validators.h"

namespace paginor {

FormFieldRules::FormFieldRules(QObject *parent)
    : QObject(parent)
{ }

int FormFieldRules::locationNameLimit()
{
    return FormFieldLimits::kLocationName;
}
int FormFieldRules::departmentNameLimit()
{
    return FormFieldLimits::kDepartmentName;
}
int FormFieldRules::otherActivityLimit()
{
    return FormFieldLimits::kOtherActivity;
}
int FormFieldRules::documentNameLimit()
{
    return FormFieldLimits::kDocumentName;
}
int FormFieldRules::additionalInfoLimit()
{
    return FormFieldLimits::kAdditionalInfo;
}
int FormFieldRules::fileNameLimit()
{
    return FormFieldLimits::kFileName;
}
int FormFieldRules::filePrefixLimit()
{
    return FormFieldLimits::kFilePrefix;
}

QString FormFieldRules::houseNumber(const QString &edited)
{
    return FormInputRules::houseNumber(edited);
}

QVariantMap FormFieldRules::upperCase(const QString &text, int cursor, int selectionStart, int selectionEnd,
                                      int maxLength)
{
    // The braces fill EditedText in its declared order. The last three members are all int, so
    // reordering them in the struct would swap positions here without a compile error.
    const EditedText upper = FormInputRules::upperCase({text, cursor, selectionStart, selectionEnd}, maxLength);
    // QML reads these values by key, so renaming a key breaks its readers without any compile
    // error.
    return {{QStringLiteral("text"), upper.text},
            {QStringLiteral("cursor"), upper.cursor},
            {QStringLiteral("selectionStart"), upper.selectionStart},
            {QStringLiteral("selectionEnd"), upper.selectionEnd}};
}

QString FormFieldRules::filePrefix(const QString &previous, const QString &edited)
{
    return FormInputRules::filePrefix(previous, edited);
}

QString FormFieldRules::houseNumberError(const QString &text)
{
    // An empty string can stand for "valid" because no validator returns an empty message; a new
    // one has to keep to that.
    return FormValidators::houseNumber(text).value_or(QString());
}

QString FormFieldRules::locationNameError(int selectedType, const QString &text)
{
    // The fallback type needs no name, so an unknown number gives "" even when the text is empty.
    const LocationType type = LocationTypes::domainOf(selectedType).value_or(LocationType::casaDeOracao);
    return FormValidators::locationName(type, text).value_or(QString());
}

QString FormFieldRules::departmentError(const QString &department)
{
    return FormValidators::department(department).value_or(QString());
}

QString FormFieldRules::customDepartmentError(bool isOther, const QString &text)
{
    return FormValidators::customDepartment(isOther, text).value_or(QString());
}

QString FormFieldRules::otherActivityError(bool showOther, const QString &text)
{
    return FormValidators::otherActivity(showOther, text).value_or(QString());
}

QString FormFieldRules::otherDocumentError(bool showOther, const QString &text)
{
    return FormValidators::otherDocument(showOther, text).value_or(QString());
}

QString FormFieldRules::fileNameError(const QString &text)
{
    return FormValidators::fileName(text).value_or(QString());
}

} // namespace paginor

/*
 * Hands QML the form's option lists by forwarding to FormOptions and AppDateUtils, and keeps no
 * state of its own. Only the month list is assembled here, as maps that pair each name with its
 * number.
 */
#include "presentation/widgets/form/form_choices.h"

#include "core/utils/app_date_utils.h"
#include "domain/entities/form_options.h"

#include <QVariantMap>

namespace paginor {

FormChoices::FormChoices(QObject *parent)
    : QObject(parent)
{ }

QStringList FormChoices::departments()
{
    return FormOptions::departments();
}

QStringList FormChoices::volunteerActivities()
{
    return FormOptions::volunteerActivities();
}

QVariantList FormChoices::months()
{
    QVariantList months;
    const QStringList &names = AppDateUtils::monthNames();
    // Month numbers start at 1 while list positions start at 0, so value 1 goes with names.at(0)
    // and value 12 with names.at(11).
    for (int month = 1; month <= names.size(); ++month)
        months.append(QVariantMap{{QStringLiteral("value"), month}, {QStringLiteral("label"), names.at(month - 1)}});
    return months;
}

QString FormChoices::volunteerDepartment()
{
    return FormOptions::kVolunteerDepartment;
}

QString FormChoices::otherDepartment()
{
    return FormOptions::kOtherDepartment;
}

QList<int> FormChoices::availableYears()
{
    return AppDateUtils::getAvailableYears();
}

QStringList FormChoices::documentsOf(const QString &department)
{
    return FormOptions::documentsOf(department);
}

bool FormChoices::hasDocumentList(const QString &department)
{
    return FormOptions::hasDocumentList(department);
}

} // namespace paginor

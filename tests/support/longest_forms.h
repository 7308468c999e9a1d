#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/form_options.h"

#include <QList>
#include <QString>

namespace paginor::test {

// The longest documents the document form accepts: every text field at its
// limit (counted, as the fields count, in UTF-16 units), a five-letter prefix, the longest
// department, document and month names, every activity that can be ticked together; in
// Portuguese with accents, and with characters of three UTF-8 bytes each (the most a field
// can hold per unit). Each in the upper-case and the natural form.
struct LongestForm
{
    QString what;
    DocumentFormData::Fields fields;
};

inline QString repeated(const QString &text, int units)
{
    QString out;
    while (out.size() < units)
        out += text;
    return out.left(units);
}

inline QList<LongestForm> longestForms()
{
    // 40, 25 and 30 units: the location, department, activity, document and file-name fields.
    const QString accented40 = u"Conceição do Jacuípe – Vila São Sebastião"_qs.left(40);
    const QString wide40 = repeated(u"語"_qs, 40);
    const QString wide30 = repeated(u"語"_qs, 30);
    const QString department25 = u"SÃO JOÃO BATISTA E APÓSTO"_qs;
    const QString wideDepartment25 = u"A"_qs + repeated(u"€"_qs, 24);

    QStringList everyActivity; // "Outros" ticked keeps every other non-exclusive activity beside it
    for (const QString &activity : FormOptions::volunteerActivities()) {
        if (!FormOptions::isExclusiveActivity(activity))
            everyActivity.append(activity);
    }
    const auto house = [](DocumentFormData::Fields fields) {
        fields.locationType = LocationType::casaDeOracao;
        fields.filePrefix = u"ABCDE"_qs;
        fields.houseNumber = u"22-0001"_qs;
        fields.month = 2; // "Fevereiro", the longest month name
        fields.year = 2026;
        return fields;
    };
    const auto locality = [](DocumentFormData::Fields fields, const QString &name) {
        fields.locationType = LocationType::outros;
        fields.locationName = name;
        fields.houseNumber = QString();
        fields.month = 2;
        fields.year = 2026;
        return fields;
    };

    QList<LongestForm> base;
    {
        DocumentFormData::Fields f;
        f.department = FormOptions::kVolunteerDepartment;
        f.activities = everyActivity;
        f.customActivity = u"Manutenção da horta comunitária à noite!"_qs.left(40);
        base.append({u"Atividade Voluntária, every activity and another, house of prayer"_qs, house(f)});
        f.customActivity = wide40;
        base.append(
            {u"Atividade Voluntária, every activity, wide characters, another locality"_qs, locality(f, wide40)});
    }
    {
        DocumentFormData::Fields f;
        f.department = u"Manutenção Preventiva"_qs;
        f.customFileName = u"Relatório de inspeção das instalações elé"_qs.left(40);
        f.additionalInfo = u"Nota fiscal nº 123.456 – março"_qs.left(30);
        base.append({u"Outros locality, document named freely with extra information"_qs, locality(f, accented40)});
        f.customFileName = wide40;
        f.additionalInfo = wide30;
        base.append({u"Outros locality, document and extra information in wide characters"_qs, locality(f, wide40)});
    }
    {
        DocumentFormData::Fields f;
        f.department = department25;
        f.customFileName = u"Prestação de contas do segundo trimestre"_qs.left(40);
        base.append({u"a department of its own with a file name, house of prayer"_qs, house(f)});
        f.department = wideDepartment25;
        f.customFileName = wide40;
        base.append({u"a department of its own in wide characters, another locality"_qs, locality(f, wide40)});
    }

    QList<LongestForm> forms;
    for (const LongestForm &form : base) {
        for (const bool natural : {false, true}) {
            LongestForm variant = form;
            variant.fields.useNaturalFileName = natural;
            variant.what += natural ? u", natural name"_qs : u", upper-case name"_qs;
            forms.append(variant);
        }
    }
    return forms;
}

} // namespace paginor::test

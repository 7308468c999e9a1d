#pragma once

#include "domain/entities/location_type.h"

#include <QString>
#include <QStringList>

namespace paginor {

// The fixed vocabulary of the document form: the location segments, the departments, the
// volunteer activities and the document lists. File and folder names are made from these
// entries, and the file-name parser reads them back, so every list keeps its order.
class FormOptions
{
public:
    FormOptions() = delete;

    static inline const QString kVolunteerDepartment = QStringLiteral("Atividade Voluntária");
    // The department entry that asks for a name of its own.
    static inline const QString kOtherDepartment = QStringLiteral("Outro");
    // The last entry of the activities and of each document list: a free text instead.
    static inline const QString kOtherEntry = QStringLiteral("Outros");
    // An activity that stands alone.
    static inline const QString kReportActivity = QStringLiteral("Relatório");

    // "Casa de Oração", "Outros", "Piedade".
    static QString locationLabel(LocationType type);
    // The segments offered, in order: the batch one only when it is allowed.
    static QList<LocationType> locationSegments(bool allowPiedade);

    // The 16 departments, "Outro" last.
    static const QStringList &departments();
    // The 18 activities of volunteer work, "Outros" last.
    static const QStringList &volunteerActivities();
    // "Relatório" and "Outros".
    static bool isExclusiveActivity(const QString &activity);

    // The document list of "Tesouraria", "Fundo Bíblico" or "Manutenção Preventiva" (exact
    // names), "Outros" last; empty for every other department.
    static const QStringList &documentsOf(const QString &department);
    static bool hasDocumentList(const QString &department);
    static const QStringList &treasuryDocuments();
};

} // namespace paginor

/*
 * Supplies the entries the document form offers, as labels and lists spelled in one place. The
 * lists are function-local statics, built on the first call and handed out by const reference, so
 * callers share one copy instead of building their own. Document lookups run from hasDocumentList
 * and treasuryDocuments through documentsOf to a private table keyed by department name.
 */
#include "domain/entities/form_options.h"

#include <utility>
#include <vector>

namespace paginor {

namespace {

const QString kTreasury = QStringLiteral("Tesouraria");

// Each key must match its entry in departments() letter for letter, accents included; otherwise
// documentsOf finds nothing and the department counts as having no list.
const std::vector<std::pair<QString, QStringList>> &documentLists()
{
    static const std::vector<std::pair<QString, QStringList>> lists{
        {kTreasury,
         {QStringLiteral("Balancete"), QStringLiteral("Boleto"), QStringLiteral("Despesas"),
          QStringLiteral("Depósitos"), QStringLiteral("Livro Coleta"), QStringLiteral("Cartão"), QStringLiteral("Pix"),
          FormOptions::kOtherEntry}},
        {QStringLiteral("Fundo Bíblico"),
         {QStringLiteral("Fechamento"), QStringLiteral("Estoque"), FormOptions::kOtherEntry}},
        {QStringLiteral("Manutenção Preventiva"),
         {QStringLiteral("Relatório Mensal"), QStringLiteral("Ata Trimestral"), FormOptions::kOtherEntry}},
    };
    return lists;
}

} // namespace

QString FormOptions::locationLabel(LocationType type)
{
    // No default case, so a compiler can warn when a new LocationType value has no label; the
    // empty return below is left for values outside the enum.
    switch (type) {
    case LocationType::casaDeOracao:
        return QStringLiteral("Casa de Oração");
    case LocationType::outros:
        return QStringLiteral("Outros");
    case LocationType::piedade:
        return QStringLiteral("Piedade");
    }
    return {};
}

QList<LocationType> FormOptions::locationSegments(bool allowPiedade)
{
    // Two segments without the batch mode, three with it. Piedade goes last, so the positions of
    // the first two hold either way.
    QList<LocationType> segments{LocationType::casaDeOracao, LocationType::outros};
    if (allowPiedade)
        segments.append(LocationType::piedade);
    return segments;
}

const QStringList &FormOptions::departments()
{
    static const QStringList names{
        QStringLiteral("Administração"),
        QStringLiteral("Ativos Imobilizados"),
        kVolunteerDepartment,
        QStringLiteral("Conselho Fiscal"),
        QStringLiteral("Distribuidora"),
        QStringLiteral("Engenharia"),
        QStringLiteral("Fundo Bíblico"),
        QStringLiteral("Jurídico"),
        QStringLiteral("Manutenção Preventiva"),
        QStringLiteral("Patrimônio Imóveis"),
        QStringLiteral("Piedade"),
        QStringLiteral("Secretaria"),
        QStringLiteral("Segurança"),
        QStringLiteral("Seminovos"),
        kTreasury,
        kOtherDepartment,
    };
    return names;
}

const QStringList &FormOptions::volunteerActivities()
{
    // One "Construção / Reforma" entry begins with the whole text of the other, so a prefix match
    // alone cannot tell them apart.
    static const QStringList names{
        kReportActivity,
        QStringLiteral("Administração"),
        QStringLiteral("Construção / Reforma"),
        QStringLiteral("Construção / Reforma – ADM. de Apoio"),
        QStringLiteral("Costura"),
        QStringLiteral("Cozinha / Copa"),
        QStringLiteral("Distribuidora"),
        QStringLiteral("Espaço Bíblico Infantil"),
        QStringLiteral("Garagem"),
        QStringLiteral("GEL"),
        QStringLiteral("GEM"),
        QStringLiteral("Hospedagem"),
        QStringLiteral("Lavanderia"),
        QStringLiteral("Limpeza"),
        QStringLiteral("Manutenção Preventiva"),
        QStringLiteral("Piedade"),
        QStringLiteral("Saúde"),
        kOtherEntry,
    };
    return names;
}

bool FormOptions::isExclusiveActivity(const QString &activity)
{
    return activity == kReportActivity || activity == kOtherEntry;
}

const QStringList &FormOptions::documentsOf(const QString &department)
{
    static const QStringList none;
    // The binding must stay a reference into the static table: a copied pair would end with the
    // loop and leave the returned reference dangling.
    for (const auto &[name, documents] : documentLists()) {
        if (name == department)
            return documents;
    }
    return none;
}

bool FormOptions::hasDocumentList(const QString &department)
{
    return !documentsOf(department).isEmpty();
}

const QStringList &FormOptions::treasuryDocuments()
{
    return documentsOf(kTreasury);
}

} // namespace paginor

// File-name forms: every listing, search and save passes texts through them.
#include "core/utils/string_utils.h"
#include "domain/entities/document_form_data.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

using paginor::DocumentFormData;
using paginor::StringUtils;

const QStringList &sampleTexts()
{
    // Covers plain ASCII, accents, a slash and an en dash, outer spaces, and "ß", which has no
    // Unicode decomposition, unlike "Å".
    static const QStringList texts = {
        QStringLiteral("Tesouraria"),
        QStringLiteral("Atividade Voluntária"),
        QStringLiteral("Construção / Reforma – ADM. de Apoio"),
        QStringLiteral("  Março "),
        QStringLiteral("Relatório Straße Ångström"),
    };
    return texts;
}

void BM_NormalizeForFileName(benchmark::State &state)
{
    const QStringList &texts = sampleTexts();
    for (auto _ : state) {
        for (const QString &text : texts) {
            benchmark::DoNotOptimize(StringUtils::normalizeForFileName(text));
        }
    }
    // Counts texts and not passes: five per iteration, so the reported rate is per text.
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_NormalizeForFileName);

void BM_FormFileName(benchmark::State &state)
{
    // Designated initialisers must follow the declaration order of Fields; members left out keep
    // their defaults.
    const DocumentFormData form(DocumentFormData::Fields{
        .houseNumber = QStringLiteral("22-0001"),
        .department = QStringLiteral("Atividade Voluntária"),
        .activities = {QStringLiteral("Cozinha / Copa"), QStringLiteral("Limpeza")},
        .customActivity = QStringLiteral("Manutenção"),
        .month = 3,
        .year = 2024,
        .useNaturalFileName = state.range(0) != 0,
    });
    // The form stays the same throughout, so its construction is not part of the time.
    for (auto _ : state) {
        benchmark::DoNotOptimize(form.fileName());
    }
}
// Runs the same form twice, with useNaturalFileName off for 0 and on for 1.
BENCHMARK(BM_FormFileName)->ArgName("natural")->Arg(0)->Arg(1);

} // namespace

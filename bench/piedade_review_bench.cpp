// Rebuilding the Piedade review on the user-interface thread after an edit: 200 items of a
// mixed batch (complete Ficha C1 pairs, repeated names, some numbered), merged and apart.
#include "presentation/providers/piedade_review_view.h"

#include <benchmark/benchmark.h>

namespace {

using namespace paginor;

// Items come in fours that share one prontuario: a front and a back with the same pairId, then two
// declarations. For i = 4 to 7 that is "001001", with pair "c1" at 4 and 5.
PiedadeReviewView::Inputs batch(bool merged)
{
    DocumentFormData::Fields fields;
    fields.department = QStringLiteral("Piedade");
    fields.month = 5;
    fields.year = 2024;
    fields.locationType = LocationType::piedade;
    PiedadeReviewView::Inputs inputs{.items = {},
                                     .existingNames = {},
                                     .form = DocumentFormData(fields),
                                     .format = PiedadeFileFormat::pdf,
                                     .c1Merged = merged};
    for (int i = 0; i < 200; ++i) {
        const QString id = QStringLiteral("i%1").arg(i);
        // Integer division keeps the four together, and the number is padded with zeros to six
        // digits.
        const QString prontuario = QStringLiteral("%1").arg(1000 + i / 4, 6, 10, QLatin1Char('0'));
        PiedadeItem::Details details;
        if (i % 4 < 2) {
            details.type = PiedadeDocumentType::fichaC1;
            details.side = i % 4 == 0 ? C1Side::front : C1Side::back;
            details.pairId = QStringLiteral("c%1").arg(i / 4);
        } else {
            details.type = PiedadeDocumentType::declaracaoTransito;
            // Dividing by 8 spans two groups, so the declarations at i = 2, 3, 6 and 7 all carry
            // 200000; of these only i = 3 allows a sequence.
            details.numero = QStringLiteral("%1").arg(200000 + i / 8);
            details.allowSequence = i % 8 == 3;
        }
        details.prontuario = prontuario;
        inputs.items.append(PiedadeItem(id, QStringLiteral("page-") + id, details));
        // Marks 20 names as already taken. The month and year match the form above; i = 10 adds
        // "001002_c1_maio_2024.pdf", which belongs to the group of items 8 to 11.
        if (i % 10 == 0)
            inputs.existingNames.insert(prontuario + QStringLiteral("_c1_maio_2024.pdf"));
    }
    return inputs;
}

void BM_PiedadeReviewRebuild(benchmark::State &state)
{
    // Built once and reused, so a pass times just the view's construction and its ready() count.
    const PiedadeReviewView::Inputs inputs = batch(state.range(0) != 0);
    int ready = 0;
    for (auto _ : state) {
        const PiedadeReviewView view(inputs);
        ready = view.ready();
        benchmark::DoNotOptimize(ready);
    }
    state.counters["items"] = double(inputs.items.size());
    state.counters["ready"] = ready;
}
BENCHMARK(BM_PiedadeReviewRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

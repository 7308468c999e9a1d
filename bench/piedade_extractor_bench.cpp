// Reading one recognised Piedade page on the user-interface thread: the field extractor and
// the type detector over a dense 150-line form, labels alone on their lines included, so
// that every label scans the page for a value beside and below it.
#include "domain/services/piedade_extractor.h"
#include "domain/services/piedade_type_detector.h"

#include <benchmark/benchmark.h>

namespace {

using namespace paginor;

OcrPage densePage()
{
    const QStringList texts = {
        u"Nome do atendido: João da Silva"_qs,
        u"Data 12/05/2023"_qs,
        u"Nº"_qs,
        u"SEQUÊNCIA"_qs,
        u"Endereço Rua das Flores 100"_qs,
        u"PRONT"_qs,
        u"123456"_qs,
        u"BAIXADO N 654321"_qs,
        u"Atendido por Maria"_qs,
        u"l23 4O5"_qs,
    };
    QList<OcrLine> lines;
    const int rows = 50;
    const int columns = 3;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (row == rows - 1 && column == columns - 1) {
                break; // room for the title: 150 lines in all
            }
            const double top = 0.02 + row * 0.019;
            const double left = 0.03 + column * 0.32;
            lines.append(
                OcrLine{texts.at((row * columns + column) % texts.size()), {left, top, left + 0.28, top + 0.015}, 0.9});
        }
    }
    lines.append(OcrLine{u"DECLARAÇÃO DE TRÂNSITO"_qs, {0.3, 0.0, 0.7, 0.015}, 0.95});
    return OcrPage(lines);
}

void BM_PiedadeExtractAndDetect(benchmark::State &state)
{
    const OcrPage page = densePage();
    const PiedadeDocumentType type =
        state.range(0) ? PiedadeDocumentType::declaracaoTransito : PiedadeDocumentType::reciboAtendimento;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PiedadeExtractor::extract(page, type, std::nullopt));
        benchmark::DoNotOptimize(PiedadeTypeDetector::detect(page));
    }
    state.counters["lines"] = double(page.lines().size());
}
BENCHMARK(BM_PiedadeExtractAndDetect)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

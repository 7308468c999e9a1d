/*
 * Runs one Piedade import from end to end and splits its time into import, reading, recognition
 * and extraction. runPiedade can first draw form pages, then builds the services in a sandbox and
 * puts TimedRecognizer between the batch and the real recogniser, so that times and texts are
 * collected as the batch works. A change signal from the batch marks the moment reading begins,
 * and that moment divides the wall time in two. Afterwards the collected pages go through
 * detection and extraction by themselves, so this cost can be told apart from recognition.
 */
#include "bench_command.h"
#include "bench_images.h"
#include "bench_sandbox.h"

#include "domain/repositories/text_recognition_repository.h"
#include "domain/services/compression_strategy_service.h"
#include "domain/services/piedade_extractor.h"
#include "domain/services/piedade_type_detector.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/filing/filed_pdf_reader.h"
#include "infrastructure/services/image/image_pipeline_service.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/storage_service.h"
#include "infrastructure/services/text_recognition/noop_text_recognition.h"
#include "platform/text_recognition_factory.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/pdf_generation_provider.h"
#include "presentation/providers/piedade_provider.h"

#include <QDir>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <exception>

namespace paginor::bench {

namespace {

// The real recogniser, timing each recognition and keeping what it read.
class TimedRecognizer : public TextRecognitionRepository
{
public:
    // Keeps a reference and no ownership: the recogniser passed in has to outlive this object.
    explicit TimedRecognizer(TextRecognitionRepository &inner)
        : inner_(inner)
    { }
    bool isAvailable() const override { return inner_.isAvailable(); }
    // The clock runs across the co_await, so waiting inside the inner call counts as well. If that
    // call throws, neither the time nor the page is recorded.
    QCoro::Task<OcrPage> recognize(QByteArray imageBytes) override
    {
        const auto start = std::chrono::steady_clock::now();
        OcrPage page = co_await inner_.recognize(imageBytes);
        recognitionMs += millisecondsSince(start);
        pages.append(page);
        co_return page;
    }

    // A sum over calls, not wall time: two calls of 500 ms that overlap would still add 1000.
    double recognitionMs = 0;
    QList<OcrPage> pages;

private:
    TextRecognitionRepository &inner_;
};

// A printed "Declaração de Trânsito" scanned at 300 dpi (A4, 2480 × 3508), with filler lines.
void writeFormPage(const QString &path, int index)
{
    // One grey channel, with paper at 250 and ink at 20 instead of pure white and black. The index
    // sets both numbers on the page: index 4 gives "Pront.: 1004" and "N 200004".
    cv::Mat page(3508, 2480, CV_8UC1, cv::Scalar(250));
    const auto text = [&page](const std::string &line, int y, double scale) {
        cv::putText(page, line, cv::Point(220, y), cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(20), 5, cv::LINE_AA);
    };
    text("DECLARACAO DE TRANSITO", 360, 3.2);
    text("Pront.: " + std::to_string(1000 + index), 620, 2.4);
    text("N " + std::to_string(200000 + index), 780, 2.4);
    // The 14 rows start at 1000 and the last lies at 1000 + 13 * 150 = 2950, which leaves the date
    // at 3200 clear.
    for (int row = 0; row < 14; ++row)
        text("Declaro para os devidos fins que o portador esteve aqui", 1000 + row * 150, 1.6);
    text("Data: 12/05/2024", 3200, 2.0);
    // PNG loses nothing at any level; level 1 only trades a larger file for quicker writing.
    writeImage(path, page, {cv::IMWRITE_PNG_COMPRESSION, 1});
}

// Keeps three decimals: 12.34567 becomes 12.346.
double rounded(double milliseconds)
{
    return std::round(milliseconds * 1000.0) / 1000.0;
}

} // namespace

// A mixed Piedade session over the real services in a private home: the images of DIR
// imported as a folder, then read with the real recogniser. --generate N first writes N
// printed form pages at 300 dpi into DIR. One JSON line: import, read wall, the sum of the
// recognitions and of extraction plus detection over what was read (ms).
int runPiedade(const QStringList &arguments)
{
    QStringList positional;
    int generate = 0;
    // A --generate in last place has no value to take and falls through to the positional
    // arguments, so "DIR --generate" ends in the usage message. A value that is no number reads as
    // 0 and generates nothing.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--generate") && i + 1 < arguments.size())
            generate = arguments[++i].toInt();
        else
            positional << arguments[i];
    }
    if (positional.size() != 1) {
        printError(QStringLiteral("usage: paginor-bench piedade DIR [--generate N]"));
        return 2;
    }
    QDir().mkpath(positional[0]);
    const QDir input(positional[0]);
    // The number is padded to three digits, form_001.png and so on, so that sorting by name keeps
    // the order of the pages up to 999.
    for (int i = 0; i < generate; ++i)
        writeFormPage(input.absoluteFilePath(QStringLiteral("form_%1.png").arg(i + 1, 3, 10, QLatin1Char('0'))), i);
    // Images that were in the folder before count too, so the limit applies to old and generated
    // ones together.
    QStringList paths;
    for (const QString &name : imagesIn(input.path()))
        paths.append(input.absoluteFilePath(name));
    if (paths.isEmpty() || paths.size() > PiedadeProvider::kItemLimit) {
        printError(QStringLiteral("need 1 to 200 images in ") + positional[0]);
        return 2;
    }

    BenchSandbox sandbox;
    if (!sandbox.isValid())
        return 2;

    try {
        // Each object is declared before the ones built from it. Locals are destroyed in reverse
        // order, so what a provider was given is still alive while the provider is torn down; keep
        // this order when adding a service.
        PreferencesService &preferences = sandbox.preferences();
        StorageService &storage = sandbox.storage();
        const auto supportFolder = sandbox.supportFolder();
        PdfService pdf;
        NoopTextRecognition noRecognition;
        // Filing gets the recogniser that does nothing. The timed one goes to the batch alone, so
        // the recognition figures hold only the batch's reading.
        PdfGenerationProvider generator(std::make_unique<DocumentFilingService>(storage, storage, pdf, noRecognition));
        DraftSessionService drafts(supportFolder, [&storage] { return storage.getDocumentsPath(); });
        CompressionStrategyService compression;
        ImagePipelineService pipeline(ImagePipelineService::sharedFullSizeQueue());
        const std::unique_ptr<TextRecognitionRepository> recognizer = TextRecognitionFactory::forOs(HostOs::linux);
        if (!recognizer->isAvailable()) {
            printError(QStringLiteral("no text recogniser on this machine"));
            return 2;
        }
        TimedRecognizer timed(*recognizer);
        DocumentProvider session(pipeline, generator, FiledPdfReader(storage, storage), compression, drafts,
                                 preferences, CaptureSourceCleaner::none());
        QCoro::waitFor(session.loadPreferences());
        PiedadeProvider batch(session, timed, storage, pdf, pipeline);

        // Month and year are fixed to match the date 12/05/2024 printed on the generated pages.
        DocumentFormData::Fields fields;
        fields.department = QStringLiteral("Piedade");
        fields.month = 5;
        fields.year = 2024;
        fields.locationType = LocationType::piedade;
        batch.startSession(DocumentFormData(fields), false, PiedadeFileFormat::pdf, false);

        const auto start = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> imported;
        // Connected before the import starts, so the first change that finds the batch reading is
        // caught. Later changes leave the mark alone, as it is set only while empty.
        QObject::connect(&batch, &PiedadeProvider::changed, &batch, [&batch, &imported] {
            if (!imported && batch.isReading())
                imported = std::chrono::steady_clock::now();
        });
        await(batch.importFolder(FolderScan{paths}));
        const auto end = std::chrono::steady_clock::now();
        // If reading was never seen, the end stands in for its start: the whole time counts as
        // import and the reading time is 0. With a mark at 400 ms and the end at 2400 ms, import
        // is 400 and reading 2000.
        const auto readStart = imported.value_or(end);
        const double importMs = std::chrono::duration<double, std::milli>(readStart - start).count();
        const double readMs = std::chrono::duration<double, std::milli>(end - readStart).count();

        // What extraction and detection cost, on the pages as they were read.
        const auto extractStart = std::chrono::steady_clock::now();
        int typed = 0;
        for (const OcrPage &page : std::as_const(timed.pages)) {
            const std::optional<PiedadeTypeGuess> guess = PiedadeTypeDetector::detect(page);
            // A page without a guess is still extracted, as a declaracaoTransito with no side, so
            // that undetected pages do not make the measured cost look smaller.
            const PiedadeExtraction read = PiedadeExtractor::extract(
                page, guess ? guess->type : PiedadeDocumentType(PiedadeDocumentType::declaracaoTransito),
                guess ? guess->side : std::nullopt);
            if (guess && read.prontuario)
                ++typed;
        }
        const double extractMs = millisecondsSince(extractStart);

        int withValues = 0;
        // Counts what the batch itself holds after the import, independent of the timing loop
        // above.
        for (const PiedadeItem &item : batch.items()) {
            if (item.type() && item.prontuario())
                ++withValues;
        }
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("pages"), int(paths.size()));
        line.insert(QStringLiteral("items"), batch.itemCount());
        line.insert(QStringLiteral("import_ms"), rounded(importMs));
        line.insert(QStringLiteral("read_wall_ms"), rounded(readMs));
        line.insert(QStringLiteral("recognition_ms"), rounded(timed.recognitionMs));
        line.insert(QStringLiteral("extract_detect_ms"), rounded(extractMs));
        // The share of reading time not spent in recognition: 2200 ms of reading with 2000 ms of
        // recognition gives 0.1. Overlapping recognitions can push it below zero, and a run
        // without any reports 0.
        line.insert(QStringLiteral("read_overhead_ratio"),
                    timed.recognitionMs > 0 ? rounded((readMs - timed.recognitionMs) / timed.recognitionMs) : 0.0);
        line.insert(QStringLiteral("recognitions"), int(timed.pages.size()));
        line.insert(QStringLiteral("items_typed_and_read"), withValues);
        printLine(line);
        Q_UNUSED(typed);
        // The batch was built on the session, so it is disposed of first.
        batch.dispose();
        session.dispose();
        return 0;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
}

} // namespace paginor::bench

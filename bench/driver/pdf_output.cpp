/*
 * Turns a list of pages into PDF files on disk and prints what each step cost. generateAndSave has
 * the service build the parts in memory and only then hands them to writeParts, so the pdf time
 * holds none of the saving. partFileNames supplies the names, which writeParts pairs with the
 * parts by index.
 */
#include "pdf_output.h"

#include "bench_command.h"
#include "ui_stall_probe.h"

#include "infrastructure/services/pdf/pdf_service.h"
#include "platform/text_recognition_factory.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace paginor::bench {

DocumentFormData benchForm()
{
    const QDate today = QDate::currentDate();
    DocumentFormData::Fields fields;
    fields.houseNumber = QStringLiteral("22-0001");
    fields.department = QStringLiteral("Tesouraria");
    fields.month = today.month();
    fields.year = today.year();
    fields.locationType = LocationType::casaDeOracao;
    fields.filePrefix = QStringLiteral("BR");
    return DocumentFormData(fields);
}

QStringList partFileNames(const DocumentFormData &form, int parts)
{
    // With the name a.pdf, three parts become a (1).pdf, a (2).pdf and a (3).pdf, while a count of
    // 1 or less gives a.pdf alone. The cut drops four characters without looking at them, so the
    // form's name has to end in a suffix of that length.
    const QString name = form.fileName();
    if (parts <= 1)
        return {name};
    const QString base = name.chopped(4); // ".pdf"
    QStringList names;
    for (int k = 1; k <= parts; ++k)
        names << QStringLiteral("%1 (%2).pdf").arg(base).arg(k);
    return names;
}

namespace {

QStringList writeParts(const QString &folder, const DocumentFormData &form, const PdfGenerationResult &result)
{
    // The list has at least as many names as there are parts, which keeps names[i] in range below.
    const QStringList names = partFileNames(form, int(result.parts.size()));
    QStringList paths;
    for (int i = 0; i < result.parts.size(); ++i) {
        const QString path = QDir(folder).filePath(names[i]);
        QFile file(path);
        // A full disk can show as a short count from write or only when the buffer is flushed, so
        // both are checked. Parts saved before the failing one stay in the folder.
        if (!file.open(QIODevice::WriteOnly) || file.write(result.parts[i]) != result.parts[i].size() || !file.flush())
            throw std::runtime_error("cannot write " + path.toStdString());
        paths << path;
    }
    return paths;
}

} // namespace

void generateAndSave(const QList<DocumentPage> &pages, bool cover, const std::optional<TextLayers> &layers,
                     const QString &folder, std::chrono::steady_clock::time_point start, UiStallProbe *probe)
{
    const DocumentFormData form = benchForm();
    PdfService pdfService;
    // The probe changes stage before the clock is read, which keeps its own cost out of the stage
    // time.
    if (probe)
        probe->enterStage(QStringLiteral("pdf"));
    auto stageStart = std::chrono::steady_clock::now();
    const PdfGenerationResult result = await(pdfService.generatePdfWithSplit(form, cover, pages, layers));
    OrderedJson pdfLine = OrderedJson::object();
    pdfLine.insert(QStringLiteral("stage"), QStringLiteral("pdf"));
    pdfLine.insert(QStringLiteral("pages"), int(pages.size()));
    pdfLine.insert(QStringLiteral("parts"), int(result.parts.size()));
    pdfLine.insert(QStringLiteral("ms"), millisecondsSince(stageStart));
    printLine(pdfLine);

    if (probe)
        probe->enterStage(QStringLiteral("write"));
    stageStart = std::chrono::steady_clock::now();
    const QStringList paths = writeParts(folder, form, result);
    OrderedJson writeLine = OrderedJson::object();
    writeLine.insert(QStringLiteral("stage"), QStringLiteral("write"));
    writeLine.insert(QStringLiteral("files"), int(paths.size()));
    writeLine.insert(QStringLiteral("ms"), millisecondsSince(stageStart));
    printLine(writeLine);

    // Summed in 64 bits, because several parts together may pass the 2 GiB an int can hold.
    std::int64_t bytes = 0;
    for (const QByteArray &part : result.parts)
        bytes += part.size();
    OrderedJson files = OrderedJson::array();
    for (const QString &path : paths)
        files.append(QFileInfo(path).fileName());
    // total_ms counts from the caller's start, so it also holds the work done before this function
    // and can exceed the pdf and write times together.
    OrderedJson summary = OrderedJson::object();
    summary.insert(QStringLiteral("summary"), true);
    summary.insert(QStringLiteral("pages"), int(pages.size()));
    summary.insert(QStringLiteral("parts"), int(result.parts.size()));
    summary.insert(QStringLiteral("cover"), cover);
    summary.insert(QStringLiteral("ocr"), layers.has_value());
    summary.insert(QStringLiteral("total_ms"), millisecondsSince(start));
    summary.insert(QStringLiteral("bytes"), bytes);
    summary.insert(QStringLiteral("files"), files);
    printLine(summary);
}

std::unique_ptr<TextRecognitionRepository> makeTextRecognition()
{
    return TextRecognitionFactory::linux();
}

} // namespace paginor::bench

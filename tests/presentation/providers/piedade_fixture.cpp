/*
 * Joins a PiedadeProvider to a recogniser that answers from a table, so tests can steer a reading
 * without real OCR. The recogniser gets nothing but image bytes; it asks the fixture which session
 * page holds them, and that page's source file name picks the answer. Held recognitions wait on
 * promises until release() finishes them, which the destructor also does before it disposes of the
 * batch.
 */
#include "presentation/providers/piedade_fixture.h"

#include <QCoroFuture>
#include <QFileInfo>

namespace paginor::test {

QCoro::Task<OcrPage> ScriptedRecognizer::recognize(QByteArray imageBytes)
{
    ++calls;
    // The name is looked up before any wait, so a page edited while its recognition is held still
    // gets the answer scripted for the bytes that were sent.
    const QString name = sourceOf ? sourceOf(imageBytes) : QString();
    recognised.append(name);
    if (hold) {
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        held_.append(gate);
        const QFuture<void> opened = gate->future();
        co_await opened;
    }
    if (failing.contains(name))
        throw TextRecognitionException(QStringLiteral("failed"));
    co_return OcrPage(texts.value(name));
}

void ScriptedRecognizer::release()
{
    // Recognitions that come later must pass straight through, so hold is cleared first. held_ is
    // emptied before the gates open, so the loop walks a list nothing else can change.
    hold = false;
    const auto held = std::exchange(held_, {});
    for (const auto &gate : held)
        gate->finish();
}

PiedadeTest::PiedadeTest()
{
    scripted_.sourceOf = [this](const QByteArray &bytes) { return sourceNameOfBytes(bytes); };
    batch_ = std::make_unique<PiedadeProvider>(*session_, scripted_, *storage_, pdf_, pipeline_);
}

PiedadeTest::~PiedadeTest()
{
    // A held recognition would keep isReading() true for the whole 2000 ms wait, so the gates open
    // first.
    scripted_.release();
    waitUntil([this] { return !batch_->isReading(); }, 2000);
    batch_->dispose();
}

DocumentFormData PiedadeTest::batchForm(std::optional<PiedadeDocumentType> type, int month) const
{
    DocumentFormData::Fields fields;
    fields.department = QStringLiteral("Piedade");
    fields.month = month;
    fields.year = 2024;
    fields.locationType = LocationType::piedade;
    fields.piedadeType = type;
    return DocumentFormData(fields);
}

void PiedadeTest::start(std::optional<PiedadeDocumentType> type, bool c1Merged, PiedadeFileFormat format)
{
    batch_->startSession(batchForm(type), false, format, c1Merged);
    ASSERT_TRUE(waitUntil([this] { return batch_->existingLoaded(); }));
}

int PiedadeTest::capture(const QStringList &names)
{
    return run(batch_->importCaptured(names, PageSource::gallery));
}

QString PiedadeTest::sourceName(const PiedadeItem &item) const
{
    const std::optional<DocumentPage> page = batch_->pageOf(item);
    return page ? QFileInfo(pipeline_.sourceOf(page->imagePath())).fileName() : QString();
}

QString PiedadeTest::sourceNameOfBytes(const QByteArray &bytes) const
{
    for (const DocumentPage &page : session_->pages()) {
        // Whole contents are compared and the first equal page wins, so pages with the same bytes
        // share one name. No match gives an empty name.
        if (page.imageBytes() == bytes)
            return QFileInfo(pipeline_.sourceOf(page.imagePath())).fileName();
    }
    return QString();
}

QStringList PiedadeTest::itemIds() const
{
    QStringList ids;
    for (const PiedadeItem &item : batch_->items())
        ids.append(item.id());
    return ids;
}

OcrLine PiedadeTest::line(const QString &text, double top)
{
    // With a top of 0.12 the box ends at 0.15, clear of a next line at 0.2.
    return OcrLine{text, {0.08, top, 0.6, top + 0.03}, 0.9};
}

QList<OcrLine> PiedadeTest::c1Front(const QString &prontuario)
{
    return {line(QStringLiteral("FICHA C1 - APRESENTAÇÃO DE CASO"), 0.04),
            line(QStringLiteral("PRONTUARIO ") + prontuario, 0.12)};
}

QList<OcrLine> PiedadeTest::c1Back(const QString &prontuario)
{
    return {line(QStringLiteral("ROUPAS E DIVERSOS"), 0.04), line(QStringLiteral("PRONTUARIO ") + prontuario, 0.12)};
}

QList<OcrLine> PiedadeTest::transit(const QString &prontuario, const QString &numero)
{
    return {line(QStringLiteral("DECLARACAO DE TRANSITO"), 0.04), line(QStringLiteral("Pront.: ") + prontuario, 0.12),
            line(QStringLiteral("Nº ") + numero, 0.2)};
}

} // namespace paginor::test

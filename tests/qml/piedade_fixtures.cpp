/*
 * Runs a batch on generated pages whose recognised text comes from short scripts instead of real
 * text recognition. addPages gives every page a width of its own and stores its scripted lines at
 * the same index; the recogniser turns the width of the image it receives back into that index.
 * The provider is created on first use over the root's services and the fixture's recogniser.
 * start opens a session on it, reset discards that session, and release also destroys the provider
 * while the root still exists.
 */
#include "piedade_fixtures.h"

#include "infrastructure/services/image/image_pipeline_service.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/storage/storage_service.h"
#include "paginor_app.h"
#include "presentation/models/piedade_document_types.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/document_provider.h"
#include "screen_root.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFont>
#include <QImage>
#include <QImageReader>

namespace paginor::test {

namespace {

// Page n is 200 + 8n pixels wide, so page 3 is 224 wide and (224 - 200) / 8 leads back to 3. The
// steps must survive any processing between import and recognition.
constexpr int kBaseWidth = 200;
constexpr int kWidthStep = 8;

OcrLine line(const QString &text, double top)
{
    return OcrLine{text, {0.08, top, 0.6, top + 0.03}, 0.9};
}

QList<OcrLine> linesFor(const QString &script)
{
    // value() gives an empty string for a missing part, so "front" without a number still yields a
    // page, only with no digits after the label.
    const QStringList parts = script.split(QLatin1Char(':'));
    const QString kind = parts.value(0);
    if (kind == QStringLiteral("transit")) {
        QList<OcrLine> lines{line(QStringLiteral("DECLARACAO DE TRANSITO"), 0.04),
                             line(QStringLiteral("Pront.: ") + parts.value(1), 0.12)};
        if (parts.size() > 2)
            lines.append(line(QStringLiteral("Nº ") + parts.value(2), 0.2));
        return lines;
    }
    if (kind == QStringLiteral("front"))
        return {line(QStringLiteral("FICHA C1 - APRESENTAÇÃO DE CASO"), 0.04),
                line(QStringLiteral("PRONTUARIO ") + parts.value(1), 0.12)};
    if (kind == QStringLiteral("back"))
        return {line(QStringLiteral("ROUPAS E DIVERSOS"), 0.04),
                line(QStringLiteral("PRONTUARIO ") + parts.value(1), 0.12)};
    // "blank" ends here, as does any unknown kind: a page with no text.
    return {};
}

} // namespace

class PiedadeFixtures::Recognizer : public TextRecognitionRepository
{
public:
    bool isAvailable() const override { return true; }
    QCoro::Task<OcrPage> recognize(QByteArray imageBytes) override
    {
        QBuffer buffer(&imageBytes);
        QImageReader reader(&buffer);
        // An unreadable image reports width -1, which gives index -25; value() answers that, like
        // any index out of range, with an empty page.
        const int index = (reader.size().width() - kBaseWidth) / kWidthStep;
        co_return OcrPage(pages.value(index));
    }

    QList<QList<OcrLine>> pages;
};

PiedadeFixtures::PiedadeFixtures(QObject *parent)
    : QObject(parent)
    , recognizer_(std::make_unique<Recognizer>())
{ }

// Defined here because destroying the unique_ptr needs the complete Recognizer type, which the
// header only declares.
PiedadeFixtures::~PiedadeFixtures() = default;

PiedadeProvider *PiedadeFixtures::batch()
{
    // Waits for the first request, so the root need not be ready when the fixture is constructed.
    if (!batch_) {
        PaginorApp &root = screenRoot();
        batch_ = std::make_unique<PiedadeProvider>(*root.documentProvider(), *recognizer_, root.storage(),
                                                   root.pdfService(), root.imagePipeline());
    }
    return batch_.get();
}

void PiedadeFixtures::start(int type, bool c1Merged)
{
    DocumentFormData::Fields fields;
    fields.department = QStringLiteral("Piedade");
    fields.month = 3;
    fields.year = 2024;
    fields.locationType = LocationType::piedade;
    fields.piedadeType = PiedadeDocumentTypes::typeOf(type);
    batch()->startSession(DocumentFormData(fields), false, PiedadeFileFormat::pdf, c1Merged);
    // Events have to be pumped for the loading to finish. After five seconds the loop gives up
    // without an error, so a stuck load shows in the test's own checks and not as a hang.
    const QDeadlineTimer deadline(5000);
    while (!batch_->existingLoaded() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int PiedadeFixtures::addPages(const QStringList &scripts)
{
    QStringList paths;
    for (const QString &script : scripts) {
        // The index keeps growing across calls and resets, so widths and file names are never
        // reused by this fixture.
        const int index = made_++;
        QImage page(kBaseWidth + index * kWidthStep, 280, QImage::Format_RGB32);
        page.fill(QColor::fromHsv((index * 53) % 360, 120, 230));
        const QString path = folder_.filePath(QStringLiteral("page_%1.jpg").arg(index));
        page.save(path, "JPEG", 90);
        paths.append(path);
        // The script is stored before the import below, so it is in place whenever recognition
        // begins.
        while (recognizer_->pages.size() <= index)
            recognizer_->pages.append(QList<OcrLine>());
        recognizer_->pages[index] = linesFor(script);
    }
    const int added = QCoro::waitFor(batch()->importCaptured(paths, PageSource::nativeScanner));
    QCoro::waitFor(batch_->readAll());
    return added;
}

void PiedadeFixtures::reset()
{
    // Tests batch_ directly, since calling batch() would create a provider only to reset it.
    if (batch_ && batch_->isActive())
        QCoro::waitFor(batch_->discardSession());
    screenRoot().documentProvider()->clearDocument();
}

void PiedadeFixtures::setBatchModeAvailable(bool available)
{
    AppProvider &app = *screenRoot().appProvider();
    if (available)
        QCoro::waitFor(app.enablePiedade(QDateTime::currentDateTime()));
    else
        QCoro::waitFor(app.disablePiedade());
}

QStringList PiedadeFixtures::fontFamilies(const QObject *item)
{
    return item ? item->property("font").value<QFont>().families() : QStringList();
}

void PiedadeFixtures::release()
{
    reset();
    // The session is discarded first, while the provider still works, and only then is the
    // provider disposed of and destroyed.
    if (batch_)
        batch_->dispose();
    batch_.reset();
}

} // namespace paginor::test

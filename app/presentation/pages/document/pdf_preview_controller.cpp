/*
 * Lists the document's generated PDFs with their sizes and lets the user share, reveal or open
 * them, return to editing or finish. Changes of the document, the services or the fallback path
 * meet in onDocumentChanged, which starts a background size reading only when the list differs.
 * Each reading has a number, and only the latest one's answer is kept. Without a document the
 * fallback path can still be listed, but the actions do nothing.
 */
#include "presentation/pages/document/pdf_preview_controller.h"

#include "core/utils/background_worker.h"
#include "core/utils/byte_size.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/widgets/common/file_actions.h"
#include "presentation/widgets/common/leave_document_flows.h"
#include "presentation/widgets/common/share_sheet.h"

#include <QFileInfo>
#include <QRect>
#include <QVariantMap>

namespace paginor {

namespace {

using Sizes = QHash<QString, qint64>;

// Runs in a worker: plain paths in, plain sizes out.
Sizes readFileSizes(const QStringList &paths)
{
    Sizes sizes;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // A missing path or a folder counts as 0 bytes, so each path gets an entry.
        sizes.insert(path, info.isFile() ? info.size() : 0);
    }
    return sizes;
}

// Takes the request by value so that it lives in the coroutine while the sheet is open; the caller
// does not wait.
QCoro::Task<void> shareQuietly(ShareSheet *sheet, ShareRequest request)
{
    try {
        co_await sheet->share(std::move(request));
    } catch (...) {
        // Sharing failures are not reported.
    }
}

} // namespace

PdfPreviewController::PdfPreviewController(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

PdfPreviewController::~PdfPreviewController()
{
    disconnect(documentSubscription_);
}

void PdfPreviewController::setServices(Services services)
{
    services_ = std::move(services);
    hasServices_ = true;
    attach();
}

bool PdfPreviewController::hasServices() const
{
    return services_.document != nullptr;
}

bool PdfPreviewController::stillShown() const
{
    return services_.navigator && services_.navigator->isShown(this);
}

void PdfPreviewController::attach()
{
    // Dropping the old subscription first keeps a second setServices from leaving this listening
    // to the former document.
    disconnect(documentSubscription_);
    if (services_.document) {
        documentSubscription_ =
            connect(services_.document, &DocumentProvider::changed, this, &PdfPreviewController::onDocumentChanged);
    }
    // Run once by hand, because PDFs generated before this point send no signal any more.
    onDocumentChanged();
}

void PdfPreviewController::setPdfPath(const QString &path)
{
    if (pdfPath_ == path)
        return;
    pdfPath_ = path;
    onDocumentChanged();
}

void PdfPreviewController::onDocumentChanged()
{
    const QStringList now = paths();
    if (now != listed_) {
        listed_ = now;
        readSizes();
    }
    // Sent even when the list is the same, since the services may have changed and with them what
    // can be shared.
    emit changed();
}

// Generated files win over pdfPath_, which is used only when the document has none; with neither,
// the list is empty.
QStringList PdfPreviewController::paths() const
{
    if (services_.document) {
        const QStringList generated = services_.document->generatedPdfPaths();
        if (!generated.isEmpty())
            return generated;
    }
    return pdfPath_.isEmpty() ? QStringList() : QStringList{pdfPath_};
}

// The number goes up with each start: if readings 1 and 2 are both running, sizeReading_ is 2 and
// the answer to 1 is dropped, even if it arrives last.
void PdfPreviewController::readSizes()
{
    // Not waited for: the sizes show when they arrive.
    readSizesTask(++sizeReading_, listed_);
}

QCoro::Task<void> PdfPreviewController::readSizesTask(quint64 reading, QStringList list)
{
    QPointer<PdfPreviewController> self(this);
    // The worker gets its own copy of the list and does not touch the controller, which may be
    // destroyed meanwhile.
    auto read = [list] { return readFileSizes(list); };
    Sizes sizes = co_await runInBackground(std::move(read));
    // A screen closed meanwhile drops the answer; a changed list waits for a newer reading.
    if (!self || reading != sizeReading_)
        co_return;
    sizes_ = std::move(sizes);
    // Keeps the list these sizes were read for, which is the reading's own copy.
    sizesFor_ = std::move(list);
    emit changed();
}

QString PdfPreviewController::headline() const
{
    // An empty list gets the singular text too.
    const qsizetype count = paths().size();
    if (count > 1)
        return QString::number(count) + QStringLiteral(" PDFs gerados com sucesso!");
    return QStringLiteral("PDF gerado com sucesso!");
}

QString PdfPreviewController::displayName(const QString &path)
{
    // "report.pdf" shows as "report"; the match is case-sensitive, so "REPORT.PDF" keeps its
    // ending.
    return QFileInfo(path).fileName().remove(QStringLiteral(".pdf"));
}

// The part is added only when there are several files: position 2 of 3 appends " • Parte 2 de 3"
// to the size.
QString PdfPreviewController::detailLine(qint64 bytes, int position, int count)
{
    QString line = megabytesTextOfBytes(bytes);
    if (count > 1)
        line +=
            QStringLiteral(" • Parte ") + QString::number(position) + QStringLiteral(" de ") + QString::number(count);
    return line;
}

QVariantList PdfPreviewController::files() const
{
    const QStringList list = paths();
    QVariantList cards;
    for (const QString &path : list) {
        // Positions count from 1; a path listed twice takes its first position both times.
        const int position = int(list.indexOf(path)) + 1;
        cards << QVariantMap{{QStringLiteral("name"), displayName(path)},
                             {QStringLiteral("path"), path},
                             {QStringLiteral("detail"), detailLine(sizeOf(path), position, int(list.size()))}};
    }
    return cards;
}

bool PdfPreviewController::canShare() const
{
    return services_.canShare && services_.shareSheet;
}

QString PdfPreviewController::shareLabel() const
{
    return isSplit() ? QStringLiteral("Compartilhar todos") : QStringLiteral("Compartilhar");
}

void PdfPreviewController::share(QStringList paths, int screenWidth, int screenHeight)
{
    if (!hasServices() || !canShare() || paths.isEmpty())
        return;
    ShareRequest request;
    request.paths = std::move(paths);
    // The origin is the upper half of the screen: 400 by 800 gives a rectangle of 400 by 400 at
    // the top left.
    request.origin = QRect(0, 0, screenWidth, screenHeight / 2);
    shareQuietly(services_.shareSheet, std::move(request));
}

void PdfPreviewController::shareAll(int screenWidth, int screenHeight)
{
    share(paths(), screenWidth, screenHeight);
}

// The index is that of a card in files(), looked up in the list as it is now; one out of range is
// ignored.
void PdfPreviewController::shareFile(int index, int screenWidth, int screenHeight)
{
    const QStringList list = paths();
    if (index >= 0 && index < list.size())
        share({list.at(index)}, screenWidth, screenHeight);
}

QCoro::QmlTask PdfPreviewController::reveal()
{
    return revealTask();
}

QCoro::QmlTask PdfPreviewController::openFile(int index)
{
    return openFileTask(index);
}

QCoro::Task<void> PdfPreviewController::revealTask()
{
    const QStringList list = paths();
    // Of several files only the first is revealed, so an empty list ends here.
    if (!hasServices() || !services_.canReveal || list.isEmpty())
        co_return;
    const QPointer<FileActions> actions = services_.fileActions;
    if (actions)
        co_await actions->revealTask(list.first());
}

QCoro::Task<void> PdfPreviewController::openFileTask(int index)
{
    // Taken once, so the range check and the chosen path come from the same list.
    const QStringList list = paths();
    if (!hasServices() || index < 0 || index >= list.size())
        co_return;
    const QString path = list.at(index);
    const QPointer<FileActions> actions = services_.fileActions;
    if (actions)
        co_await actions->openPdfTask(QFileInfo(path).fileName(), path, false);
}

void PdfPreviewController::continueEditing()
{
    // Once replaced, this screen is no longer shown by the navigator, so a repeated call does
    // nothing.
    if (hasServices() && stillShown())
        services_.navigator->replace(Screen(Route::documentPages));
}

// Leaves for home in a fixed order: stop listening, clear the document, refresh the home data if a
// callback was given, then replace every screen.
void PdfPreviewController::finish()
{
    if (!hasServices() || !stillShown())
        return;
    // The list goes with the document: nothing of it is shown any more.
    disconnect(documentSubscription_);
    // The subscription is already gone, so clearing does not reach onDocumentChanged and no new
    // size reading starts for a screen that is leaving.
    services_.document->clearDocument();
    if (services_.refreshHome)
        services_.refreshHome();
    services_.navigator->replaceAll(Screen(Route::home));
}

} // namespace paginor

/*
 * Loads a PDF, renders its pages to images on request and turns tile presses into calls on the
 * navigator, share sheet and file actions. open() reads the path set beforehand; a successful load
 * hands the page count to documentLoaded(), a failed one hands a message to loadFailed(). Page
 * numbers run from 1 in currentPage_ and pageText() but from 0 in renderPage() and
 * pageRequested(), so the page-turning methods convert between them. release() is final: after it
 * open() does nothing and renderPage() returns null images.
 */
#include "presentation/pages/document/pdf_viewer_controller.h"

#include "core/utils/required_services.h"
#include "domain/entities/ui_error.h"
#include "infrastructure/services/pdf/pdf_reader_service.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/widgets/common/file_actions.h"
#include "presentation/widgets/common/share_sheet.h"
#include "presentation/widgets/common/transient_message_queue.h"

#include <QPainter>
#include <QPdfDocument>
#include <QRect>

namespace paginor {

PdfViewerController::PdfViewerController(QObject *parent)
    : QObject(parent)
{ }

PdfViewerController::~PdfViewerController() = default;

void PdfViewerController::setServices(Services services)
{
    // The share sheet is left out of this check because it may be absent; trigger() tests it
    // before use.
    requireServices("PdfViewerController", services.navigator, services.messages, services.fileActions);
    navigator_ = services.navigator;
    messages_ = services.messages;
    shareSheet_ = services.shareSheet;
    canShare_ = services.canShare;
    canReveal_ = services.canReveal;
    actions_ = services.fileActions;
    emit changed();
}

bool PdfViewerController::hasServices() const
{
    return navigator_ != nullptr;
}

bool PdfViewerController::stillShown() const
{
    return navigator_ && navigator_->isShown(this);
}

void PdfViewerController::setPath(const QString &path)
{
    // Storing a path loads nothing; open() reads it, and a document already held stays the one
    // being rendered.
    if (path_ == path)
        return;
    path_ = path;
    emit changed();
}

void PdfViewerController::setFileName(const QString &name)
{
    if (fileName_ == name)
        return;
    fileName_ = name;
    emit changed();
}

void PdfViewerController::setHasEdit(bool value)
{
    if (hasEdit_ == value)
        return;
    hasEdit_ = value;
    emit changed();
}

QString PdfViewerController::title() const
{
    // The match is case-sensitive: "a.pdf.pdf" becomes "a", while "a.PDF" keeps its ending.
    return QString(fileName_).remove(QStringLiteral(".pdf"));
}

QString PdfViewerController::pageText() const
{
    if (pageCount_ <= 0)
        return {};
    return QStringLiteral("Página ") + QString::number(currentPage_) + QStringLiteral(" de ")
        + QString::number(pageCount_);
}

QVariantList PdfViewerController::tiles()
{
    const auto tile = [](const QString &value, const QString &label, const QString &icon) {
        return QVariantMap{
            {QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("icon"), icon}};
    };
    QVariantList list;
    if (canShare_)
        list << tile(QStringLiteral("share"), QStringLiteral("Compartilhar"), QStringLiteral("share"));
    if (hasEdit_)
        list << tile(QStringLiteral("edit"), QStringLiteral("Editar"), QStringLiteral("edit"));
    if (canReveal_)
        list << tile(QStringLiteral("reveal"), QStringLiteral("Mostrar na pasta"), QStringLiteral("folder_open"));
    list << tile(QStringLiteral("open"), QStringLiteral("Abrir externo"), QStringLiteral("open_in_new"));
    return list;
}

void PdfViewerController::open()
{
    // A document already held is kept, and after release() no new one is opened. A failed load
    // leaves document_ empty, so open() can be called again.
    if (released_ || document_)
        return;
    document_ = std::make_unique<QPdfDocument>();
    QPdfDocument::Error error = document_->load(path_);
    // A file that loads but has no pages takes the failure path too, instead of leaving an empty
    // viewer.
    if (error == QPdfDocument::Error::None && document_->pageCount() <= 0)
        error = QPdfDocument::Error::InvalidFileFormat;
    if (error != QPdfDocument::Error::None) {
        document_.reset();
        loadFailed(
            UiError::from(PdfReaderService::openFailure(error, path_), QStringLiteral("carregar o PDF")).message);
        return;
    }
    documentLoaded(document_->pageCount());
}

QImage PdfViewerController::renderPage(int index, QSize size) const
{
    if (!document_ || index < 0 || index >= document_->pageCount() || size.isEmpty())
        return {};
    // The page keeps its proportions: 595 x 842 points asked for at 400 x 400 gives 282 x 400
    // pixels.
    const QSize pageSize = document_->pagePointSize(index).toSize().scaled(size, Qt::KeepAspectRatio);
    // A very narrow page can round down to a side of 0, for which no image can be painted.
    if (pageSize.isEmpty())
        return {};
    // Areas the page does not paint come out of the render transparent, so a white sheet is laid
    // beneath it.
    QImage page(pageSize, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    const QImage rendered = document_->render(index, pageSize);
    QPainter painter(&page);
    painter.drawImage(0, 0, rendered);
    return page;
}

void PdfViewerController::setCurrentPage(int page)
{
    if (page == currentPage_ || page < 1)
        return;
    currentPage_ = page;
    emit changed();
}

void PdfViewerController::documentLoaded(int pageCount)
{
    if (pageCount == pageCount_)
        return;
    pageCount_ = pageCount;
    emit changed();
}

void PdfViewerController::loadFailed(const QString &message)
{
    // The message is dropped once the navigator no longer shows this screen. actions_ is a guarded
    // pointer and turns null if its object is destroyed.
    if (hasServices() && stillShown() && actions_)
        actions_->tell(message);
}

void PdfViewerController::previousPage()
{
    // From page 5 this asks for index 3, which is page 4. currentPage_ itself changes only when
    // the view reports back through setCurrentPage().
    if (canGoPrevious())
        emit pageRequested(currentPage_ - 2);
}

void PdfViewerController::nextPage()
{
    // The current number is already the index of the following page: page 5 has index 4, so index
    // 5 is page 6.
    if (canGoNext())
        emit pageRequested(currentPage_);
}

void PdfViewerController::trigger(const QString &tile, int screenWidth, int screenHeight)
{
    if (!hasServices() || !stillShown())
        return;
    if (tile == QStringLiteral("share")) {
        if (canShare_ && shareSheet_ && shareSheet_->canShare()) {
            ShareRequest request;
            request.paths = QStringList{path_};
            request.origin = QRect(0, 0, screenWidth, screenHeight / 2);
            // The sheet and request are parameters because a coroutine keeps those in its own
            // frame; captures would die with the lambda while the share is still waiting.
            const auto share = [](ShareSheet *sheet, ShareRequest request) -> QCoro::Task<void> {
                try {
                    co_await sheet->share(std::move(request));
                } catch (...) {
                    // The sheet tells its own failures.
                }
            };
            // The task is not awaited: it starts at once and goes on by itself after this method
            // returns.
            share(shareSheet_, std::move(request));
        }
    } else if (tile == QStringLiteral("edit")) {
        if (!hasEdit_)
            return;
        // The document is let go before the pop delivers the edit answer, so this viewer no longer
        // holds it open by then.
        release();
        navigator_->pop(FileActions::kEditAnswer);
    } else if (tile == QStringLiteral("reveal")) {
        if (canReveal_ && actions_)
            actions_->revealTask(path_);
    } else if (tile == QStringLiteral("open")) {
        if (actions_)
            actions_->openWithSystemTask(path_, kOpenExternalFailed);
    }
}

void PdfViewerController::close()
{
    release();
}

void PdfViewerController::release()
{
    // "Editar" releases first and close() may follow; the second call stops here, so releaseCount_
    // does not pass 1.
    if (released_)
        return;
    released_ = true;
    ++releaseCount_;
    document_.reset();
    emit changed();
}

} // namespace paginor

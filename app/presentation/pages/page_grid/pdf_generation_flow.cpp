/*
 * Drives one PDF generation from the press of the button to the result screen, or to a single
 * failure message. generatePdf holds the generating flag and handles every outcome, while
 * runGeneration picks between replacing a filed PDF and writing a new one, and asks the user when
 * the name is taken. An empty path from runGeneration means that no PDF came back, and
 * failureShown_ then tells whether the user still has to hear about it. setServices has to run
 * first, since the document, navigator, dialogs and message queue are used throughout. The
 * coroutine may outlive this object, so members are touched after a wait only once a QPointer to
 * it has been tested.
 */
#include "presentation/pages/page_grid/pdf_generation_flow.h"

#include "core/utils/page_count_text.h"
#include "core/utils/required_services.h"
#include "domain/entities/ui_error.h"
#include "presentation/navigation/navigator.h"
#include "presentation/providers/document_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/transient_message_queue.h"

#include <exception>

namespace paginor {

namespace {

// Read in both directions: answerFor puts a name on each dialog button and chosenIn turns the
// answer back into a choice, so both must use this one table.
constexpr ValueNames<DuplicateFileChoice, 2> duplicateFileChoiceNames = {{
    {DuplicateFileChoice::keepBoth, u"keep"},
    {DuplicateFileChoice::replace, u"replace"},
}};

} // namespace

QUrl PdfGenerationFlow::duplicateFileNotice()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/pages/DuplicateFileNotice.qml"));
}

QString PdfGenerationFlow::unreadPagesText(int count)
{
    return QStringLiteral("Não foi possível reconhecer o texto de ") + pageCountText(count)
        + QStringLiteral(". O PDF foi salvo normalmente.");
}

PdfGenerationFlow::PdfGenerationFlow(QObject *screen)
    : QObject(screen)
    , screen_(screen)
{ }

void PdfGenerationFlow::setServices(Services services)
{
    // Checked before anything is stored, so the null tests further down concern objects destroyed
    // later or a flow not yet set up.
    requireServices("PdfGenerationFlow", services.document, services.navigator, services.dialogs, services.messages);
    document_ = services.document;
    navigator_ = services.navigator;
    dialogs_ = services.dialogs;
    messages_ = services.messages;
}

bool PdfGenerationFlow::stillShown() const
{
    // The document and the screen are QPointers and turn null when destroyed; the navigator is a
    // raw pointer and has to outlive this flow. Without services the answer is false.
    return navigator_ && document_ && screen_ && navigator_->isShown(screen_);
}

void PdfGenerationFlow::setGenerating(bool generating)
{
    // An unchanged value emits nothing, so listeners hear only real transitions.
    if (generating_ == generating)
        return;
    generating_ = generating;
    emit changed();
}

QCoro::Task<void> PdfGenerationFlow::generatePdf()
{
    if (generating_ || !document_)
        co_return;
    // Set before the first wait: a second press finds it.
    setGenerating(true);
    // Cleared for each run, otherwise an error shown in the last one would silence this one's
    // failure message.
    failureShown_ = false;
    QPointer<PdfGenerationFlow> self(this);
    QPointer<DocumentProvider> document = document_;
    QPointer<TransientMessageQueue> messages = messages_;
    Navigator *navigator = navigator_;
    std::exception_ptr failure;
    try {
        const std::optional<QString> path = co_await runGeneration();
        // self comes first because stillShown reads members. If the flow lives on but its screen
        // has gone, only the flag is reset and no message appears.
        if (!self || !stillShown()) {
            if (self)
                setGenerating(false);
            co_return;
        }
        if (!path) {
            // Says nothing when failureShown_ is set, which is how a cancelled dialog ends
            // quietly.
            showGenerationFailure();
            setGenerating(false);
            co_return;
        }
        // Both values are read before the screen is replaced, because the messages below are
        // posted after that.
        const bool compressed = document && document->autoCompressed();
        const int unread = document ? document->ocrFailedPages() : 0;
        setGenerating(false);
        // The result screen takes this screen's place: from here on only locals are used.
        navigator->replace(Screen(Route::pdfPreview, {{QStringLiteral("pdfPath"), *path}}));
        if (messages) {
            if (compressed)
                messages->post({kAutoCompressed, {}, {}, kAutoCompressedDuration});
            if (unread > 0) {
                TransientMessage recognition;
                recognition.text = unreadPagesText(unread);
                messages->post(std::move(recognition));
            }
        }
        co_return;
    } catch (...) {
        // Only stored here; it becomes a message below, once self is known to be alive.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (stillShown()) {
        const UiError error = UiError::from(failure, QStringLiteral("gerar o PDF"));
        showFailure(error.message, error.retryable);
    }
    setGenerating(false);
}

QCoro::Task<std::optional<QString>> PdfGenerationFlow::runGeneration()
{
    // Without a setting the PDF gets no cover. The answer is read once, before any wait, and
    // serves whichever branch is taken.
    const bool showCover = showCover_ ? showCover_() : false;
    QPointer<DocumentProvider> document = document_;
    // Filed PDFs opened for editing are written back over themselves.
    if (document->isEditingExisting())
        co_return co_await document->generatePdfAndReplace(showCover);

    QPointer<PdfGenerationFlow> self(this);
    const bool exists = co_await document->checkFileExists();
    bool overwriteBase = false;
    // With the screen gone nobody can be asked, so the question is skipped and overwriteBase stays
    // false.
    if (exists && self && stillShown()) {
        const std::optional<DuplicateFileChoice> answer = co_await showDuplicateFileDialog();
        if (!answer) {
            // The user chose not to go on: nothing failed.
            if (self)
                failureShown_ = true;
            co_return std::nullopt;
        }
        // Replace gives true; keepBoth gives false, the same value as when the name was free.
        overwriteBase = *answer == DuplicateFileChoice::replace;
    }
    // A screen closed meanwhile still gets its PDF: a further file, never a replaced one.
    if (!document)
        co_return std::nullopt;
    co_return co_await document->generatePdf(overwriteBase, showCover);
}

QCoro::Task<std::optional<DuplicateFileChoice>> PdfGenerationFlow::showDuplicateFileDialog()
{
    // Cancelar carries an empty QVariant instead of a name from the table, so it stands for no
    // choice at all.
    DialogRequest request;
    request.content = duplicateFileNotice();
    // Given in the order shown: a platform button box would reorder them.
    request.buttons = {
        DialogButton{QStringLiteral("Cancelar"), QVariant()},
        DialogButton{QStringLiteral("Manter ambos"), answerFor(duplicateFileChoiceNames, DuplicateFileChoice::keepBoth),
                     ButtonEmphasis::Outlined},
        DialogButton{QStringLiteral("Substituir"), answerFor(duplicateFileChoiceNames, DuplicateFileChoice::replace),
                     ButtonEmphasis::Filled, true}};
    DialogPresenter &dialogs = *dialogs_;
    const QVariant answer = co_await dialogs.ask(std::move(request));
    co_return chosenIn(duplicateFileChoiceNames, answer);
}

void PdfGenerationFlow::showGenerationFailure()
{
    if (!failureShown_)
        showFailure(kGenerationFailed, true);
}

void PdfGenerationFlow::showFailure(const QString &message, bool retryable)
{
    // The queue can hold the message longer than this flow lives, so the retry captures a
    // QPointer. The task it starts is dropped, which does not stop a QCoro coroutine.
    QPointer<PdfGenerationFlow> self(this);
    auto retry = [self] {
        if (self && self->stillShown())
            self->generatePdf();
    };
    messages_->showUiError(message, retryable, retry);
}

} // namespace paginor

/*
 * Checks how a failure becomes the sentence shown to the user and the flag that offers a retry.
 * UiError::from takes an exception, or a pointer to one, plus a phrase for the action that failed,
 * which it puts into the sentence. One helper captures a failure on the spot and the other sends
 * it through a thread pool and an awaiting coroutine, so the mapping is checked on both routes.
 * The last test leaves the mapping aside and looks at the exception that comes out of a worker.
 */
#include "domain/entities/ui_error.h"

#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/image_decode_exception.h"
#include "domain/repositories/pdf_unreadable_exception.h"
#include "domain/repositories/text_recognition_exception.h"
#include "support/task_runner.h"

#include <QCoroFuture>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace paginor {
namespace {

// Both sentences contain the phrase "salvar o PDF", so they match only where that same phrase is
// passed to UiError::from.
const QString generic = "Não foi possível salvar o PDF. Tente novamente.";
const QString diskFull = "Não foi possível salvar o PDF: sem espaço no aparelho. Libere espaço e tente novamente.";

// Keeps the thrown object with its own type, even a plain int. A callable that returns normally
// gives null, which is also the input of the "no failure at all" row, so a thrower that stopped
// throwing would silently test that case instead.
template<typename Thrower>
std::exception_ptr caught(Thrower thrower)
{
    try {
        thrower();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(UiError, SentenceDependsOnTheKindOfFailure)
{
    struct Case
    {
        const char *name;
        std::exception_ptr error;
        QString message;
        bool retryable;
    };
    // The same condition as ENOSPC, but carried by a standard error_code, so the disk-full
    // sentence is checked for both exception types.
    const std::error_code noSpace = std::make_error_code(std::errc::no_space_on_device);
    // Only a full disk and a folder outside the documents folder get a sentence of their own here,
    // and only the latter refuses a retry. The other rows, down to the int and the null pointer,
    // fall back to the generic sentence with a retry.
    const QList<Case> cases = {
        {"file system, errno 28", caught([] { throw FileSystemException("Falha ao gravar", "/x/a.pdf", ENOSPC); }),
         diskFull, true},
        {"file system, other errno", caught([] { throw FileSystemException("Falha ao gravar", "/x/a.pdf", EACCES); }),
         generic, true},
        {"file system without errno", caught([] { throw FileSystemException("O arquivo já existe.", ""); }), generic,
         true},
        {"a folder outside the documents folder",
         caught([] { throw FileSystemException::outsideDocuments("/elsewhere/MARCO"); }),
         "Não foi possível salvar o PDF: a pasta de destino fica fora da pasta de documentos.", false},
        {"standard file-system error, no space",
         caught([&] { throw std::filesystem::filesystem_error("write", noSpace); }), diskFull, true},
        {"state error", caught([] { throw std::logic_error("Gravação cancelada."); }), generic, true},
        {"text recognition", caught([] { throw TextRecognitionException(TextRecognitionException::failed); }), generic,
         true},
        {"not a standard exception", caught([] { throw 42; }), generic, true},
        {"no failure at all", nullptr, generic, true},
    };
    for (const Case &c : cases) {
        const UiError error = UiError::from(c.error, "salvar o PDF");
        EXPECT_EQ(error.message, c.message) << c.name;
        EXPECT_EQ(error.retryable, c.retryable) << c.name;
    }

    EXPECT_EQ(UiError::from(ImageDecodeException("/x/foto.jpg"), "importar a imagem"),
              (UiError{"Não foi possível importar a imagem: arquivo de imagem inválido.", false}));
    // With only a message given, the flag stays false: a retry has to be asked for.
    EXPECT_FALSE(UiError{"Algumas páginas não puderam ser divididas."}.retryable);
}

// A failure thrown in a background worker, as the awaiting coroutine sees it. Caught inside
// the coroutine: QCoro::waitFor never returns when the awaited task throws.
struct Failure
{
    // Null when the awaited work ended without throwing.
    std::exception_ptr error;
};

// Runs the work on the thread pool, awaits its future and returns what the await threw; the int
// result is dropped. The job goes in as a parameter because parameters live in the coroutine's own
// frame, whereas a capture would live in the lambda object and depend on its lifetime across the
// suspension.
std::exception_ptr failureFromWorker(std::function<int()> work)
{
    return test::runTask([](std::function<int()> job) -> QCoro::Task<Failure> {
               try {
                   co_await QtConcurrent::run(job);
               } catch (...) {
                   co_return Failure{std::current_exception()};
               }
               co_return Failure{};
           }(std::move(work)))
        .error;
}

TEST(UiError, RecognisesFailuresThatCrossedAWorker)
{
    const auto decode = failureFromWorker([]() -> int { throw ImageDecodeException("imagem 2"); });
    EXPECT_EQ(UiError::from(decode, "importar a imagem").message,
              QString("Não foi possível importar a imagem: arquivo de imagem inválido."));

    const auto full = failureFromWorker([]() -> int { throw FileSystemException("Falha", "/x", ENOSPC); });
    EXPECT_EQ(UiError::from(full, "salvar o PDF").message, diskFull);

    // A failure that is no QException arrives wrapped; the original still decides.
    const auto standard = failureFromWorker([]() -> int {
        throw std::filesystem::filesystem_error("write", std::make_error_code(std::errc::no_space_on_device));
    });
    EXPECT_EQ(UiError::from(standard, "salvar o PDF").message, diskFull);
}

// Trying again cannot open a damaged, locked or missing PDF: the sentence says why, with no retry.
TEST(UiError, AnUnreadablePdfSaysWhyAndOffersNoRetry)
{
    using Reason = PdfUnreadableException::Reason;
    const struct
    {
        Reason reason;
        QString message;
    } cases[] = {
        {Reason::damaged, "Não foi possível importar o PDF: o arquivo está danificado ou não é um PDF."},
        {Reason::passwordProtected, "Não foi possível importar o PDF: o PDF está protegido por senha."},
        {Reason::missing, "Não foi possível importar o PDF: o arquivo não foi encontrado."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(UiError::from(PdfUnreadableException(c.reason, "/x/a.pdf"), "importar o PDF"),
                  (UiError{c.message, false}));
    }
    // The reason has to survive the worker too, and the sentence follows the action: "juntar os
    // PDFs" now stands where "importar o PDF" stood.
    const auto locked = failureFromWorker(
        []() -> int { throw PdfUnreadableException(PdfUnreadableException::Reason::passwordProtected, "/x/a.pdf"); });
    EXPECT_EQ(UiError::from(locked, "juntar os PDFs").message,
              QString("Não foi possível juntar os PDFs: o PDF está protegido por senha."));
}

TEST(DomainExceptions, KeepTypeAndFieldsAcrossAWorker)
{
    // Qt carries a QException between threads with clone() and throws it again with raise(). A
    // subclass that lacks its own overrides arrives as its base class, without its fields.
    const auto error = failureFromWorker([]() -> int { throw TextRecognitionException("decode"); });
    try {
        // Needs a non-null pointer, since rethrowing null is undefined; the job above can end only
        // by throwing.
        std::rethrow_exception(error);
    } catch (const TextRecognitionException &e) {
        EXPECT_EQ(e.code(), QString("decode"));
        EXPECT_STREQ(e.what(), "TextRecognitionException(decode)");
        // Returning here is the pass. Any other type is swallowed by the catch-all below and
        // reaches the failure at the end.
        return;
    } catch (...) { }
    ADD_FAILURE() << "the worker's failure lost its type";
}

} // namespace
} // namespace paginor

/*
 * Turns a caught failure into the sentence shown to the user and decides whether a retry is
 * offered. The pointer overload rethrows to recover the type and hands over to the reference
 * overload, which unwraps worker failures by going back through the pointer overload. The dynamic
 * type is then tested kind by kind, and whatever matches none gets the general, retryable
 * sentence.
 */
#include "domain/entities/ui_error.h"

#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/image_decode_exception.h"
#include "domain/repositories/pdf_unreadable_exception.h"

#include <QUnhandledException>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace paginor {
namespace {

// The pointer form of dynamic_cast gives null for another type, where the reference form would
// throw.
bool isOutsideDocuments(const std::exception &error)
{
    const auto *fileSystem = dynamic_cast<const FileSystemException *>(&error);
    return fileSystem && fileSystem->isOutsideDocuments();
}

// A full disk can arrive as the domain's own exception or straight from std::filesystem. An absent
// errno compares unequal to ENOSPC, so a failure without a code is not taken for a full disk.
bool isDiskFull(const std::exception &error)
{
    if (const auto *fileSystem = dynamic_cast<const FileSystemException *>(&error)) {
        return fileSystem->osErrorCode() == ENOSPC;
    }
    if (const auto *standard = dynamic_cast<const std::filesystem::filesystem_error *>(&error)) {
        return standard->code() == std::errc::no_space_on_device;
    }
    return false;
}

// Why a PDF cannot be read, after the action's phrase.
QString unreadablePdfReason(PdfUnreadableException::Reason reason)
{
    switch (reason) {
    case PdfUnreadableException::Reason::passwordProtected:
        return QStringLiteral(": o PDF está protegido por senha.");
    case PdfUnreadableException::Reason::missing:
        return QStringLiteral(": o arquivo não foi encontrado.");
    // Leaves the switch for the last return, which also answers for any value without a case of
    // its own.
    case PdfUnreadableException::Reason::damaged:
        break;
    }
    return QStringLiteral(": o arquivo está danificado ou não é um PDF.");
}

} // namespace

UiError UiError::from(const std::exception_ptr &error, const QString &action)
{
    // Rethrowing a null pointer is undefined behaviour, so it is answered here with the general
    // sentence.
    if (!error) {
        return from(std::exception(), action);
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        // Judged inside the handler, while the caught object is certain to be alive.
        return from(caught, action);
    } catch (...) {
        // Something thrown that is no std::exception has no type to test; a bare std::exception
        // stands in and matches none of the kinds.
        return from(std::exception(), action);
    }
}

UiError UiError::from(const std::exception &error, const QString &action)
{
    // A worker wraps failures that are no QException; judge the original.
    if (const auto *wrapped = dynamic_cast<const QUnhandledException *>(&error); wrapped && wrapped->exception()) {
        return from(wrapped->exception(), action);
    }
    // Each ending below brings its own punctuation, hence an action without a period: "gerar o
    // PDF" can become "Não foi possível gerar o PDF. Tente novamente."
    const QString start = QStringLiteral("Não foi possível ") + action;
    if (dynamic_cast<const ImageDecodeException *>(&error)) {
        return {start + QStringLiteral(": arquivo de imagem inválido."), false};
    }
    if (const auto *pdf = dynamic_cast<const PdfUnreadableException *>(&error)) {
        return {start + unreadablePdfReason(pdf->reason()), false};
    }
    if (isOutsideDocuments(error)) {
        return {start + QStringLiteral(": a pasta de destino fica fora da pasta de documentos."), false};
    }
    if (isDiskFull(error)) {
        return {start + QStringLiteral(": sem espaço no aparelho. Libere espaço e tente novamente."), true};
    }
    return {start + QStringLiteral(". Tente novamente."), true};
}

} // namespace paginor

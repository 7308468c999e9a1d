/*
 * Saves the reviewed session, one file per output. save() checks canSave(), marks the session as
 * saving and awaits writeFiles(), turning an exception into a message for the user. writeFiles()
 * lists the folder again, repeats the name check and hands storage the names with functions that
 * produce the bytes. Since the session can change while a coroutine is suspended, generation_ is
 * captured at the start and compared later, so that an outdated run leaves the newer session's
 * state alone.
 */
#include "presentation/providers/piedade_provider.h"

#include "core/utils/console_line.h"
#include "core/utils/failure_type_name.h"
#include "domain/entities/state_error.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/image_pipeline_repository.h"
#include "domain/repositories/pdf_repository.h"
#include "domain/repositories/piedade_file_output.h"
#include "domain/repositories/storage_repository.h"
#include "presentation/providers/document_provider.h"

#include <QVariant>

#include <algorithm>
#include <exception>

namespace paginor {

namespace {

const QString kNameClash = QStringLiteral("Um nome já existe na pasta. Confira os itens marcados.");
const QString kSaveFailed = QStringLiteral("Não foi possível salvar os arquivos. Nada foi gravado. Tente novamente.");
// A retry would meet the same folder: the user has to move it first.
const QString kSaveOutside = QStringLiteral(
    "Não foi possível salvar os arquivos: a pasta de destino fica fora da pasta de documentos. Nada foi gravado.");

UiError saveFailure(const std::exception_ptr &failure)
{
    try {
        // Rethrowing is how the type held by an exception_ptr can be examined.
        std::rethrow_exception(failure);
    } catch (const FileSystemException &error) {
        if (error.isOutsideDocuments())
            return UiError{kSaveOutside, false};
    } catch (...) { }
    // Also reached by a FileSystemException that does not concern the documents folder.
    return UiError{kSaveFailed, true};
}

// The task is taken by value so that this coroutine's frame owns it while suspended. No result
// becomes an invalid QVariant, which QML can tell from an empty list.
QCoro::Task<QVariant> savedPathsValue(QCoro::Task<std::optional<QStringList>> save)
{
    const std::optional<QStringList> paths = co_await std::move(save);
    co_return paths ? QVariant(*paths) : QVariant();
}

} // namespace

bool PiedadeProvider::canSave() const
{
    if (!form_ || items_.isEmpty() || !existingLoaded_ || incompletePair())
        return false;
    // Reads, imports and page processing can still change items or pages, so saving waits until
    // they are over.
    if (readAllFuture_ || activeReads_ > 0 || isImporting_ || isSaving_ || document_.isProcessing())
        return false;
    if (std::any_of(items_.cbegin(), items_.cend(), [](const PiedadeItem &item) { return !item.type(); }))
        return false;
    // One output without a name or with an issue blocks the whole save.
    if (readyCount() != outputs().size())
        return false;
    return std::none_of(items_.cbegin(), items_.cend(), [this](const PiedadeItem &item) { return needsRead(item); });
}

QCoro::QmlTask PiedadeProvider::saveFromQml()
{
    return savedPathsValue(save());
}

QCoro::Task<std::optional<QStringList>> PiedadeProvider::save()
{
    if (!canSave())
        co_return std::nullopt;
    const std::uint64_t generation = generation_;
    isSaving_ = true;
    uiError_.reset();
    notify();

    std::exception_ptr failure;
    try {
        // The await has to stay inside the try block, or exceptions from writeFiles() would not be
        // caught here.
        co_return co_await writeFiles();
    } catch (...) {
        failure = std::current_exception();
    }
    // After a change of generation, uiError_ and isSaving_ belong to another session and are not
    // touched.
    if (generation == generation_)
        uiError_ = saveFailure(failure);
    printConsoleLine(QStringLiteral("Piedade: gravação falhou (") + failureTypeName(failure) + u')');
    if (generation == generation_)
        isSaving_ = false;
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QStringList>> PiedadeProvider::writeFiles()
{
    const std::uint64_t generation = generation_;
    // canSave() has ensured that form_ is set. The settings are copied before the first suspension
    // so that one save uses the same values throughout.
    const DocumentFormData form = *form_;
    const QString folder = form.folderPath();
    const bool cover = cover_;
    const PiedadeFileFormat format = format_;

    // Pages are copied further down, after pending renders have finished, so the copies include
    // their results.
    co_await document_.waitPendingRenders();
    const QSet<QString> names = co_await storage_.listFileNames(folder);
    if (generation != generation_) {
        notify();
        co_return std::nullopt;
    }
    QSet<QString> lower;
    // The review view looks names up in lower case, so "Ata.pdf" in the folder clashes with
    // "ata.pdf".
    for (const QString &name : names)
        lower.insert(name.toLower());
    existingNames_ = std::move(lower);
    // Without this step review() would return the view built from the old folder listing, and the
    // check below would miss new clashes.
    ++reviewRevision_;
    if (readyCount() != outputs().size()) {
        uiError_ = UiError{kNameClash, false};
        isSaving_ = false;
        notify();
        co_return std::nullopt;
    }

    QList<PiedadeFileOutput> files;
    for (const PiedadeOutput &output : outputs()) {
        const PiedadeItem &first = output.items().first();
        QList<DocumentPage> pages;
        for (const PiedadeItem &item : output.items()) {
            const std::optional<DocumentPage> page = pageOf(item);
            // Thrown before storage is asked to write, so save() can report that nothing was
            // saved.
            if (!page)
                throw StateError(QStringLiteral("A página do documento não existe mais."));
            pages.append(*page);
        }
        const DocumentFormData formFor = form.copyWith(
            {.piedadeType = first.type(),
             .piedadeCustomLabel = first.customLabel() ? first.customLabel() : form.piedadeCustomLabel()});
        // Bytes are produced only when the function is called, after this loop iteration has
        // ended, hence the captures by value.
        const std::function<QCoro::Task<QByteArray>()> produce = [this, pages, formFor, cover, format] {
            return bytesFor(pages, formFor, cover, format);
        };
        // The name can be dereferenced because the check above found every output ready, and a
        // ready output has a name.
        files.append(PiedadeFileOutput{.name = *proposedName(first), .produce = produce});
    }
    const std::function<bool()> stillCurrent = [this, generation] { return generation == generation_; };
    const QStringList saved = co_await storage_.savePiedadeFiles(folder, files, stillCurrent);
    if (generation != generation_) {
        notify();
        // Storage has already returned its paths, so they are passed on even though the session
        // has moved on.
        co_return saved;
    }
    lastSavedCount_ = int(saved.size());
    lastSavedFolder_ = folder;
    clear();
    co_await document_.endPiedadeSession();
    notify();
    co_return saved;
}

// Parameters are taken by value because the coroutine frame must keep them alive across
// suspensions. The form and the cover matter only for PDF.
QCoro::Task<QByteArray> PiedadeProvider::bytesFor(QList<DocumentPage> pages, DocumentFormData form, bool cover,
                                                  PiedadeFileFormat format)
{
    if (format == PiedadeFileFormat::pdf)
        co_return co_await pdf_.generatePdf(form, cover, pages);
    QList<QByteArray> jpegs;
    for (const DocumentPage &page : std::as_const(pages)) {
        if (!page.imageBytes())
            throw StateError(QStringLiteral("A página não tem a imagem final."));
        jpegs.append(*page.imageBytes());
    }
    // A single page keeps its bytes unchanged; a merged pair is stacked in output order, front
    // first.
    if (jpegs.size() == 1)
        co_return jpegs.first();
    co_return co_await pipeline_.stackVertically(jpegs);
}

} // namespace paginor

#include "infrastructure/services/storage/storage_service.h"

#include "core/utils/background_worker.h"
#include "core/utils/path_utils.h"
#include "domain/entities/argument_error.h"
#include "domain/entities/state_error.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/services/piedade_naming.h"
#include "infrastructure/services/storage/pdf_set_commit.h"
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_paths.h"

#include <QSet>

#include <cerrno>
#include <exception>

// The Piedade batch's save: every output written under a temporary name, then all committed
// as one set without replacing anything, or none.

namespace paginor {

using storage_paths::isSafeComponent;
using storage_paths::makeFolderInside;
using storage_paths::requireRelativeFolder;
using storage_paths::tempSuffix;

namespace {

void removeQuietly(const QStringList &paths)
{
    for (const QString &path : paths) {
        try {
            StorageFiles::removeFile(path);
        } catch (const FileSystemException &) { }
    }
}

} // namespace

QCoro::Task<QStringList> StorageService::savePiedadeFiles(QString relativeFolder, QList<PiedadeFileOutput> outputs,
                                                          std::function<bool()> isCurrent)
{
    requireRelativeFolder(relativeFolder);
    QSet<QString> seen;
    for (const PiedadeFileOutput &output : outputs) {
        if (output.name.isEmpty() || output.name.startsWith(u'.') || !isSafeComponent(output.name))
            throw ArgumentError(QStringLiteral("Nome de arquivo inválido no lote."));
    }
    for (const PiedadeFileOutput &output : outputs) {
        const QString key = output.name.toLower();
        if (seen.contains(key))
            throw ArgumentError(QStringLiteral("Nomes repetidos no lote."));
        seen.insert(key);
    }
    const auto check = [&isCurrent] {
        if (!isCurrent())
            throw StateError(QStringLiteral("Gravação cancelada."));
    };

    std::optional<QString> documents;
    try {
        documents = co_await getDocumentsPath();
        const QString piedadeFolder = PathUtils::joinLogical(*documents, PiedadeNaming::folderName());
        const auto makeFolder = [piedadeFolder, documents = *documents] { makeFolderInside(piedadeFolder, documents); };
        co_await runInBackground(makeFolder);
        co_await backupExclusion_.exclude(piedadeFolder);
    } catch (...) {
        // The batch is saved even where the backup exclusion cannot be set.
    }
    if (!documents)
        documents = co_await getDocumentsPath();
    const QString target = PathUtils::joinLogical(*documents, relativeFolder);
    // Nothing is written before the folder is known to lie inside the documents folder.
    const auto makeTarget = [target, documents = *documents] { makeFolderInside(target, documents); };
    co_await runInBackground(makeTarget);

    QStringList temporaries;
    std::exception_ptr failure;
    try {
        for (const PiedadeFileOutput &output : outputs) {
            check();
            const QString temporary = PathUtils::joinLogical(target, output.name + tempSuffix);
            temporaries.append(temporary);
            const QByteArray bytes = co_await output.produce();
            check();
            const auto write = [temporary, bytes] { StorageFiles::writeSynced(temporary, bytes); };
            co_await runInBackground(write);
        }
        // Once more after the last write: the renames then run in one step in the background.
        check();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const auto removeTemporaries = [temporaries] { removeQuietly(temporaries); };
        co_await runInBackground(removeTemporaries);
        std::rethrow_exception(failure);
    }

    // One set, as the parts of a document: after a kill at any rename the next start finishes
    // or undoes the whole batch. Without replacing: an existing name stops the commit before
    // anything of it is moved, so the undo never deletes a file it did not make.
    QList<PdfSetPart> parts;
    QStringList finals;
    for (qsizetype index = 0; index < outputs.size(); ++index) {
        finals.append(PathUtils::joinLogical(target, outputs[index].name));
        parts.append({temporaries[index], finals.last(), PdfCommitMode::noReplace});
    }
    if (parts.isEmpty())
        co_return finals;
    const auto commit = [documents = *documents, parts] {
        try {
            pdf_set_commit::commit(documents, parts, {});
        } catch (const FileSystemException &error) {
            if (error.osErrorCode() == EEXIST)
                throw FileSystemException(QStringLiteral("O arquivo já existe."), QString(), EEXIST);
            throw;
        }
    };
    co_await runInBackground(commit);
    co_return finals;
}

} // namespace paginor

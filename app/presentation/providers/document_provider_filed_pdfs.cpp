// Filed PDFs opened as the document being built: one PDF with the other parts it was split
// into (to edit it and write it back), or several PDFs joined into a new document.
#include "presentation/providers/document_provider.h"

#include "core/utils/background_worker.h"
#include "core/utils/natural_order.h"
#include "domain/entities/pdf_metadata.h"
#include "domain/services/pdf_file_name_parser.h"
#include "infrastructure/services/storage/storage_files.h"
#include "presentation/providers/pdf_generation_provider.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace paginor {

namespace {

const QString kNoPagesMessage = QStringLiteral("Os PDFs escolhidos não têm páginas.");

// "_2.pdf" or " (2).pdf" at the end of a file name: what numbered parts add to their base.
const QRegularExpression &sequenceSuffixRegex()
{
    static const QRegularExpression pattern(QStringLiteral("(?:_\\d+| \\(\\d+\\))\\.pdf$"));
    return pattern;
}

// The file name without its sequence suffix; a name without one keeps its ".pdf".
QString baseNameOf(const QString &fileName)
{
    const QRegularExpressionMatch suffix = sequenceSuffixRegex().match(fileName);
    return suffix.hasMatch() ? fileName.left(suffix.capturedStart()) : fileName;
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

bool isSamePath(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The plain ".pdf" files (exact case, no links) directly in the folder of `path` that share
// its base name, in natural order.
QStringList listSameBaseName(const QString &path)
{
    const QFileInfo info(path);
    const QString base = baseNameOf(info.fileName());
    const QDir folder(info.absolutePath());
    if (!folder.exists())
        return {};
    QStringList found;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.endsWith(QStringLiteral(".pdf")) && baseNameOf(name) == base)
            found.append(entry.absoluteFilePath());
    }
    return sortedByNaturalPath(found, [](const QString &candidate) { return candidate; });
}

// A sequence read as a number; unreadable digits count as 0.
qint64 sequenceNumber(const std::optional<QString> &sequence)
{
    if (!sequence)
        return 0;
    bool ok = false;
    const qint64 number = sequence->toLongLong(&ok);
    return ok ? number : 0;
}

struct RankedPath
{
    QString path;
    qint64 rank = 0;
};

// By rank; candidates of one rank stay in the natural order they were listed in.
QStringList pathsByRank(QList<RankedPath> ranked)
{
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedPath &a, const RankedPath &b) { return a.rank < b.rank; });
    QStringList paths;
    for (const RankedPath &entry : std::as_const(ranked))
        paths.append(entry.path);
    return paths;
}

} // namespace

QCoro::Task<bool> DocumentProvider::loadPdfForEditing(QString path, DocumentFormData form)
{
    return loadFiledPdfs(QStringList{path}, std::move(form), true);
}

QCoro::Task<bool> DocumentProvider::loadPdfsForMerge(QStringList paths, DocumentFormData form)
{
    return loadFiledPdfs(std::move(paths), std::move(form), false);
}

QCoro::Task<bool> DocumentProvider::loadFiledPdfs(QStringList paths, DocumentFormData form, bool forEditing)
{
    const std::uint64_t epoch = epoch_;
    uiError_.reset();
    beginWork();
    QList<DocumentPage> loaded;
    QStringList rasterised;
    bool installed = false;
    std::exception_ptr failure;
    try {
        // Editing reads the whole split document; a merge only the files it was given.
        QStringList parts = paths;
        if (forEditing)
            parts = co_await findSiblingPdfPaths(paths.first());
        const QString folder = co_await originalsDir();
        bool complete = true;
        for (const QString &part : parts) {
            if (epoch != epoch_) {
                complete = false;
                break;
            }
            const bool imported = co_await importPdfPages(part, folder, epoch, loaded, rasterised);
            if (!imported) {
                complete = false;
                break;
            }
        }
        if (complete && epoch == epoch_) {
            if (!forEditing && loaded.isEmpty()) {
                uiError_ = UiError{kNoPagesMessage, false};
            } else {
                // A merge makes a new document: nothing is recorded for replacement.
                replaceWithLoaded(std::move(loaded), std::move(form), forEditing ? parts : QStringList());
                installed = true;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && epoch == epoch_) {
        const QString action =
            forEditing ? QStringLiteral("abrir o PDF para edição") : QStringLiteral("juntar os PDFs");
        uiError_ = UiError::from(failure, action);
    }
    co_await StorageFiles::removeQuietlyInBackground(rasterised);
    endWork();
    co_return installed;
}

QCoro::Task<QStringList> DocumentProvider::findSiblingPdfPaths(QString path)
{
    const PdfMetadata record = co_await filed_.readPdfMetadata(path);
    if (record.isLegacy) {
        if (!PdfFileNameParser::extractSequence(fileNameOf(path)))
            co_return QStringList{path};
        const QStringList candidates = co_await sameBaseNamePdfs(path);
        QList<RankedPath> kept;
        for (const QString &candidate : candidates) {
            const std::optional<QString> sequence = PdfFileNameParser::extractSequence(fileNameOf(candidate));
            if (!sequence)
                continue;
            // A numbered file that has a current side file belongs to a split of its own.
            if (!isSamePath(candidate, path)) {
                const PdfMetadata other = co_await filed_.readPdfMetadata(candidate);
                if (!other.isLegacy)
                    continue;
            }
            kept.append({candidate, sequenceNumber(sequence)});
        }
        if (kept.isEmpty())
            co_return QStringList{path};
        co_return pathsByRank(std::move(kept));
    }
    if (record.groupId) {
        const QStringList candidates = co_await sameBaseNamePdfs(path);
        QList<RankedPath> kept;
        for (const QString &candidate : candidates) {
            if (isSamePath(candidate, path)) {
                kept.append({candidate, record.part});
                continue;
            }
            const PdfMetadata other = co_await filed_.readPdfMetadata(candidate);
            if (other.groupId == record.groupId)
                kept.append({candidate, other.part});
        }
        if (!kept.isEmpty())
            co_return pathsByRank(std::move(kept));
    }
    co_return QStringList{path};
}

QCoro::Task<QStringList> DocumentProvider::sameBaseNamePdfs(QString path)
{
    auto list = [path] { return listSameBaseName(path); };
    co_return co_await runInBackground(std::move(list));
}

QCoro::Task<bool> DocumentProvider::importPdfPages(QString path, QString folder, std::uint64_t epoch,
                                                   QList<DocumentPage> &loaded, QStringList &rasterised)
{
    const PdfMetadata record = co_await filed_.readPdfMetadata(path);
    const QStringList images = co_await pdfReader_.extractPageImages(path, record.hasCover);
    rasterised.append(images);
    for (int index = 0; index < images.size(); ++index) {
        if (epoch != epoch_)
            co_return false;
        DocumentPage page = co_await importPage(images[index], PageSource::pdf, folder);
        // The quality the page was filed with, so that writing it back keeps its size.
        if (record.qualities && index < record.qualities->size())
            page = page.copyWith({.compressionQuality = record.qualities->at(index)});
        loaded.append(std::move(page));
    }
    co_return true;
}

void DocumentProvider::replaceWithLoaded(QList<DocumentPage> pages, DocumentFormData form, QStringList paths)
{
    invalidate();
    replacePages(std::move(pages));
    formData_ = std::move(form);
    isEditingExisting_ = !paths.isEmpty();
    editingPdfPaths_ = std::move(paths);
    // Until its first change, a document loaded while no draft was written here writes none.
    isPristine_ = !autosave_.wasWritten();
}

} // namespace paginor

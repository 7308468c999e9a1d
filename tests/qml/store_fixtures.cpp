/*
 * Puts stored state in place through the shared root: PDFs and their JSON side files are written
 * straight to disk, while drafts and settings go through the providers. Tasks are run to their end
 * with QCoro::waitFor, so each later step can rely on the one before. clear removes the files and
 * the draft but leaves the Piedade settings as they are.
 */
#include "store_fixtures.h"

#include "domain/entities/piedade_file_format.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/storage/storage_service.h"
#include "paginor_app.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/document_provider.h"
#include "screen_root.h"
#include "support/pdf_tools.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace paginor::test {

namespace {

const QString kFolder = QStringLiteral("TESOURARIA/2026/MARCO");

void writeSideFile(const QString &pdfPath, const QString &text)
{
    const QJsonObject record{{QStringLiteral("v"), 3},
                             {QStringLiteral("hasCover"), false},
                             {QStringLiteral("part"), 1},
                             {QStringLiteral("parts"), 1},
                             {QStringLiteral("pagesText"), QJsonArray{text}}};
    QFile file(*StorageService::metadataPathFor(pdfPath));
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(record).toJson());
}

} // namespace

QString StoreFixtures::fileDocuments(int count, const QString &text)
{
    const QString root = QCoro::waitFor(screenRoot().storage().getDocumentsPath());
    const QString folder = root + u'/' + kFolder;
    QDir().mkpath(folder);
    // Back-dates the batch by one second per file, so none lies in the future: with count 3 the
    // files get the times now-3, now-2 and now-1 seconds.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-count);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/BR 22-0001 TESOURARIA DOCUMENTO %1 MARCO 2026.pdf").arg(++made_);
        writePdf(path, makePdf({{.text = text}}));
        writeSideFile(path, text);
        // Stamped only after the PDF is written, since writing would set the modification time
        // anew. setFileTime needs the file to be open.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(start.addSecs(i), QFileDevice::FileModificationTime);
    }
    return folder;
}

void StoreFixtures::storeDraft(int pages)
{
    // The source photos are deleted with this folder on return, after the draft has been flushed.
    QTemporaryDir photos;
    QStringList paths;
    for (int i = 0; i < pages; ++i) {
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 47 % 360, 160, 220));
        paths.append(photos.filePath(QStringLiteral("draft_%1.jpg").arg(i)));
        photo.save(paths.last(), "JPEG", 90);
    }
    DocumentProvider &document = *screenRoot().documentProvider();
    QCoro::waitFor(document.addPages(paths, PageSource::gallery));
    QCoro::waitFor(document.flushDraft());
    // Comes after the flush, so the pages are stored before the document lets go of them; the
    // summary is loaded last to describe that draft.
    document.closeKeepingDraft();
    QCoro::waitFor(document.loadDraftSummary());
}

void StoreFixtures::setPiedadeEnabled(bool enabled)
{
    AppProvider &settings = *screenRoot().appProvider();
    QCoro::waitFor(settings.setPiedadeFormat(PiedadeFileFormat::pdf));
    if (enabled)
        QCoro::waitFor(settings.enablePiedade(QDateTime::currentDateTime()));
    else
        QCoro::waitFor(settings.disablePiedade());
}

void StoreFixtures::clear()
{
    const QString root = QCoro::waitFor(screenRoot().storage().getDocumentsPath());
    // section(u'/', 0, 0) yields TESOURARIA, so the whole tree goes, not just the MARCO folder.
    QDir(root + u'/' + kFolder.section(u'/', 0, 0)).removeRecursively();
    DocumentProvider &document = *screenRoot().documentProvider();
    document.clearDocument();
    QCoro::waitFor(screenRoot().draftSession().discard());
    // Reloaded after the discard, so the provider's summary matches the emptied store.
    QCoro::waitFor(document.loadDraftSummary());
}

} // namespace paginor::test

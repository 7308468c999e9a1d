/*
 * Runs each request in a helper process of its own and reads the helper's answers line by line.
 * The first line gives the page count or an open failure; then come one line per rendered page, or
 * a single line of text. Rendered pages start out in a private work folder and are moved to the
 * output folder on a background worker. Running helpers are listed in a shared Runs object, which
 * is how cancel reaches them. Failures leave as exceptions, after the page files already delivered
 * by the call have been removed.
 */
#include "infrastructure/services/pdf/pdf_reader_service.h"

#include "core/utils/background_worker.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/pdf_unreadable_exception.h"
#include "infrastructure/services/pdf/pdf_reader_exception.h"
#include "infrastructure/services/pdf/pdf_renderer_process.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

namespace paginor {
namespace {

qint64 nowMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// A fresh "pdf_page_<µs>_<page>.jpg": another call may render the same page number in the same
// microsecond, so a taken name is retried with a new time.
QString writePageImage(const QString &folder, int pageNumber, const QByteArray &jpeg)
{
    // A false from createNew uses up one attempt; the limit keeps a folder that refuses every name
    // from looping forever.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString path = folder + QStringLiteral("/pdf_page_") + QString::number(nowMicroseconds())
            + QLatin1Char('_') + QString::number(pageNumber) + QStringLiteral(".jpg");
        if (StorageFiles::createNew(path, jpeg, 0600)) {
            return path;
        }
    }
    throw FileSystemException(QStringLiteral("no free name for the page image"), folder);
}

// Without a given folder the application's temporary one is used. A relative path is made absolute
// first, so the page paths built on it are absolute too.
QString outputFolder(const std::optional<QString> &outputDir)
{
    if (!outputDir) {
        return AppTempDir::path();
    }
    const QString folder = QFileInfo(*outputDir).absoluteFilePath();
    if (!QDir().mkpath(folder)) {
        throw FileSystemException(QStringLiteral("cannot create the output folder"), folder);
    }
    return folder;
}

// The helper's page file, moved into the output folder under its final name.
QString takePageImage(const QString &folder, int pageNumber, const QString &rendered)
{
    QFile file(rendered);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileSystemException(QStringLiteral("cannot read the rendered page"), rendered);
    }
    const QByteArray jpeg = file.readAll();
    file.close();
    // The new file is written before the helper's copy is removed. If writing throws, that copy
    // stays in the work folder and goes away with it.
    const QString path = writePageImage(folder, pageNumber, jpeg);
    StorageFiles::removeQuietly(rendered);
    return path;
}

// The helper's private folder inside the application's temporary folder, removed with
// everything in it however the call ends.
class WorkFolder
{
public:
    WorkFolder()
    {
        QTemporaryDir folder(QDir(AppTempDir::path()).filePath(QStringLiteral("pdf_render_XXXXXX")));
        if (!folder.isValid()) {
            throw FileSystemException(QStringLiteral("cannot create the rendering folder"), AppTempDir::path());
        }
        // QTemporaryDir only picks the unique name and creates the folder here. Its own removal is
        // switched off because the local object ends with this constructor, while the folder must
        // last until ~WorkFolder.
        folder.setAutoRemove(false);
        path_ = folder.path();
    }
    // A copy would hold the same path, and the first one destroyed would delete the folder under
    // the other.
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;
    ~WorkFolder() { StorageFiles::removeQuietly(path_); }

    const QString &path() const { return path_; }

private:
    QString path_;
};

// The helper stopped answering (a bound hit, killed, dead): not the file's own fault as far as
// is known.
PdfReaderException noAnswer(const QString &pdfPath)
{
    return PdfReaderException(QStringLiteral("O renderizador não respondeu: ") + pdfPath);
}

// Waits for the helper's answer to opening: the page count, or the failure as the caller sees it.
QCoro::Task<int> openedPageCount(PdfRendererProcess &helper, std::chrono::milliseconds bound, QString pdfPath)
{
    const std::optional<QByteArray> line = co_await helper.nextLine(bound);
    if (line && line->startsWith("failed open ")) {
        // The code follows the 12 characters of "failed open ", and is the numeric value of a
        // QPdfDocument::Error.
        const auto error = QPdfDocument::Error(line->mid(12).toInt());
        throw PdfReaderService::openFailure(error, pdfPath);
    }
    // Stays false when the line is missing, starts differently or carries no number, so one test
    // below covers all three. "pages 12" gives 12 and "pages 0" is accepted as an empty document,
    // while "pages x" counts as no answer.
    bool isNumber = false;
    const int pages = line && line->startsWith("pages ") ? line->mid(6).toInt(&isNumber) : 0;
    if (!isNumber || pages < 0) {
        throw noAnswer(pdfPath);
    }
    co_return pages;
}

} // namespace

// The helpers of the calls still running, for cancel().
struct PdfReaderService::Runs
{
    // QPointer turns null when its helper is destroyed, so an entry never dangles.
    QList<QPointer<PdfRendererProcess>> helpers;
};

namespace {

// Keeps a helper listed for cancel() while its call runs.
class Registration
{
public:
    // Keeps a reference to the list and a plain pointer to the helper, so both must outlive this
    // object; the callers ensure it by declaring the registration last.
    Registration(QList<QPointer<PdfRendererProcess>> &helpers, PdfRendererProcess *helper)
        : helpers_(helpers)
        , helper_(helper)
    {
        helpers_.append(helper);
    }
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;
    ~Registration() { helpers_.removeAll(helper_); }

private:
    QList<QPointer<PdfRendererProcess>> &helpers_;
    PdfRendererProcess *helper_;
};

std::unique_ptr<PdfRendererProcess> startHelper(const PdfReaderService::Bounds &bounds, const QStringList &arguments)
{
    auto helper = std::make_unique<PdfRendererProcess>(bounds.addressSpaceBytes);
    if (!helper->start(arguments)) {
        throw PdfReaderException(QStringLiteral("Renderizador de PDF não encontrado: ")
                                 + PdfRendererProcess::helperPath());
    }
    return helper;
}

} // namespace

PdfReaderService::PdfReaderService()
    : PdfReaderService(Bounds())
{ }

PdfReaderService::PdfReaderService(Bounds bounds)
    : bounds_(bounds)
    , runs_(std::make_shared<Runs>())
{ }

PdfUnreadableException PdfReaderService::openFailure(QPdfDocument::Error error, const QString &pdfPath)
{
    using Reason = PdfUnreadableException::Reason;
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        return PdfUnreadableException(Reason::missing, pdfPath);
    case QPdfDocument::Error::IncorrectPassword:
        return PdfUnreadableException(Reason::passwordProtected, pdfPath);
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return PdfUnreadableException(Reason::passwordProtected, pdfPath, QStringLiteral("proteção não suportada"));
    // Every other error counts as damage, with its number kept in the detail text.
    default:
        return PdfUnreadableException(Reason::damaged, pdfPath,
                                      QStringLiteral("erro de abertura ") + QString::number(int(error)));
    }
}

void PdfReaderService::cancel()
{
    // Walks a copy, so a call that ends during the loop and takes itself off the list cannot
    // disturb the iteration.
    const QList<QPointer<PdfRendererProcess>> running = runs_->helpers;
    for (const QPointer<PdfRendererProcess> &helper : running) {
        if (helper) {
            helper->kill();
        }
    }
}

QCoro::Task<QStringList> PdfReaderService::extractPageImages(QString pdfPath, bool skipFirst,
                                                             std::optional<QString> outputDir, Progress progress) const
{
    // The members are copied before the first co_await, since the reader may be gone when the
    // coroutine resumes. Nothing after this point may touch the object itself.
    const Bounds bounds = bounds_;
    const std::shared_ptr<Runs> runs = runs_;
    // Locals are destroyed in reverse order: the registration leaves the list first, then the
    // helper goes, and only then is its work folder deleted. Keep this order of declarations.
    const WorkFolder work;
    const int first = skipFirst ? 2 : 1;
    const std::unique_ptr<PdfRendererProcess> helper =
        startHelper(bounds, {QStringLiteral("render"), pdfPath, work.path(), QString::number(first)});
    const Registration registration(runs->helpers, helper.get());
    // Outside the try block because no page file exists yet; an open failure only has to unwind
    // the locals.
    const int pages = co_await openedPageCount(*helper, bounds.open, pdfPath);

    QStringList written;
    std::exception_ptr failure;
    try {
        auto makeFolder = [outputDir] { return outputFolder(outputDir); };
        const QString folder = co_await runInBackground(std::move(makeFolder));
        // With 5 pages and the first skipped, first is 2 and total is 4. An empty PDF would give
        // -1 with the first skipped, hence the lower limit of 0.
        const int total = std::max(0, pages - first + 1);
        if (progress)
            progress(0, total);
        for (int number = first; number <= pages; ++number) {
            // The bound starts afresh for each page, so a long PDF is not limited as a whole.
            // Lines must arrive in page order: any number other than the expected one ends the
            // call as no answer.
            const std::optional<QByteArray> line = co_await helper->nextLine(bounds.page);
            if (line && *line == "failed page " + QByteArray::number(number)) {
                throw PdfUnreadableException(PdfUnreadableException::Reason::damaged, pdfPath,
                                             QStringLiteral("página ") + QString::number(number)
                                                 + QStringLiteral(" não renderizada"));
            }
            if (!line || *line != "page " + QByteArray::number(number)) {
                throw noAnswer(pdfPath);
            }
            const QString rendered = work.path() + QLatin1Char('/') + QString::number(number) + QStringLiteral(".jpg");
            // Captures by value, because the task runs on another thread.
            auto take = [folder, number, rendered] { return takePageImage(folder, number, rendered); };
            // A path is listed only once its file is complete, so the list holds exactly what a
            // failure has to delete.
            written.append(co_await runInBackground(std::move(take)));
            if (progress)
                progress(int(written.size()), total);
        }
    } catch (...) {
        // Exceptions from the progress callback land here too, and get the same cleanup.
        failure = std::current_exception();
    }
    if (failure) {
        // Stops the helper from working on the remaining pages, whose images nobody will collect.
        helper->kill();
        for (const QString &path : std::as_const(written)) {
            StorageFiles::removeQuietly(path);
        }
        std::rethrow_exception(failure);
    }
    co_return written;
}

QCoro::Task<int> PdfReaderService::contentPageCount(QString pdfPath, bool skipFirst) const
{
    const Bounds bounds = bounds_;
    const std::shared_ptr<Runs> runs = runs_;
    const std::unique_ptr<PdfRendererProcess> helper = startHelper(bounds, {QStringLiteral("count"), pdfPath});
    const Registration registration(runs->helpers, helper.get());
    const int pages = co_await openedPageCount(*helper, bounds.open, pdfPath);
    // An empty PDF with the first page skipped gives -1, raised to 0.
    co_return std::max(0, skipFirst ? pages - 1 : pages);
}

QCoro::Task<QString> PdfReaderService::pageText(QString pdfPath, int pageNumber) const
{
    const Bounds bounds = bounds_;
    const std::shared_ptr<Runs> runs = runs_;
    const std::unique_ptr<PdfRendererProcess> helper =
        startHelper(bounds, {QStringLiteral("text"), pdfPath, QString::number(std::max(1, pageNumber))});
    const Registration registration(runs->helpers, helper.get());
    // The count is not needed, but its line comes before the text and has to be read first; this
    // is also where an open failure is thrown.
    co_await openedPageCount(*helper, bounds.open, pdfPath);
    const std::optional<QByteArray> line = co_await helper->nextLine(bounds.page);
    if (!line || !line->startsWith("text ")) {
        throw noAnswer(pdfPath);
    }
    // Base64 keeps line breaks in the page text from splitting the answer: "text T2k=" decodes to
    // "Oi", and nothing after the prefix gives an empty string.
    co_return QString::fromUtf8(QByteArray::fromBase64(line->mid(5)));
}

} // namespace paginor

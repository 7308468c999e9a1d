#pragma once

#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/pdf_repository.h"
#include "domain/repositories/storage_repository.h"
#include "domain/repositories/text_recognition_exception.h"
#include "domain/repositories/text_recognition_repository.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace paginor::test {

// The documents store of a test: every call goes to a real store, recorded by name; the
// n-th call of a chosen name fails (before touching the disk), and a hook runs before each
// call so a test can change the folder at a chosen moment.
class FaultyStorage : public StorageRepository
{
public:
    explicit FaultyStorage(StorageRepository &real)
        : real_(real)
    { }

    struct Fault
    {
        QString call;
        int occurrence = 1; // 1: the first call of that name
        int osErrorCode = EIO;
    };

    QStringList calls;
    std::optional<Fault> fault;
    std::function<void(const QString &call, const QString &path)> beforeCall;

    int count(const QString &call) const { return int(calls.count(call)); }

    QCoro::Task<QString> getDocumentsPath() override { return real_.getDocumentsPath(); }
    QCoro::Task<QList<PdfFileInfo>> getRecentFiles(int count) override { return real_.getRecentFiles(count); }
    QCoro::Task<QStringList> getLocalities() override { return real_.getLocalities(); }
    QCoro::Task<QStringList> getDepartments(QString locality) override { return real_.getDepartments(locality); }
    QCoro::Task<QList<int>> getYears(QString department, std::optional<QString> locality) override
    {
        return real_.getYears(department, locality);
    }
    QCoro::Task<QStringList> getMonths(int year, std::optional<QString> department,
                                       std::optional<QString> locality) override
    {
        return real_.getMonths(year, department, locality);
    }
    QCoro::Task<QList<PdfFileInfo>> getFiles(QString department, int year, QString month,
                                             std::optional<QString> locality) override
    {
        return real_.getFiles(department, year, month, locality);
    }
    QCoro::Task<QList<PdfFileInfo>> listFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                                    std::optional<QString> month, std::optional<int> year) override
    {
        return real_.listFolderFiles(department, locality, month, year);
    }
    QCoro::Task<QSet<QString>> listFileNames(QString relativeFolder) override
    {
        return real_.listFileNames(relativeFolder);
    }
    QCoro::Task<qint64> getDocumentsSize() override { return real_.getDocumentsSize(); }
    QCoro::Task<qint64> getCacheSize() override { return real_.getCacheSize(); }
    QCoro::Task<qint64> clearTempCache() override { return real_.clearTempCache(); }

    QCoro::Task<FilingFolder> filingFolder(QString relativeFolder) override
    {
        enter(QStringLiteral("filingFolder"), relativeFolder);
        co_return co_await real_.filingFolder(relativeFolder);
    }
    QCoro::Task<QString> savePdf(FilingFolder folder, QString fileName, QByteArray bytes) override
    {
        enter(QStringLiteral("savePdf"), folder.relative + QLatin1Char('/') + fileName);
        co_return co_await real_.savePdf(folder, fileName, bytes);
    }
    QCoro::Task<void> savePdfMetadata(FilingFolder folder, QString pdfPath, OrderedJson metadata) override
    {
        enter(QStringLiteral("savePdfMetadata"), pdfPath);
        co_await real_.savePdfMetadata(folder, pdfPath, metadata);
    }
    QCoro::Task<std::optional<QJsonObject>> loadPdfMetadata(QString pdfPath) override
    {
        enter(QStringLiteral("loadPdfMetadata"), pdfPath);
        co_return co_await real_.loadPdfMetadata(pdfPath);
    }
    // A failure of the set commit itself is one that has undone the set: its temporaries go.
    // A path in `undeletable` is left behind as a deletion that failed.
    QCoro::Task<QList<PdfLeftBehind>> commitPdfSet(QString documents, QList<PdfSetPart> parts, QStringList deletions,
                                                   PdfSetDraft draft) override
    {
        drafts.append(draft);
        for (const PdfSetPart &part : parts)
            commitModes.append(part.mode);
        std::exception_ptr failure;
        try {
            enter(QStringLiteral("commitPdfSet"), parts.isEmpty() ? QString() : parts.first().finalPath);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            for (const PdfSetPart &part : parts) {
                try {
                    co_await real_.deleteFile(part.temporaryPath);
                } catch (...) { }
            }
            std::rethrow_exception(failure);
        }
        QList<PdfLeftBehind> leftBehind;
        QStringList kept;
        for (const QString &path : deletions) {
            if (undeletable.contains(path))
                leftBehind.append({path, QStringLiteral("injected failure")});
            else
                kept.append(path);
        }
        leftBehind += co_await real_.commitPdfSet(documents, parts, kept, draft);
        co_return leftBehind;
    }
    QCoro::Task<bool> fileExists(FilingFolder folder, QString fileName) override
    {
        enter(QStringLiteral("fileExists"), folder.relative + QLatin1Char('/') + fileName);
        co_return co_await real_.fileExists(folder, fileName);
    }
    QCoro::Task<void> deleteFile(QString path) override
    {
        enter(QStringLiteral("deleteFile"), path);
        co_await real_.deleteFile(path);
    }
    QCoro::Task<int> deleteFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                       std::optional<QString> month, std::optional<int> year) override
    {
        return real_.deleteFolderFiles(department, locality, month, year);
    }
    QCoro::Task<void> clearAllFiles() override { return real_.clearAllFiles(); }
    QCoro::Task<int> clearStaleTempFiles() override { return real_.clearStaleTempFiles(); }
    QCoro::Task<QStringList> savePiedadeFiles(QString relativeFolder, QList<PiedadeFileOutput> outputs,
                                              std::function<bool()> isCurrent) override
    {
        return real_.savePiedadeFiles(relativeFolder, outputs, isCurrent);
    }

    QList<PdfCommitMode> commitModes;
    QList<PdfSetDraft> drafts; // of each set commit
    QSet<QString> undeletable;

private:
    void enter(const QString &call, const QString &path)
    {
        calls.append(call);
        if (beforeCall)
            beforeCall(call, path);
        if (fault && fault->call == call && count(call) == fault->occurrence)
            throw FileSystemException(QStringLiteral("injected failure"), path, fault->osErrorCode);
    }

    StorageRepository &real_;
};

// A recogniser that answers one line naming the page's bytes, counts its calls, and fails
// for chosen bytes with a chosen code.
class CountingRecognizer : public TextRecognitionRepository
{
public:
    bool available = true;
    int calls = 0;
    QHash<QByteArray, QString> failures; // image bytes -> failure code
    QHash<QByteArray, QString> texts; // image bytes -> recognised text

    bool isAvailable() const override { return available; }
    QCoro::Task<OcrPage> recognize(QByteArray imageBytes) override
    {
        ++calls;
        if (const auto code = failures.constFind(imageBytes); code != failures.cend())
            throw TextRecognitionException(*code);
        const QString text = texts.value(imageBytes, QStringLiteral("texto"));
        co_return OcrPage({OcrLine{text, OcrLine::Box{0.1, 0.1, 0.9, 0.15}, 0.9}});
    }
};

// A PDF writer that makes the parts a test asks for, each a real PDF of its pages from the
// real writer (without text layers), and records the text layers it was given. Without a
// chosen split it hands the call to the real writer.
class PartsWriter : public PdfRepository
{
public:
    explicit PartsWriter(PdfRepository &real)
        : real_(real)
    { }

    QList<int> split; // pages in each part; empty: the real writer decides
    bool fakeBytes = false; // parts are short stand-in bytes instead of real PDFs
    bool fails = false; // the split write throws
    std::optional<PdfGenerationResult> answer; // given in place of any parts
    std::optional<std::optional<TextLayers>> lastTextLayers;

    QCoro::Task<QByteArray> generatePdf(DocumentFormData formData, bool showCover, QList<DocumentPage> pages) override
    {
        return real_.generatePdf(formData, showCover, pages);
    }
    QCoro::Task<PdfGenerationResult> generatePdfWithSplit(DocumentFormData formData, bool showCover,
                                                          QList<DocumentPage> pages,
                                                          std::optional<TextLayers> textLayers) override
    {
        lastTextLayers = textLayers;
        if (fails)
            throw std::runtime_error("injected writer failure");
        if (answer)
            co_return *answer;
        if (split.isEmpty() && !fakeBytes)
            co_return co_await real_.generatePdfWithSplit(formData, showCover, pages, textLayers);
        const QList<int> counts = split.isEmpty() ? QList<int>{int(pages.size())} : split;
        PdfGenerationResult result;
        qsizetype next = 0;
        for (const int count : counts) {
            const QList<DocumentPage> part = pages.mid(next, count);
            next += count;
            if (fakeBytes) {
                result.parts.append(QByteArray("%PDF part ") + QByteArray::number(result.parts.size() + 1));
            } else {
                const QByteArray bytes = co_await real_.generatePdf(formData, showCover, part);
                result.parts.append(bytes);
            }
            result.pageCounts.append(count);
        }
        co_return result;
    }
    qint64 estimateTotalSize(const QList<DocumentPage> &pages,
                             const std::optional<TextLayers> &textLayers) const override
    {
        return real_.estimateTotalSize(pages, textLayers);
    }
    int estimatePartsCount(const QList<DocumentPage> &pages) const override { return real_.estimatePartsCount(pages); }

private:
    PdfRepository &real_;
};

} // namespace paginor::test

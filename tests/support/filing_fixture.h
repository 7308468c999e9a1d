/*
 * Gives filing tests a ready form, pages, small file helpers and a fixture that sets a filing
 * service on test doubles. SetUp starts recording console messages and calls reset, which drops
 * the derived test's objects, makes a new home folder, preferences, store and writer, and then
 * hands over to build. makeFiling gives the service the faulty store that wraps the real one. The
 * path helpers say where a document of the default form is expected.
 */
#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/documents_root_locator.h"
#include "infrastructure/services/storage/storage_service.h"
#include "platform/apple/backup_exclusion_service.h"
#include "support/console_capture.h"
#include "support/fake_settings_store.h"
#include "support/filing_fakes.h"
#include "support/pdf_tools.h"
#include "support/sandbox_locator.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace paginor::test {

// The defaults match the fixed path in FilingTest::folder(): Tesouraria, year 2024 and month 3
// give TESOURARIA/2024/MARCO. A form with another department or date needs a path of its own.
inline DocumentFormData form(QString department = QStringLiteral("Tesouraria"),
                             LocationType location = LocationType::casaDeOracao)
{
    DocumentFormData::Fields fields;
    fields.houseNumber = QStringLiteral("22-0001");
    fields.department = std::move(department);
    fields.customFileName = QStringLiteral("Balancete");
    fields.month = 3;
    fields.year = 2024;
    fields.locationType = location;
    return DocumentFormData(fields);
}

// Without an imagePath the path is made from the id, so p0 gives /nonexistent/p0.jpg, and a page
// without bytes has no picture on disk either.
inline DocumentPage page(const QString &id, std::optional<QByteArray> bytes, int quality = 90,
                         const QString &imagePath = QString())
{
    DocumentPageOptions options;
    options.imageBytes = std::move(bytes);
    options.compressionQuality = quality;
    return DocumentPage(id,
                        imagePath.isEmpty() ? QStringLiteral("/nonexistent/") + id + QStringLiteral(".jpg") : imagePath,
                        60, 80, PageSource::gallery, 0, 0, options);
}

// Pages with distinct pictures, so the recogniser can tell them apart.
inline QList<DocumentPage> pages(int count)
{
    QList<DocumentPage> result;
    for (int i = 0; i < count; ++i)
        result.append(page(QStringLiteral("p%1").arg(i), makeJpeg(40 + i, 60)));
    return result;
}

inline void put(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker keeps a file that cannot be opened apart from an empty one when a test compares
// contents.
inline QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Cutting four characters drops ".pdf", so a.pdf leads to a.meta.json. A missing side file gives
// an empty object, because the marker from contentOf is not JSON.
inline QJsonObject sideFileOf(const QString &pdfPath)
{
    const QString side = pdfPath.chopped(4) + QStringLiteral(".meta.json");
    return QJsonDocument::fromJson(contentOf(side)).object();
}

// A home folder with a real documents store behind a faulty one, a PDF writer that splits as
// a test asks, settings in memory and a counting recogniser, for filing documents of the
// form `form()`. A test makes what it files through over these in `build`, and drops it in
// `release` before they go.
class FilingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        consoleLines().clear();
        // Installed before reset so that messages sent while the objects are built are recorded
        // too; TearDown puts the former handler back.
        previousHandler_ = qInstallMessageHandler(recordConsole);
        reset();
    }

    void TearDown() override { qInstallMessageHandler(previousHandler_); }

    // A fresh home folder, store, writer, settings and recogniser.
    void reset()
    {
        // Objects built over the old store, settings and writer must go before these are replaced
        // below. SetUp gets here before any build, so release has to cope with having nothing to
        // drop.
        release();
        settings_ = std::make_unique<FakeSettingsStore>();
        recognizer_ = CountingRecognizer();
        home_ = std::make_unique<QTemporaryDir>(sandboxRoot() + QStringLiteral("/home-XXXXXX"));
        ASSERT_TRUE(home_->isValid());
        preferences_ = std::make_unique<PreferencesService>(home_->path() + QStringLiteral("/settings.ini"));
        documentsLookups_ = 0;
        DocumentsRootLocator locator = test::countingLocator(home_->path(), documentsLookups_);
        storage_ = std::make_unique<StorageService>(*preferences_, backup_, std::move(locator));
        faulty_ = std::make_unique<FaultyStorage>(*storage_);
        writer_ = std::make_unique<PartsWriter>(pdfService());
        build();
    }

    virtual void build() = 0;
    virtual void release() = 0;

    std::unique_ptr<DocumentFilingService> makeFiling()
    {
        return std::make_unique<DocumentFilingService>(*faulty_, *settings_, *writer_, recognizer_);
    }

    // The writer loads its fonts and logos once for every test.
    static PdfService &pdfService()
    {
        static PdfService service;
        return service;
    }

    QString folder() const { return home_->path() + QStringLiteral("/Paginor/TESOURARIA/2024/MARCO"); }
    QString fileName() const { return form().fileName(); }
    QString base() const { return fileName().chopped(4); }
    QString numbered(int k) const { return base() + QStringLiteral(" (%1).pdf").arg(k); }
    QString pathOf(const QString &name) const { return folder() + QLatin1Char('/') + name; }
    QStringList names() const
    {
        // Hidden files are listed too, so a leftover whose name starts with a dot shows up. A
        // folder that does not exist gives an empty list.
        QStringList entries = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        entries.sort();
        return entries;
    }
    // A filed PDF with its side file.
    void file(const QString &name, const QByteArray &bytes = "filed before")
    {
        put(pathOf(name), bytes);
        put(pathOf(name).chopped(4) + QStringLiteral(".meta.json"), R"({"v":3,"part":1})");
    }

    // Members are destroyed in reverse order: the faulty store goes before the store it wraps,
    // that store before its preferences, and the home folder last. Keep the declarations in this
    // order.
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<PreferencesService> preferences_;
    BackupExclusionService backup_{false};
    std::unique_ptr<StorageService> storage_;
    std::unique_ptr<FaultyStorage> faulty_;
    std::unique_ptr<PartsWriter> writer_;
    std::unique_ptr<FakeSettingsStore> settings_;
    CountingRecognizer recognizer_;
    // Resolutions of the documents folder by the store.
    int documentsLookups_ = 0;
    QtMessageHandler previousHandler_ = nullptr;
};

} // namespace paginor::test

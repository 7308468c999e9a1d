#include "paginor_app.h"

#include "core/utils/byte_size.h"
#include "domain/services/compression_strategy_service.h"
#include "infrastructure/services/capture/capture_source_cleaner.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/image/image_pipeline_service.h"
#include "infrastructure/services/platform_capabilities_factory.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "infrastructure/services/storage/storage_service.h"
#include "presentation/pages/settings/settings_page_controller.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/pdf_generation_provider.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/recording_dialog_presenter.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

// The settings screen over the run's real services, as the root wires them.

namespace paginor {
namespace {

using test::runTask;

// The future is already finished, so awaiting it needs no turn of the event loop.
QFuture<QString> fixedVersion()
{
    return QtFuture::makeReadyFuture(QStringLiteral("1.0.0 (1)"));
}

// Over the run's real stores: the cache clean-up reaches the temporary and cache folders
// only, so the stored draft and its page images survive it.
TEST(SettingsClearCache, GreenMessageNewSizesAndTheDraftStillRestores)
{
    PaginorApp root(PlatformCapabilitiesFactory::current());
    const QString source = QDir::homePath() + QStringLiteral("/page.jpg");
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(source, "JPEG"));

    DocumentProvider &session = *root.documentProvider();
    DocumentFormData::Fields fields;
    fields.department = QStringLiteral("Tesouraria");
    fields.month = 3;
    fields.year = 2026;
    session.setFormData(DocumentFormData(fields));
    ASSERT_EQ(runTask(session.addPages({source}, PageSource::gallery)).size(), 1);
    // Runs the event loop for up to 10 seconds until the page work ends, so that the flush below
    // stores a session at rest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.isProcessing(); }, 10000));
    ASSERT_TRUE(runTask(session.flushDraft()));

    // Something to clear in each cache folder.
    const QString cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cacheFolder);
    for (const QString &path :
         {AppTempDir::path() + QStringLiteral("/left.bin"), cacheFolder + QStringLiteral("/c.bin")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
    }

    test::FakeNavigator navigator;
    test::RecordingDialogPresenter dialogs;
    TransientMessageQueue messages;
    SettingsPageController controller;
    controller.setServices({
        .settings = root.appProvider(),
        .storage = &root.storage(),
        .navigator = &navigator,
        .dialogs = &dialogs,
        .messages = &messages,
        .version = fixedVersion,
    });
    // The controller must measure first: the size, the button text and the permission to clear
    // checked below all follow from this load.
    runTask(controller.loadSizes());
    // The two planted files of 3000 bytes make 6000. This is a lower bound because the folders may
    // hold other files as well.
    ASSERT_GE(controller.cacheSize(), 6000);
    EXPECT_TRUE(controller.canClearCache());
    // The expected text is built from the measured size, as the exact total is not fixed by the
    // test.
    EXPECT_EQ(controller.clearCacheText(), QStringLiteral("Liberar ") + formatByteSize(controller.cacheSize()));

    runTask(controller.clearCacheTask());
    // Stops the test here if no message was shown, since the text and tone checks below read the
    // current one.
    ASSERT_TRUE(messages.hasCurrent());
    EXPECT_TRUE(messages.currentText().startsWith(QStringLiteral("Cache limpo: ")));
    EXPECT_TRUE(messages.currentText().endsWith(QStringLiteral(" liberados")));
    EXPECT_EQ(messages.currentTone(), MessageTone::Success);
    EXPECT_FALSE(QFile::exists(cacheFolder + QStringLiteral("/c.bin")));
    // The reloaded figures: the cache is empty now and cannot be cleared again.
    EXPECT_EQ(controller.cacheSize(), 0);
    EXPECT_EQ(controller.clearCacheText(), "Cache vazio");
    EXPECT_FALSE(controller.canClearCache());

    // Uses the same draft session as the first provider but has its own page list, so a page found
    // here has come from the stored draft and not from pages still in memory.
    DocumentProvider restored(root.imagePipeline(), *root.pdfGenerationProvider(),
                              FiledPdfReader(root.storage(), root.storage()), root.compression(), root.draftSession(),
                              root.preferences(), CaptureSourceCleaner::none());
    ASSERT_TRUE(runTask(restored.restoreDraft()));
    // Must hold before pages()[0] is read below.
    ASSERT_EQ(restored.pageCount(), 1);
    EXPECT_TRUE(QFile::exists(restored.pages()[0].imagePath()));
    // Both providers are disposed while root, whose services they use, is still alive.
    restored.dispose();
    session.dispose();
}

} // namespace
} // namespace paginor

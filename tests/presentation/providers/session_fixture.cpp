/*
 * Builds and takes down the document session that the provider tests share. Preferences, storage
 * and drafts are real but live in a temporary folder, while the image pipeline is a fake whose
 * renders can be held back. The objects are made in the order of their references: preferences,
 * storage, generator, drafts, session. The destructor lets pending work finish before they go, and
 * the helpers run tasks on the event loop and read back what the session holds.
 */
#include "presentation/providers/session_fixture.h"

#include "domain/repositories/file_system_exception.h"
#include "support/sandbox_locator.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <cerrno>

namespace paginor {

// The history step comes before setPages(), while the session still holds the page. Removing the
// last page clears the history instead of adding to it. `index` must be a valid position.
void DocumentProviderTestAccess::removePage(DocumentProvider &session, int index)
{
    QList<DocumentPage> pages = session.pages_;
    pages.removeAt(index);
    if (pages.isEmpty())
        session.clearHistory();
    else
        session.recordHistory();
    session.setPages(std::move(pages));
    session.scheduleSave();
}

namespace test {

SessionTest::SessionTest()
{
    support_ = root_.path() + QStringLiteral("/support");
    const QString home = root_.path() + QStringLiteral("/home");
    QDir().mkpath(home);
    preferences_ = std::make_unique<PreferencesService>(root_.path() + QStringLiteral("/prefs.ini"));
    // A local copy lets the first lookup below work without reaching into the fixture.
    const QString support = support_;
    DocumentsRootLocator locator = test::linuxLocator(home, support);
    storage_ = std::make_unique<StorageService>(*preferences_, backup_, std::move(locator));
    generator_ = std::make_unique<PdfGenerationProvider>(
        std::make_unique<DocumentFilingService>(*storage_, *storage_, pdf_, recognizer_));
    filedStorage_ = storage_.get();
    // The draft service gets two lookups, one for the support folder and one for the documents
    // folder. The second doubles as a probe: it counts the call before it may throw, so saves that
    // fail on a full disk are counted too.
    drafts_ = std::make_unique<DraftSessionService>([support]() -> QCoro::Task<QString> { co_return support; },
                                                    [this, home]() -> QCoro::Task<QString> {
                                                        ++draftSaves_;
                                                        if (diskFull_)
                                                            throw FileSystemException(QStringLiteral("Sem espaço"),
                                                                                      home, ENOSPC);
                                                        co_return home + QStringLiteral("/Paginor");
                                                    });
    session_ = std::make_unique<DocumentProvider>(pipeline_, *generator_, filed(), compression_, *drafts_,
                                                  *preferences_, CaptureSourceCleaner::none());
}

SessionTest::~SessionTest()
{
    // Unfinished work must not outlive the session it refers to.
    pipeline_.releaseRenders();
    // The wait is limited to two seconds and its result ignored, so a stuck session cannot hang
    // the whole run.
    waitUntil([this] { return !session_->isProcessing(); }, 2000);
    // Draft writes still queued must end before the folder goes.
    diskFull_ = false;
    runTask(session_->flushDraft());
    session_->dispose();
    // An exception leaving a destructor would end the process, so a failure to read the summary is
    // dropped here.
    try {
        runTask(drafts_->summary());
    } catch (...) { }
}

void SessionTest::useGenerator(StorageRepository &storage, PdfRepository &pdf, TextRecognitionRepository &recognizer)
{
    auto generator = std::make_unique<PdfGenerationProvider>(
        std::make_unique<DocumentFilingService>(storage, *storage_, pdf, recognizer));
    // Set before the new session is made, because filed() reads this pointer. Set later, the
    // session would read filed PDFs through the previous store.
    filedStorage_ = &storage;
    auto session = std::make_unique<DocumentProvider>(pipeline_, *generator, filed(), compression_, *drafts_,
                                                      *preferences_, CaptureSourceCleaner::none());
    // The old session goes before the generator it holds.
    session_->dispose();
    session_ = std::move(session);
    generator_ = std::move(generator);
}

QList<int> SessionTest::addPages(int count, PageSource source)
{
    // Numbering goes on from the current page count: with three pages present, the next file is
    // p3.jpg. After a removal a number can therefore come up again.
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(QStringLiteral("p%1.jpg").arg(session_->pageCount() + i));
    return run(session_->addPages(paths, source));
}

QString SessionTest::order() const
{
    QString labels;
    // Only one character after the p is taken, so the labels are clear for p0 to p9; p10 would
    // read as 1.
    for (const DocumentPage &page : session_->pages())
        labels += pipeline_.sourceOf(page.imagePath()).mid(1, 1);
    return labels;
}

bool SessionTest::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // The condition is tested before the deadline, so one that already holds succeeds even with no
    // time left. Running out of time returns false and does not fail the test by itself.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

bool SessionTest::draftStored() const
{
    return QFile::exists(support_ + QStringLiteral("/drafts/current/session.json"));
}

QString SessionTest::originalsFolder() const
{
    return support_ + QStringLiteral("/drafts/current/originals");
}

DocumentFormData SessionTest::form(const QString &department, LocationType location) const
{
    // The month, year and custom name are fixed; only the department and location vary between
    // tests.
    DocumentFormData::Fields fields;
    fields.houseNumber = QStringLiteral("22-0001");
    fields.department = department;
    fields.customFileName = QStringLiteral("Balancete");
    fields.month = 3;
    fields.year = 2024;
    fields.locationType = location;
    return DocumentFormData(fields);
}

} // namespace test
} // namespace paginor

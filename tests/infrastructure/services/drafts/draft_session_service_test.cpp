/*
 * Runs the draft service on real folders in the test sandbox and checks both what it returns and
 * what it leaves on disk. A save writes session.json under drafts/current and puts page renderings
 * beside it, named by a key for each page. Load and summary read that record back, and one found
 * damaged has its whole folder moved to drafts/corrupted. Fixture helpers write originals and
 * records past the service, which lets tests build damaged, moved or leftover states. Calls return
 * tasks that test::runTask drives to their end, and one test holds several at once to check their
 * order.
 */
#include "infrastructure/services/drafts/draft_session_service.h"

#include "domain/repositories/file_system_exception.h"
#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace paginor {
namespace {

using test::runTask;

// Creates the parent folders and replaces earlier content; the file is closed on return, so the
// service sees all the bytes. The ASSERT leaves just this helper: a failed open marks the test as
// failed, but the caller carries on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or cannot be opened reads as empty, so callers compare with non-empty
// text or use exists() to tell the cases apart.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks at the path itself and does not follow a link, so a dangling link still counts as present.
// An error while looking counts as absent.
bool exists(const QString &path)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path.toStdString(), ignored));
}

// Hidden and system entries are listed too, so leftovers and broken links cannot go unnoticed.
// Sorting by name lets tests compare whole lists; a missing folder gives an empty one.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

// Pages differ in id, path, edits and bytes only; the rest is fixed so that tests can check it
// after a load. The creation time carries 250 ms, which shows whether milliseconds survive.
// Leaving the bytes out makes a page without cached renderings.
DocumentPage makePage(const QString &id, const QString &imagePath, const PageEdits &edits = PageEdits::defaults(),
                      std::optional<QByteArray> image = std::nullopt,
                      std::optional<QByteArray> thumbnail = std::nullopt)
{
    return DocumentPage(id, imagePath, 1200, 1700, PageSource::gallery, 1000, 900,
                        {.edits = edits,
                         .createdAt = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 1, 250)),
                         .imageBytes = std::move(image),
                         .thumbnailBytes = std::move(thumbnail)});
}

DocumentFormData treasuryForm()
{
    return DocumentFormData({.houseNumber = u"22-0001"_qs,
                             .department = u"Tesouraria"_qs,
                             .customFileName = u"Depósitos"_qs,
                             .month = 3,
                             .year = 2024});
}

// A service over a support folder and a documents folder inside the test's sandbox; both
// lookups read the fixture's fields at each call, so a test can move the folders.
class DraftStore : public testing::Test
{
protected:
    // Creates the two base folders but not "drafts", so the service or a helper has to create what
    // lies below.
    DraftStore()
        : root_(QDir(test::sandboxRoot()).filePath(u"draft-store"_qs))
        , support(root_ + u"/support"_qs)
        , documents(root_ + u"/home/Paginor"_qs)
    {
        QDir().mkpath(support);
        QDir().mkpath(documents);
    }

    // Clears the whole tree, so the next test, which uses the same root, starts without a draft.
    ~DraftStore() override { QDir(root_).removeRecursively(); }

    // Worked out from support at each call, so this and the paths built on it follow when a test
    // moves the support folder.
    QString draftDir() const { return support + u"/drafts/current"_qs; }
    QString asideDir() const { return support + u"/drafts/corrupted"_qs; }
    QString sessionFile() const { return draftDir() + u"/session.json"_qs; }
    QString renderedDir() const { return draftDir() + u"/rendered"_qs; }

    // Puts an image where a capture would, with no record naming it yet, and returns the absolute
    // path that makePage takes.
    QString original(const QString &name, const QByteArray &bytes = "jpeg")
    {
        const QString path = draftDir() + u"/originals/"_qs + name;
        writeAll(path, bytes);
        return path;
    }

    // Text that is not a JSON object gives an empty object here, not an error.
    QJsonObject storedRecord() const { return QJsonDocument::fromJson(readAll(sessionFile())).object(); }

    // Bypasses the service and overwrites the record. QJsonDocument writes the keys sorted, so
    // loading such a record also shows that reading does not depend on the order a save uses.
    void storeRecord(const QJsonObject &record) { writeAll(sessionFile(), QJsonDocument(record).toJson()); }

    // A valid record of one page whose image lies in "originals".
    QJsonObject validRecord()
    {
        // The content "captured" is what the set-aside test looks for after the folder has moved.
        original(u"a.jpg"_qs, "captured");
        QJsonObject page = makePage(u"p1"_qs, u"x"_qs).toDraftJson().toQJsonValue().toObject();
        // Replaces the dummy path given to makePage with the form a save writes, relative to the
        // draft folder.
        page[u"imagePath"_qs] = u"originals/a.jpg"_qs;
        return QJsonObject{{u"version"_qs, 1},
                           {u"updatedAt"_qs, u"2024-03-05T09:07:01.123"_qs},
                           {u"formData"_qs, QJsonValue::Null},
                           {u"editingPdfPaths"_qs, QJsonArray()},
                           {u"pages"_qs, QJsonArray{page}}};
    }

    DraftSession sessionOf(QList<DocumentPage> pages) { return DraftSession{.pages = std::move(pages)}; }

private:
    // Has to stay above support and documents: members are initialized in declaration order, and
    // both are built from this path.
    QString root_;

protected:
    QString support;
    QString documents;
    // Makes the documents lookup throw, which is how a test gets a save to fail without touching
    // the disk.
    bool documentsFails = false;
    int documentsCalls = 0;
    DraftSessionService service{// A copy: QCoro moves from a non-const lvalue handed to co_return.
                                [this]() -> QCoro::Task<QString> { co_return QString(support); },
                                [this]() -> QCoro::Task<QString> {
                                    ++documentsCalls;
                                    if (documentsFails) {
                                        throw FileSystemException(u"sem acesso"_qs, documents, EACCES);
                                    }
                                    co_return QString(documents);
                                }};
};

// Expected values are eight lower-case hex digits. The letter "ç" is two UTF-8 bytes, c3 a7, and
// both are mixed in; hashing its single UTF-16 unit e7 would give a different number.
TEST(DraftRenderKey, Fnv1a32OverUtf8Bytes)
{
    const std::pair<QString, QString> cases[] = {
        {u"abc"_qs, u"1a47e90b"_qs},
        {QString(), u"811c9dc5"_qs},
        {u"a"_qs, u"e40c292c"_qs},
        {u"ç"_qs, u"189ddf4f"_qs},
    };
    for (const auto &[text, hash] : cases) {
        EXPECT_EQ(DraftSessionService::fnv1a32(text), hash) << text.toStdString();
    }
}

// The key hashes the image's file name, the edits' JSON text and "2".
TEST(DraftRenderKey, FollowsFileNameAndEdits)
{
    const DocumentPage page = makePage(u"17_3"_qs, u"/a/originals/orig_1.jpg"_qs);
    // The key is the page id, an underscore and the hash, here "17_3" and "cf9e0cbf".
    EXPECT_EQ(DraftSessionService::renderKey(page), u"17_3_cf9e0cbf"_qs);

    // Another folder with the same file name keeps the key, so cached renderings stay usable after
    // the draft folder moves.
    const DocumentPage moved = page.copyWith({.imagePath = u"/elsewhere/orig_1.jpg"_qs});
    EXPECT_EQ(DraftSessionService::renderKey(moved), u"17_3_cf9e0cbf"_qs);

    // A changed filter changes the edits' JSON and with it the hash, while the id prefix stays.
    const DocumentPage filtered = page.copyWith({.edits = page.edits().copyWith({.filter = ImageFilter::enhance})});
    EXPECT_EQ(DraftSessionService::renderKey(filtered), u"17_3_af8cd97e"_qs);

    const DocumentPage renamed = page.copyWith({.imagePath = u"/a/originals/orig_2.jpg"_qs});
    EXPECT_NE(DraftSessionService::renderKey(renamed), DraftSessionService::renderKey(page));
}

TEST_F(DraftStore, SaveAndLoadRoundTrip)
{
    const QString first = original(u"a.jpg"_qs);
    const QString second = original(u"b.jpg"_qs);
    // One PDF lies under the documents folder and one does not: the record should hold the first
    // as a relative path and the second as an absolute one.
    const QString inside = documents + u"/TESOURARIA/2024/MARCO/f.pdf"_qs;
    const QString outside = support + u"/elsewhere.pdf"_qs;
    writeAll(inside, "%PDF");
    writeAll(outside, "%PDF");
    const PageEdits edits = PageEdits::defaults().copyWith({.quad = CropQuad::full(),
                                                            .cropMode = CropMode::custom,
                                                            .rotation = 90,
                                                            .filter = ImageFilter::grayscale,
                                                            .brightness = 12,
                                                            .quality = 70});
    DraftSession session{
        .pages = {makePage(u"p1"_qs, first, edits, QByteArray("IMG"), QByteArray("THUMB")), makePage(u"p2"_qs, second)},
        .formData = treasuryForm(),
        .editingPdfPaths = {inside, outside}};

    runTask(service.save(session));

    const QByteArray text = readAll(sessionFile());
    const QJsonObject record = QJsonDocument::fromJson(text).object();
    // Key order is checked on the raw text, because a parsed QJsonObject keeps its keys sorted and
    // would hide the order written.
    EXPECT_TRUE(text.startsWith(R"({"version":1,"updatedAt":")")) << text.constData();
    EXPECT_TRUE(text.indexOf(R"("formData":)") < text.indexOf(R"("editingPdfPaths":)"));
    EXPECT_TRUE(text.indexOf(R"("editingPdfPaths":)") < text.indexOf(R"("pages":)"));
    // Three digits of milliseconds and no time zone suffix.
    EXPECT_TRUE(QRegularExpression(u"^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}$"_qs)
                    .match(record[u"updatedAt"_qs].toString())
                    .hasMatch());
    EXPECT_EQ(record[u"editingPdfPaths"_qs].toArray(), (QJsonArray{u"TESOURARIA/2024/MARCO/f.pdf"_qs, outside}));
    EXPECT_EQ(record[u"pages"_qs][0][u"imagePath"_qs], u"originals/a.jpg"_qs);
    const QString key = DraftSessionService::renderKey(session.pages[0]);
    // Only the first page carries bytes, so the folder holds its image and its "_t" thumbnail and
    // nothing for the second page.
    EXPECT_EQ(entries(renderedDir()), (QStringList{key + u".jpg"_qs, key + u"_t.jpg"_qs}));

    const std::optional<DraftSession> loaded = runTask(service.load());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(service.lastLoadCorrupted());
    ASSERT_EQ(loaded->pages.size(), 2);
    const DocumentPage &restored = loaded->pages[0];
    EXPECT_EQ(restored.id(), u"p1"_qs);
    EXPECT_EQ(restored.imagePath(), first);
    EXPECT_EQ(restored.edits(), edits);
    EXPECT_EQ(restored.width(), 1200);
    EXPECT_EQ(restored.createdAt(), session.pages[0].createdAt());
    EXPECT_EQ(restored.currentSizeBytes(), 900);
    EXPECT_EQ(restored.imageBytes(), QByteArray("IMG"));
    EXPECT_EQ(restored.thumbnailBytes(), QByteArray("THUMB"));
    EXPECT_EQ(loaded->pages[1].imagePath(), second);
    // Bytes that were never saved come back as unset optionals, not as empty arrays.
    EXPECT_FALSE(loaded->pages[1].imageBytes());
    EXPECT_FALSE(loaded->pages[1].thumbnailBytes());
    ASSERT_TRUE(loaded->formData);
    EXPECT_EQ(loaded->formData->toJson().toJson(), treasuryForm().toJson().toJson());
    EXPECT_EQ(loaded->editingPdfPaths, (QStringList{inside, outside}));
}

// Cache files are written once per key; a changed edit gets a new key, and the files of the
// old one go after the record is replaced, as do leftovers and empty folders.
TEST_F(DraftStore, RenderedCacheFollowsTheKeys)
{
    const DocumentPage page =
        makePage(u"p1"_qs, original(u"a.jpg"_qs), PageEdits::defaults(), QByteArray("IMG"), QByteArray("THUMB"));
    runTask(service.save(sessionOf({page})));
    const QString key = DraftSessionService::renderKey(page);
    // Plants different content under the current key: if the next save wrote the file again, "IMG"
    // would be back.
    writeAll(renderedDir() + u"/"_qs + key + u".jpg"_qs, "kept as it was");
    writeAll(renderedDir() + u"/x.jpg.tmp"_qs, "leftover");
    // A folder with something in it survives the clean-up, while the empty one made next is
    // removed.
    writeAll(renderedDir() + u"/busy/file"_qs, "inside a folder");
    QDir().mkpath(renderedDir() + u"/empty"_qs);

    runTask(service.save(sessionOf({page})));
    EXPECT_EQ(readAll(renderedDir() + u"/"_qs + key + u".jpg"_qs), "kept as it was");
    EXPECT_EQ(entries(renderedDir()), (QStringList{u"busy"_qs, key + u".jpg"_qs, key + u"_t.jpg"_qs}));

    // The new filter gives a new key. The thumbnail is carried over from the old page, so both
    // files are written again under the new name and both old ones go.
    const DocumentPage filtered = page.copyWith(
        {.imageBytes = QByteArray("NEW"), .edits = page.edits().copyWith({.filter = ImageFilter::blackWhite})});
    runTask(service.save(sessionOf({filtered})));
    const QString newKey = DraftSessionService::renderKey(filtered);
    EXPECT_EQ(entries(renderedDir()), (QStringList{u"busy"_qs, newKey + u".jpg"_qs, newKey + u"_t.jpg"_qs}));
    EXPECT_EQ(readAll(renderedDir() + u"/"_qs + newKey + u".jpg"_qs), "NEW");
    EXPECT_FALSE(exists(sessionFile() + u".tmp"_qs));
}

TEST_F(DraftStore, SavingNoPagesRemovesTheDraftFolder)
{
    runTask(
        service.save(sessionOf({makePage(u"p1"_qs, original(u"a.jpg"_qs), PageEdits::defaults(), QByteArray("I"))})));
    ASSERT_TRUE(exists(sessionFile()));

    // An empty page list acts as a discard: the folder goes with its originals, and the load that
    // follows finds no draft, which does not count as corruption.
    runTask(service.save(sessionOf({})));
    EXPECT_FALSE(exists(draftDir()));
    EXPECT_FALSE(runTask(service.load()));
    EXPECT_FALSE(service.lastLoadCorrupted());
}

// A failed save reports the file error and leaves the previous record in force.
TEST_F(DraftStore, FailedSaveKeepsThePreviousRecord)
{
    const DocumentPage page = makePage(u"p1"_qs, original(u"a.jpg"_qs), PageEdits::defaults(), QByteArray("I"));
    runTask(service.save(sessionOf({page})));
    const QByteArray before = readAll(sessionFile());
    // A plain file now takes the place of the cache folder. The first page still has bytes to
    // store there, so the save has to stop before it replaces the record.
    QDir(renderedDir()).removeRecursively();
    writeAll(renderedDir(), "a file where the cache folder belongs");

    try {
        // The second page would change the record, so finding the old bytes unchanged proves that
        // nothing was written over it.
        runTask(service.save(sessionOf({page, makePage(u"p2"_qs, original(u"b.jpg"_qs))})));
        FAIL() << "the save should fail";
    } catch (const FileSystemException &error) {
        EXPECT_TRUE(error.osErrorCode().has_value());
    }
    EXPECT_EQ(readAll(sessionFile()), before);
}

// Operations run in call order, and one failure reaches only its own caller.
TEST_F(DraftStore, OperationsRunInOrderAndFailAlone)
{
    const DocumentPage page = makePage(u"p1"_qs, original(u"a.jpg"_qs));
    // QCoro tasks start when they are called, so four operations are under way before the first is
    // waited for. The summary must see the saved page, and the load must come after the discard.
    auto saved = service.save(sessionOf({page}));
    auto summary = service.summary();
    auto discarded = service.discard();
    auto afterDiscard = service.load();
    runTask(std::move(saved));
    EXPECT_EQ(runTask(std::move(summary)), DraftSummary{1});
    runTask(std::move(discarded));
    EXPECT_FALSE(runTask(std::move(afterDiscard)));

    documentsFails = true;
    // This save looks up the documents folder although it has no PDF paths, so the throwing lookup
    // reaches it. The summary after it still runs and finds nothing, since the draft was discarded
    // and this save left no record.
    auto failing = service.save(sessionOf({page}));
    auto next = service.summary();
    EXPECT_THROW(runTask(std::move(failing)), FileSystemException);
    EXPECT_FALSE(runTask(std::move(next)));
}

TEST_F(DraftStore, VersionIsNotRead)
{
    QJsonObject record = validRecord();
    // Neither an unknown version number nor six digits of fractional seconds, where a save writes
    // three, keeps the record from loading.
    record[u"version"_qs] = 7;
    record[u"updatedAt"_qs] = u"2024-03-05T09:07:01.123456"_qs;
    storeRecord(record);

    const auto loaded = runTask(service.load());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pages.size(), 1);
    EXPECT_FALSE(loaded->formData);
    EXPECT_EQ(runTask(service.summary()), DraftSummary{1});
}

// A damaged record is not restored; its folder, originals included, is set aside whole.
TEST_F(DraftStore, CorruptedRecordIsSetAsideWithItsOriginals)
{
    // Applies one change to a fresh valid record and returns its text. It also writes the original
    // image, since validRecord() does.
    const auto changed = [this](auto change) {
        QJsonObject record = validRecord();
        change(record);
        return QJsonDocument(record).toJson();
    };
    // JSON values are copies, so the page is taken out, changed, and put back in a new one-page
    // list.
    const auto pageChange = [&changed](const QString &key, const QJsonValue &value) {
        return changed([&](QJsonObject &record) {
            QJsonObject page = record[u"pages"_qs][0].toObject();
            page[key] = value;
            record[u"pages"_qs] = QJsonArray{page};
        });
    };
    // Seen from drafts/current, the escaping path climbs through originals, current and drafts and
    // ends at support/secret.jpg. The invalid byte is put in after serialization, because a
    // QString-based JSON value cannot carry it.
    const std::pair<const char *, QByteArray> cases[] = {
        {"garbage", "garbage"},
        {"no object", "[1, 2]"},
        {"no pages", changed([](QJsonObject &r) { r.remove(u"pages"_qs); })},
        {"pages not a list", changed([](QJsonObject &r) { r[u"pages"_qs] = u"x"_qs; })},
        {"page not an object", changed([](QJsonObject &r) { r[u"pages"_qs] = QJsonArray{3}; })},
        {"unknown source", pageChange(u"source"_qs, u"fax"_qs)},
        {"unparsable creation date", pageChange(u"createdAt"_qs, u"ontem"_qs)},
        {"path escaping the draft", pageChange(u"imagePath"_qs, u"originals/../../../secret.jpg"_qs)},
        {"path not a string", changed([](QJsonObject &r) { r[u"editingPdfPaths"_qs] = QJsonArray{4}; })},
        {"form not an object", changed([](QJsonObject &r) { r[u"formData"_qs] = 5; })},
        {"no updatedAt", changed([](QJsonObject &r) { r.remove(u"updatedAt"_qs); })},
        {"unparsable updatedAt", changed([](QJsonObject &r) { r[u"updatedAt"_qs] = u"março"_qs; })},
        {"a byte that is not UTF-8", changed([](QJsonObject &) {}).replace("originals/a.jpg", "originals/\xff.jpg")},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        // Called for its side effect: the previous pass moved the whole draft folder away, so the
        // original has to be written again.
        validRecord();
        writeAll(sessionFile(), text);
        // The file the escaping path leads to does exist, so that case is refused for where it
        // points and not because nothing is there.
        writeAll(support + u"/secret.jpg"_qs, "not the draft's");

        EXPECT_FALSE(runTask(service.load()));
        EXPECT_TRUE(service.lastLoadCorrupted());
        EXPECT_FALSE(exists(draftDir()));
        EXPECT_EQ(readAll(asideDir() + u"/originals/a.jpg"_qs), "captured");
        // The damaged text is kept byte for byte, and each pass replaces what the one before had
        // set aside.
        EXPECT_EQ(readAll(asideDir() + u"/session.json"_qs), text);
    }
}

TEST_F(DraftStore, CorruptedSummarySetsAsideAndReplacesTheEarlierOne)
{
    writeAll(sessionFile(), "first damage");
    original(u"old.jpg"_qs);
    EXPECT_FALSE(runTask(service.summary()));
    EXPECT_TRUE(service.lastLoadCorrupted());

    // Run for the new original a.jpg; the record itself is overwritten on the next line.
    storeRecord(validRecord());
    writeAll(sessionFile(), "second damage");
    EXPECT_FALSE(runTask(service.summary()));
    EXPECT_TRUE(service.lastLoadCorrupted());
    EXPECT_EQ(readAll(asideDir() + u"/session.json"_qs), "second damage");
    // The earlier set-aside folder is replaced as a whole, not merged, so its image is gone and
    // the newer one is there.
    EXPECT_FALSE(exists(asideDir() + u"/originals/old.jpg"_qs));
    EXPECT_TRUE(exists(asideDir() + u"/originals/a.jpg"_qs));

    // A later read that finds nothing clears the flag.
    EXPECT_FALSE(runTask(service.load()));
    EXPECT_FALSE(service.lastLoadCorrupted());
}

// A record that cannot be read is an error: reported, nothing moved, not "corrupted".
TEST_F(DraftStore, UnreadableRecordIsAnErrorNotACorruption)
{
    storeRecord(validRecord());
    QFile::remove(sessionFile());
    // With a folder in the record's place the path exists but cannot be read as a file. That gives
    // a read error without changing permissions, which would not stop a privileged user.
    QDir().mkpath(sessionFile());

    EXPECT_THROW(runTask(service.load()), FileSystemException);
    EXPECT_THROW(runTask(service.summary()), FileSystemException);
    EXPECT_FALSE(service.lastLoadCorrupted());
    EXPECT_TRUE(exists(draftDir() + u"/originals/a.jpg"_qs));
    EXPECT_FALSE(exists(asideDir()));
}

// Text beyond U+FFFF (emoji, mathematical letters) comes back unchanged.
TEST_F(DraftStore, TextAboveTheBasicPlaneRoundTrips)
{
    // The emoji and the mathematical letter each take two UTF-16 units and four UTF-8 bytes.
    const QString text = u"Olá 😀 𝐀"_qs;
    DocumentFormData form = DocumentFormData({.houseNumber = u"22-0001"_qs,
                                              .department = u"Tesouraria"_qs,
                                              .customFileName = text,
                                              .month = 3,
                                              .year = 2024});
    runTask(service.save(DraftSession{.pages = {makePage(u"p1"_qs, original(u"a.jpg"_qs))}, .formData = form}));

    EXPECT_TRUE(readAll(sessionFile()).contains(text.toUtf8()));
    const auto loaded = runTask(service.load());
    ASSERT_TRUE(loaded && loaded->formData);
    EXPECT_EQ(loaded->formData->customFileName(), text);
}

// Relative paths follow the draft folder; absolute ones from another machine are found again
// after the marker, but never outside the folder they are re-rooted into.
TEST_F(DraftStore, PathsAreReRootedAfterTheFoldersMove)
{
    const DocumentPage page = makePage(u"p1"_qs, original(u"a.jpg"_qs), PageEdits::defaults(), QByteArray("I"));
    writeAll(documents + u"/DEPT/2024/MARCO/f.pdf"_qs, "%PDF");
    runTask(service.save(DraftSession{.pages = {page}, .editingPdfPaths = {documents + u"/DEPT/2024/MARCO/f.pdf"_qs}}));

    const QString newSupport = support + u"-moved"_qs;
    const QString newDocuments = documents + u"-moved/Paginor"_qs;
    ASSERT_TRUE(QDir().rename(support, newSupport));
    // The documents folder becomes "Paginor-moved/Paginor", and a rename needs the new parent to
    // exist. Keeping the last name "Paginor" keeps the marker that foreign PDF paths are matched
    // by.
    QDir().mkpath(QFileInfo(newDocuments).path());
    ASSERT_TRUE(QDir().rename(documents, newDocuments));
    // The lookups read these fields at their next call, so the same service goes on with the moved
    // folders.
    support = newSupport;
    documents = newDocuments;
    original(u"b.jpg"_qs);
    writeAll(support + u"/secret.jpg"_qs, "outside the draft");

    QJsonObject record = storedRecord();
    QJsonArray pages = record[u"pages"_qs].toArray();
    // Copies the saved page and changes just its image path, so the added pages are valid in other
    // respects.
    const auto pageAt = [&pages](const QString &imagePath) {
        QJsonObject json = pages[0].toObject();
        json[u"imagePath"_qs] = imagePath;
        return json;
    };
    // What follows "drafts/current/" is tried in the present draft folder. b.jpg exists there and
    // is re-rooted; gone.jpg does not, so its path stays as stored. "../../secret.jpg" would reach
    // an existing file outside the draft, so it stays as stored too.
    pages.append(pageAt(u"/Users/a/Library/drafts/current/originals/b.jpg"_qs));
    pages.append(pageAt(u"/Users/a/Library/drafts/current/originals/gone.jpg"_qs));
    pages.append(pageAt(u"/Users/a/Library/drafts/current/../../secret.jpg"_qs));
    record[u"pages"_qs] = pages;
    // The stored relative path and the foreign absolute one lead to the same file, so it appears
    // twice in the result; duplicates are not merged. The missing PDF keeps its foreign path.
    record[u"editingPdfPaths"_qs] =
        QJsonArray{record[u"editingPdfPaths"_qs][0], u"/Users/a/Paginor/DEPT/2024/MARCO/f.pdf"_qs,
                   u"/Users/a/Paginor/DEPT/missing.pdf"_qs};
    storeRecord(record);

    const auto loaded = runTask(service.load());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->pages.size(), 4);
    EXPECT_EQ(loaded->pages[0].imagePath(), draftDir() + u"/originals/a.jpg"_qs);
    // The cached rendering is still found, because the key depends on the image's file name and
    // not on its folder.
    EXPECT_EQ(loaded->pages[0].imageBytes(), QByteArray("I"));
    EXPECT_EQ(loaded->pages[1].imagePath(), draftDir() + u"/originals/b.jpg"_qs);
    EXPECT_EQ(loaded->pages[2].imagePath(), u"/Users/a/Library/drafts/current/originals/gone.jpg"_qs);
    EXPECT_EQ(loaded->pages[3].imagePath(), u"/Users/a/Library/drafts/current/../../secret.jpg"_qs);
    EXPECT_EQ(loaded->editingPdfPaths,
              (QStringList{documents + u"/DEPT/2024/MARCO/f.pdf"_qs, documents + u"/DEPT/2024/MARCO/f.pdf"_qs,
                           u"/Users/a/Paginor/DEPT/missing.pdf"_qs}));
}

TEST_F(DraftStore, SummaryCountsPagesWithoutTheirImages)
{
    EXPECT_FALSE(runTask(service.summary()));
    EXPECT_FALSE(service.lastLoadCorrupted());

    QJsonObject record = validRecord();
    QJsonArray pages = record[u"pages"_qs].toArray();
    // Neither this object nor the number after it is a valid page, and a load would treat the
    // number as damage. The summary counts list entries without looking inside: 1 + 2 = 3.
    pages.append(QJsonObject{{u"not"_qs, u"read"_qs}});
    pages.append(3);
    record[u"pages"_qs] = pages;
    storeRecord(record);
    // The count must not depend on the image being there.
    QFile::remove(draftDir() + u"/originals/a.jpg"_qs);

    EXPECT_EQ(runTask(service.summary()), DraftSummary{3});
    EXPECT_FALSE(service.lastLoadCorrupted());
}

TEST_F(DraftStore, DiscardKeepsOriginalsOnlyWhenAsked)
{
    const QString outside = support + u"/outside"_qs;
    writeAll(outside + u"/precious.jpg"_qs, "not the draft's");
    const auto saveDraft = [&] {
        runTask(service.save(
            sessionOf({makePage(u"p1"_qs, original(u"a.jpg"_qs), PageEdits::defaults(), QByteArray("I"))})));
        // A link to a folder outside the draft, to show that deleting removes the link and not
        // what it points to. If the link is already there, QFile::link returns false and leaves
        // it.
        QFile::link(outside, draftDir() + u"/originals/link"_qs);
    };

    saveDraft();
    // The record and the renderings go, while the originals folder stays as it is, link included.
    runTask(service.discard({.keepOriginals = true}));
    EXPECT_FALSE(exists(sessionFile()));
    EXPECT_FALSE(exists(renderedDir()));
    EXPECT_EQ(entries(draftDir() + u"/originals"_qs), (QStringList{u"a.jpg"_qs, u"link"_qs}));

    saveDraft();
    runTask(service.discard());
    EXPECT_FALSE(exists(draftDir()));
    EXPECT_EQ(readAll(outside + u"/precious.jpg"_qs), "not the draft's");

    runTask(service.discard()); // nothing left to delete
}

TEST_F(DraftStore, StaleOriginalsAreTheImagesNoRecordNames)
{
    const QString outside = support + u"/outside"_qs;
    writeAll(outside + u"/precious.jpg"_qs, "not the draft's");
    // Must finish quietly when no draft folder exists.
    runTask(service.clearStaleOriginals()); // no folder at all

    // With a record: the images of an import stopped before its pages were saved go, before a
    // new document and when the draft is restored.
    runTask(service.save(sessionOf({makePage(u"p1"_qs, original(u"a.jpg"_qs))})));
    original(u"orphan.jpg"_qs);
    runTask(service.clearStaleOriginals());
    EXPECT_EQ(entries(draftDir() + u"/originals"_qs), QStringList{u"a.jpg"_qs});
    original(u"orphan.jpg"_qs);
    // Loading clears the orphan as well, so a restored draft starts with just the images its
    // record names.
    ASSERT_TRUE(runTask(service.load()));
    EXPECT_EQ(entries(draftDir() + u"/originals"_qs), QStringList{u"a.jpg"_qs});

    // A record that cannot be read keeps every image.
    original(u"orphan.jpg"_qs);
    // Cut-off JSON names no images, so nothing can be called stale. Unlike a load, this call also
    // leaves the damaged draft in place.
    writeAll(sessionFile(), "{");
    runTask(service.clearStaleOriginals());
    EXPECT_EQ(entries(draftDir() + u"/originals"_qs), (QStringList{u"a.jpg"_qs, u"orphan.jpg"_qs}));

    // Without a record every image goes; links are removed, never followed.
    QFile::remove(sessionFile());
    // Subfolders of the originals are cleared with their content too, although the originals
    // folder itself remains.
    writeAll(draftDir() + u"/originals/nested/b.jpg"_qs, "b");
    QFile::link(outside, draftDir() + u"/originals/link"_qs);
    runTask(service.clearStaleOriginals());
    EXPECT_TRUE(exists(draftDir() + u"/originals"_qs));
    EXPECT_TRUE(entries(draftDir() + u"/originals"_qs).isEmpty());
    EXPECT_EQ(readAll(outside + u"/precious.jpg"_qs), "not the draft's");
}

// The permission bits of a path (links not followed); -1 when nothing is there.
int modeOf(const QString &path)
{
    struct stat status
    { };
    // The mask drops the file type bits and keeps the permission bits with setuid, setgid and
    // sticky, so the result compares directly with values such as 0700.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Sets the umask for the scope.
class UmaskScope
{
public:
    // umask() sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so it also affects files that other threads create meanwhile.
    explicit UmaskScope(mode_t mask)
        : previous_(::umask(mask))
    { }
    ~UmaskScope() { ::umask(previous_); }
    // A copy would put the old mask back at its own end, while this scope is still running.
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t previous_;
};

TEST_F(DraftStore, TheDraftIsItsUsersOnlyWhateverTheUmask)
{
    // A zero mask takes nothing away from requested modes, so 0700 and 0600 below must come from
    // the service and not from the tester's settings.
    const UmaskScope open(0);
    const QString store = support + u"/drafts"_qs;
    // Folders an earlier run left open to everyone are closed when the draft is read.
    ASSERT_TRUE(QDir().mkpath(draftDir() + u"/rendered"_qs));
    for (const QString &folder : {store, draftDir(), draftDir() + u"/rendered"_qs})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // There is no record, so the summary is empty, yet the call still has to close the three
    // folders.
    EXPECT_FALSE(runTask(service.summary()));
    for (const QString &folder : {store, draftDir(), draftDir() + u"/rendered"_qs})
        EXPECT_EQ(modeOf(folder), 0700) << folder.toStdString();

    // Starts again from nothing: the first half covers folders found open, the second those the
    // service creates.
    QDir(store).removeRecursively();
    const QString originals = runTask(service.originalsDir());
    // The image file is never written; the save needs its path and the bytes in memory, not the
    // file.
    runTask(service.save(sessionOf({makePage(u"p1"_qs, originals + u"/a.jpg"_qs, PageEdits::defaults(),
                                             QByteArray("IMG"), QByteArray("THUMB"))})));

    for (const QString &folder : {store, draftDir(), originals, renderedDir()})
        EXPECT_EQ(modeOf(folder), 0700) << folder.toStdString();
    const QStringList rendered = entries(renderedDir());
    // Guards the two index accesses below; the image and its thumbnail are the two files.
    ASSERT_EQ(rendered.size(), 2);
    for (const QString &file :
         QStringList{sessionFile(), renderedDir() + u'/' + rendered[0], renderedDir() + u'/' + rendered[1]})
        EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
}

TEST_F(DraftStore, OriginalsDirIsCreatedWithItsParents)
{
    // Asking for the path is enough to create the folder: the fixture made support alone, so
    // "drafts" and "current" have to be created on the way.
    EXPECT_EQ(runTask(service.originalsDir()), draftDir() + u"/originals"_qs);
    EXPECT_TRUE(QFileInfo(draftDir() + u"/originals"_qs).isDir());
}

} // namespace
} // namespace paginor

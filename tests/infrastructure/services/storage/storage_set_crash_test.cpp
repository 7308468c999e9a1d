#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/storage/storage_service.h"

#include "storage_test_support.h"
#include "support/fake_settings_store.h"
#include "support/filing_fakes.h"
#include "support/filing_fixture.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

// A kill at every step of the commit of a document of two parts, filed anew or replacing a
// filed one: after the next start the folder holds every part of one version, each with its
// side file, or none of the new one; with the new one the draft is gone (as after a finished
// generation), without it the draft is still there to generate again.

namespace paginor::test {
namespace {

const char *const setHomeVariable = "PAGINOR_SET_CHILD_HOME";
const char *const setOldPartsVariable = "PAGINOR_SET_CHILD_OLD_PARTS";

// The PDF writer of these tests: the parts of a version, each a line naming it.
class VersionWriter : public PdfRepository
{
public:
    PdfGenerationResult answer;

    QCoro::Task<QByteArray> generatePdf(DocumentFormData, bool, QList<DocumentPage>) override
    {
        co_return QByteArray();
    }
    QCoro::Task<PdfGenerationResult> generatePdfWithSplit(DocumentFormData, bool, QList<DocumentPage>,
                                                          std::optional<TextLayers>) override
    {
        co_return answer;
    }
    qint64 estimateTotalSize(const QList<DocumentPage> &, const std::optional<TextLayers> &) const override
    {
        return 0;
    }
    int estimatePartsCount(const QList<DocumentPage> &) const override { return 1; }
};

QByteArray partBytes(const QString &version, int part)
{
    return (version + QStringLiteral(" part ") + QString::number(part)).toUtf8();
}

PdfGenerationResult versionOf(const QString &version, int parts)
{
    PdfGenerationResult result;
    for (int part = 1; part <= parts; ++part) {
        result.parts.append(partBytes(version, part));
        result.pageCounts.append(1);
    }
    return result;
}

QString folderIn(const QString &home)
{
    return home + QStringLiteral("/Paginor/TESOURARIA/2024/MARCO");
}

QString partName(int part)
{
    return form().fileName().chopped(4) + QStringLiteral(" (%1).pdf").arg(part);
}

QStringList partPaths(const QString &home, int parts)
{
    QStringList paths;
    for (int part = 1; part <= parts; ++part)
        paths.append(folderIn(home) + u'/' + partName(part));
    return paths;
}

// The filing of the session over a home folder, with its draft store.
class Filer
{
public:
    explicit Filer(const QString &home)
        : preferences_(home + QStringLiteral("/settings.ini"))
        , storage_(preferences_, backup_, linuxLocator(home, home + QStringLiteral("/support")))
        , filing_(storage_, settings_, writer_, recognizer_)
        , drafts_([home]() -> QCoro::Task<QString> { co_return home + QStringLiteral("/support"); },
                  [this] { return storage_.getDocumentsPath(); })
    {
        recognizer_.available = false;
        storage_.setDraftRecordLookup([this] { return drafts_.recordPath(); });
    }

    // Files the version's parts as the open document, anew or in place of `sources`; then
    // drops the draft, as the session does after a saved PDF.
    QStringList file(const QString &version, int parts, const QStringList &sources)
    {
        writer_.answer = versionOf(version, parts);
        const QList<DocumentPage> document = pages(parts);
        const FilingOutcome outcome = sources.isEmpty()
            ? runTask(filing_.fileDocument(false, form(), true, document, {}, PdfSetDraft::filed))
            : runTask(filing_.fileReplacing(sources, form(), true, document, {}, PdfSetDraft::filed));
        runTask(drafts_.discard(DraftDiscardOptions{.keepOriginals = true}));
        return outcome.savedPaths;
    }

    DraftSessionService &drafts() { return drafts_; }
    StorageService &storage() { return storage_; }

private:
    PreferencesService preferences_;
    RecordingBackupExclusion backup_;
    StorageService storage_;
    FakeSettingsStore settings_;
    VersionWriter writer_;
    CountingRecognizer recognizer_;
    DocumentFilingService filing_;
    DraftSessionService drafts_;
};

// Runs only as the child of the test below: files the new version of two parts, killed by the
// preloaded library after the step the parent chose.
TEST(StorageSetCrashChild, FilesTheNewVersionUntilKilled)
{
    const QString home = qEnvironmentVariable(setHomeVariable);
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    const int oldParts = qEnvironmentVariableIntValue(setOldPartsVariable);
    Filer filer(home);
    filer.file(QStringLiteral("new"), 2, oldParts > 0 ? partPaths(home, oldParts) : QStringList{});
}

enum class Seen { none, oldVersion, newVersion, broken };

// Which whole version the folder holds: every part with its bytes and a side file that names
// the part, the number of parts and one group shared by all.
Seen seenIn(const QString &home, int oldParts)
{
    const QStringList names = QDir(folderIn(home)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const auto isWhole = [&](const QString &version, int parts) {
        QStringList expected;
        for (int part = 1; part <= parts; ++part)
            expected << partName(part) << partName(part).chopped(4) + QStringLiteral(".meta.json");
        expected.sort();
        if (names != expected)
            return false;
        QString group;
        for (int part = 1; part <= parts; ++part) {
            const QString path = folderIn(home) + u'/' + partName(part);
            const QJsonObject side = sideFileOf(path);
            if (contentOf(path) != partBytes(version, part) || side.value("part").toInt() != part
                || side.value("parts").toInt() != parts || side.value("groupId").toString().isEmpty())
                return false;
            if (part > 1 && side.value("groupId").toString() != group)
                return false;
            group = side.value("groupId").toString();
        }
        return true;
    };
    if (isWhole(QStringLiteral("new"), 2))
        return Seen::newVersion;
    if (oldParts == 0 && names.isEmpty())
        return Seen::none;
    if (oldParts > 0 && isWhole(QStringLiteral("old"), oldParts))
        return Seen::oldVersion;
    ADD_FAILURE() << "a mixed or partial set: " << names.join(QStringLiteral(", ")).toStdString();
    return Seen::broken;
}

TEST_F(StorageTest, AKillAtEveryStepOfATwoPartCommitLeavesAllPartsOrNone)
{
    struct Case
    {
        const char *name;
        int oldParts; // 0: a new document; else the filed document of so many parts it replaces
    };
    const Case cases[] = {
        {"new", 0},
        {"replacing two parts", 2},
        {"replacing three parts", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int kills = 0;
        bool newSeen = false;
        bool oldSeen = false;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            ASSERT_LT(step, 100) << "the child never finished";
            QDir(documents()).removeRecursively();
            QDir(home() + "/support").removeRecursively();
            {
                Filer filer(home());
                if (c.oldParts > 0) {
                    ASSERT_EQ(filer.file(QStringLiteral("old"), c.oldParts, {}), partPaths(home(), c.oldParts));
                }
                // The draft of the document being generated, written long before "Gerar PDF".
                runTask(filer.drafts().save(DraftSession{pages(2), form(), partPaths(home(), c.oldParts)}));
                writeFile(home() + "/support/drafts/current/originals/page.jpg");
            }

            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(setHomeVariable, home());
            environment.insert(setOldPartsVariable, QString::number(c.oldParts));
            const bool finished = runKilledAtStep(environment, "StorageSetCrashChild.FilesTheNewVersionUntilKilled",
                                                  documents() + "/", step);
            kills += finished ? 0 : 1;

            // What the next start does.
            Filer next(home());
            runTask(next.storage().clearStaleTempFiles());
            const Seen seen = seenIn(home(), c.oldParts);
            const std::optional<DraftSummary> draft = runTask(next.drafts().summary());
            if (seen == Seen::newVersion) {
                newSeen = true;
                // Filed: the draft went with it, its page images kept.
                EXPECT_EQ(draft, std::nullopt) << "the draft is offered again";
                EXPECT_TRUE(QFile::exists(home() + "/support/drafts/current/originals/page.jpg"));
            } else if (seen != Seen::broken) {
                oldSeen = true;
                // Nothing new was filed: the document can be generated again from its draft.
                EXPECT_EQ(draft, (DraftSummary{2})) << "the draft is gone";
            }
            EXPECT_EQ(QDir(home() + "/support/drafts/current").entryList(QDir::Files | QDir::Hidden),
                      draft ? QStringList{"session.json"} : QStringList{});
            if (finished) {
                EXPECT_EQ(seen, Seen::newVersion);
                break;
            }
        }
        // Every rename and delete of the commit was a kill point, on both sides of the commit.
        EXPECT_GE(kills, c.oldParts == 0 ? 7 : 15);
        EXPECT_TRUE(newSeen);
        EXPECT_TRUE(oldSeen);
    }
}

} // namespace
} // namespace paginor::test

/*
 * Drives the filing service from pages and a form to PDFs and their side files on disk, then
 * checks names, contents and what remains after a failure. A test prepares the fakes, files
 * through fileNew or refile, and reads back the folder, the progress reports and the calls the
 * storage recorded. Where cases must not see each other's files, the loop calls reset() before it
 * prepares fakes and files. Tests that need a real PDF leave the writer's fakeBytes unset; the
 * others use short fake contents that show which part landed under which name.
 */
#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/filing/filed_pdf_reader.h"

#include "domain/entities/argument_error.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "support/filing_fixture.h"
#include "support/longest_forms.h"
#include "support/qt_printers.h"
#include "support/task_runner.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace paginor {

// GoogleTest finds PrintTo through the namespace of its argument, so it stands in paginor and not
// in the unnamed namespace below. The values {2, 4, 1} print as page 2 of 4 with 1 failed; a
// report without a page prints "none".
void PrintTo(const RecognitionProgress &progress, std::ostream *os)
{
    *os << "RecognitionProgress(page " << (progress.page ? std::to_string(*progress.page) : std::string("none"))
        << " of " << progress.pageCount << ", " << progress.failedPages << " failed)";
}

namespace {

using namespace test;

// Owns the service under test: build() makes it and release() destroys it. The helpers run the
// service's task to its end, so an exception from a filing surfaces at the helper call and can be
// caught or expected there.
class FilingServiceTest : public FilingTest
{
protected:
    void build() override { filing_ = makeFiling(); }
    void release() override { filing_.reset(); }

    // With overwriteBase true, a PDF already under the form's plain name gives way to the new
    // document; with false it is kept and the new one takes a number.
    FilingOutcome fileNew(bool overwriteBase, const QList<DocumentPage> &document,
                          const DocumentFormData &formData = form())
    {
        return runTask(filing_->fileDocument(overwriteBase, formData, true, document, listener()));
    }
    // The sources are the PDFs being edited. One that still fits the form is overwritten under its
    // own name; sources the new parts do not overwrite are deleted once the parts are saved.
    FilingOutcome refile(const QStringList &sources, const QList<DocumentPage> &document,
                         const DocumentFormData &formData = form())
    {
        return runTask(filing_->fileReplacing(sources, formData, true, document, listener()));
    }
    DocumentFilingService::ProgressListener listener()
    {
        return [this](const RecognitionProgress &step) { progress_.append(step); };
    }

    // Reports in order of arrival, added up over all filings of a test. Nothing in this class
    // empties the list, so a test that files more than once clears it before comparing it again.
    QList<RecognitionProgress> progress_;
    std::unique_ptr<DocumentFilingService> filing_;
};

TEST_F(FilingServiceTest, OnePartUnderAFreeNameCarriesItsTextAndSideFile)
{
    // The fake recogniser looks texts up by image bytes, so the two pages need different colours
    // to get a text each. They are real JPEGs because this test has a real PDF written and
    // checked.
    const QList<DocumentPage> document = {page("a", makeJpeg(60, 80, Qt::red), 80),
                                          page("b", makeJpeg(60, 80, Qt::blue), 60)};
    recognizer_.texts[*document[0].imageBytes()] = QStringLiteral("ALFAPALAVRA");
    recognizer_.texts[*document[1].imageBytes()] = QStringLiteral("BRAVOPALAVRA");

    const FilingOutcome outcome = fileNew(false, document);

    ASSERT_EQ(outcome.savedPaths, QStringList{pathOf(fileName())});
    const QString saved = outcome.savedPaths.first();
    EXPECT_FALSE(outcome.sourceLeftBehind);
    EXPECT_EQ(names(), sorted({base() + ".meta.json", fileName()}));
    const QJsonObject side = sideFileOf(saved);
    // The whole object is compared, so an extra key would fail too: a document in a single part
    // carries no groupId.
    EXPECT_EQ(side,
              QJsonDocument::fromJson(R"({"v":3,"hasCover":true,"qualities":[80,60],"part":1,"parts":1,)"
                                      R"("pagesText":["ALFAPALAVRA","BRAVOPALAVRA"]})")
                  .object());
    EXPECT_EQ(runTool("qpdf", {"--check", saved}).exitCode, 0);
    const QString text = pdfText(saved);
    EXPECT_TRUE(text.contains("ALFAPALAVRA")) << text.toStdString();
    EXPECT_TRUE(text.contains("BRAVOPALAVRA"));
    // One report comes as each page starts, then a closing one without a page number.
    EXPECT_EQ(progress_, (QList<RecognitionProgress>{{1, 2, 0}, {2, 2, 0}, {std::nullopt, 2, 0}}));
    // The name was free when chosen, so the commit must refuse to overwrite a file that has
    // appeared there since.
    EXPECT_EQ(faulty_->commitModes, QList<PdfCommitMode>{PdfCommitMode::noReplace});
}

TEST_F(FilingServiceTest, PartsAreNamedFromTheFormSkippingTakenNames)
{
    struct Case
    {
        const char *what;
        QStringList existing; // filed before, by numbered index (0: the plain name)
        bool overwriteBase;
        QList<int> split;
        QList<int> saved; // numbered index of each saved part (0: the plain name)
        QList<int> remaining; // files filed before that are still there untouched
    };
    // A document in several parts numbers them from 1 even when the plain name is free, as the
    // last case shows. With the plain name and (2) taken, three parts step over (2) and become
    // (1), (3) and (4). The plain file is then missing from the remaining list because
    // overwriteBase has it deleted.
    const Case cases[] = {
        {"free name", {}, false, {2}, {0}, {}},
        {"taken, a further number", {"0"}, false, {2}, {1}, {0}},
        {"taken twice, the next free number", {"0", "1"}, false, {2}, {2}, {0, 1}},
        {"taken, replaced in place", {"0"}, true, {2}, {0}, {}},
        {"three parts replacing the base, (2) taken", {"0", "2"}, true, {1, 1, 1}, {1, 3, 4}, {2}},
        {"two parts beside a free base", {}, false, {1, 1}, {1, 2}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writer_->fakeBytes = true;
        // Each entry of split is the number of pages in one part, so the document must have as
        // many pages as the entries add up to; {1, 1, 1} needs three.
        writer_->split = c.split;
        const auto nameOf = [&](int k) { return k == 0 ? fileName() : numbered(k); };
        for (const QString &k : c.existing)
            file(nameOf(k.toInt()));

        int pageCount = 0;
        for (const int n : c.split)
            pageCount += n;
        const FilingOutcome outcome = fileNew(c.overwriteBase, pages(pageCount));

        QStringList expectedPaths;
        QStringList expectedNames;
        for (const int k : c.saved) {
            expectedPaths.append(pathOf(nameOf(k)));
            // Dropping the four characters of ".pdf" gives the stem that the side file shares with
            // its PDF.
            expectedNames << nameOf(k) << nameOf(k).chopped(4) + ".meta.json";
        }
        for (const int k : c.remaining) {
            expectedNames << nameOf(k) << nameOf(k).chopped(4) + ".meta.json";
            EXPECT_EQ(contentOf(pathOf(nameOf(k))), "filed before");
        }
        expectedNames.sort();
        EXPECT_EQ(outcome.savedPaths, expectedPaths);
        EXPECT_EQ(names(), expectedNames);
        // Part numbers in the contents start at 1 and follow the order of savedPaths, which shows
        // that no two parts swapped names.
        for (int i = 0; i < expectedPaths.size(); ++i)
            EXPECT_EQ(contentOf(expectedPaths[i]), QByteArray("%PDF part ") + QByteArray::number(i + 1));
    }
}

TEST_F(FilingServiceTest, PartsOfOneDocumentShareAGroupAndNumberThemselves)
{
    writer_->fakeBytes = true;
    writer_->split = {2, 1};
    QList<DocumentPage> document = pages(3);
    // With a split of {2, 1} this page is alone in the second part. Its own quality of 55 shows
    // that each side file gets the values of its own pages: {90, 90} for the first part and {55}
    // for the second.
    document[2] = document[2].copyWith({.compressionQuality = 55});
    recognizer_.texts[*document[1].imageBytes()] = QStringLiteral("segunda");
    recognizer_.failures[*document[2].imageBytes()] = TextRecognitionException::failed;

    fileNew(false, document);
    const QJsonObject first = sideFileOf(pathOf(numbered(1)));
    const QJsonObject second = sideFileOf(pathOf(numbered(2)));
    const QString group = first.value("groupId").toString();
    EXPECT_TRUE(QRegularExpression("^\\d{16,}_\\d+$").match(group).hasMatch()) << group.toStdString();
    EXPECT_EQ(second.value("groupId").toString(), group);
    EXPECT_EQ(first.value("part").toInt(), 1);
    EXPECT_EQ(second.value("part").toInt(), 2);
    EXPECT_EQ(first.value("parts").toInt(), 2);
    EXPECT_EQ(first.value("qualities").toArray(), QJsonArray({90, 90}));
    EXPECT_EQ(second.value("qualities").toArray(), QJsonArray({55}));
    EXPECT_EQ(first.value("pagesText").toArray(), QJsonArray({"texto", "segunda"}));
    // A page whose recognition failed keeps an empty string in its place, so that the texts stay
    // aligned with the pages of the part.
    EXPECT_EQ(second.value("pagesText").toArray(), QJsonArray({""}));

    // A later document gets a group of its own.
    fileNew(false, document);
    // The first filing holds (1) and (2), so (3) is the first part of the second one.
    EXPECT_NE(sideFileOf(pathOf(numbered(3))).value("groupId").toString(), group);
}

TEST_F(FilingServiceTest, AFilingResolvesTheDocumentsFolderOnce)
{
    enum class Kind { newDocument, refiling, staging };
    struct Case
    {
        const char *what;
        Kind kind;
        QList<int> split;
    };
    const Case cases[] = {
        {"a new one-part document", Kind::newDocument, {2}},
        {"a new document in three parts beside a taken name", Kind::newDocument, {1, 1, 1}},
        {"two edited PDFs filed again in two parts", Kind::refiling, {1, 1}},
        {"a staged document", Kind::staging, {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writer_->fakeBytes = true;
        writer_->split = c.split;
        // Both files exist in every case: a new document has to step round them, and the refiling
        // needs them as its sources.
        file(numbered(1));
        file(numbered(2));
        int pageCount = 0;
        for (const int n : c.split)
            pageCount += n;
        // Zeroed after the set-up, so that the lookups counted are those of the filing. Resolving
        // the folder again for each part or source would raise the count above one.
        documentsLookups_ = 0;

        switch (c.kind) {
        case Kind::newDocument:
            fileNew(false, pages(pageCount));
            break;
        case Kind::refiling:
            refile({pathOf(numbered(1)), pathOf(numbered(2))}, pages(pageCount));
            break;
        case Kind::staging:
            runTask(filing_->stageDocument(form(), true, pages(pageCount), listener(), {}));
            break;
        }
        EXPECT_EQ(documentsLookups_, 1);
    }
}

TEST_F(FilingServiceTest, AFolderLinkedOutsideTheDocumentsFolderIsRefusedBeforeAnythingIsWritten)
{
    // The department's folder lives elsewhere, with an edited PDF in it, reached through a link.
    QTemporaryDir elsewhere(sandboxRoot() + QStringLiteral("/outside-XXXXXX"));
    const QString moved = elsewhere.path() + QStringLiteral("/TESOURARIA");
    file(numbered(1));
    ASSERT_TRUE(QDir().rename(home_->path() + QStringLiteral("/Paginor/TESOURARIA"), moved));
    // The path still reads as lying inside the documents folder, and only following the link shows
    // that it leads out. The helpers go on reaching the moved files through it, which the checks
    // after the loop rely on.
    ASSERT_TRUE(QFile::link(moved, home_->path() + QStringLiteral("/Paginor/TESOURARIA")));
    const QStringList before = names();
    writer_->fakeBytes = true;

    // These are the four ways into filing: a new document, an overwriting one, a refiling and a
    // staging. Each must make the check for itself.
    const std::function<void()> filings[] = {
        [&] { fileNew(false, pages(1)); },
        [&] { fileNew(true, pages(1)); },
        [&] { refile({pathOf(numbered(1))}, pages(1)); },
        [&] { runTask(filing_->stageDocument(form(), true, pages(1), listener(), {})); },
    };
    for (const auto &filing : filings) {
        // Caught by hand because the reason held by the exception is checked as well as its type.
        // Reaching the line after filing() means that nothing was thrown.
        try {
            filing();
            ADD_FAILURE() << "filed";
        } catch (const FileSystemException &error) {
            EXPECT_TRUE(error.isOutsideDocuments()) << error.what();
        }
    }
    EXPECT_EQ(names(), before);
    EXPECT_EQ(contentOf(pathOf(numbered(1))), "filed before");
    EXPECT_EQ(faulty_->count("savePdf"), 0);
    // Refused before the pages are read.
    EXPECT_EQ(recognizer_.calls, 0);
}

TEST_F(FilingServiceTest, AFailedWriteOrCommitLeavesNothingOfTheRunBehind)
{
    struct Case
    {
        const char *what;
        FaultyStorage::Fault fault;
    };
    // A fault names a storage call, which occurrence of it fails and, where given, the system
    // error it reports. {"savePdfMetadata", 2} lets the first side file through, so there is
    // already something to clean up when the second one fails.
    const Case cases[] = {
        {"second side file", {"savePdfMetadata", 2}},
        {"first part, disk full", {"savePdf", 1, ENOSPC}},
        {"the commit of the three", {"commitPdfSet", 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writer_->fakeBytes = true;
        writer_->split = {1, 1, 1};
        file(numbered(2)); // skipped by the naming, kept through the clean-up
        faulty_->fault = c.fault;

        try {
            fileNew(false, pages(3));
            ADD_FAILURE() << "the filing succeeded";
        } catch (const FileSystemException &failure) {
            // The store's own failure reaches the caller, its error code kept for the message.
            EXPECT_EQ(failure.osErrorCode(), c.fault.osErrorCode);
        }
        EXPECT_EQ(names(), sorted({base() + " (2).meta.json", numbered(2)}));
        EXPECT_EQ(contentOf(pathOf(numbered(2))), "filed before");
    }
}

TEST_F(FilingServiceTest, ACommitThatFailsHalfWayPutsBackTheFilesItReplaced)
{
    writer_->fakeBytes = true;
    writer_->split = {1, 1, 1};
    // A source's own name counts as free for its refiling, so the three parts aim at (1), (2) and
    // (3).
    file(numbered(1));
    // (2) is filed by someone else once the names are chosen: the set stops at that part,
    // after (1) has replaced the edited file.
    const QByteArray intruder("filed by someone else meanwhile");
    faulty_->beforeCall = [&](const QString &call, const QString &) {
        if (call == "commitPdfSet")
            put(pathOf(numbered(2)), intruder);
    };

    EXPECT_THROW(refile({pathOf(numbered(1))}, pages(3)), FileSystemException);
    // A partial set of parts is no document: (1) is the edited file again, with its side file.
    EXPECT_EQ(names(), sorted({base() + " (1).meta.json", numbered(1), numbered(2)}));
    EXPECT_EQ(contentOf(pathOf(numbered(1))), "filed before");
    EXPECT_EQ(contentOf(pathOf(base() + " (1).meta.json")), R"({"v":3,"part":1})");
    // Undoing the commit must remove just what this run wrote, so the file that caused the
    // conflict stays as it was.
    EXPECT_EQ(contentOf(pathOf(numbered(2))), intruder);
}

TEST_F(FilingServiceTest, AFailureBeforeItsCommitLeavesTheFileItWouldReplaceWhole)
{
    struct Case
    {
        const char *what;
        bool inPlace; // refiling the edited PDF, else overwriting the form's name
        FaultyStorage::Fault fault;
    };
    // In both modes the old file has to survive until the commit, whichever earlier step fails.
    // The refiling cases use (2) to show that the rule does not depend on the plain name.
    const Case cases[] = {
        {"overwriting, the commit fails", false, {"commitPdfSet", 1}},
        {"overwriting, the side file fails", false, {"savePdfMetadata", 1}},
        {"in place, the commit fails", true, {"commitPdfSet", 1}},
        {"in place, the write fails", true, {"savePdf", 1, ENOSPC}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writer_->fakeBytes = true;
        const QString name = c.inPlace ? numbered(2) : fileName();
        file(name);
        faulty_->fault = c.fault;

        if (c.inPlace)
            EXPECT_THROW(refile({pathOf(name)}, pages(1)), FileSystemException);
        else
            EXPECT_THROW(fileNew(true, pages(1)), FileSystemException);
        EXPECT_EQ(names(), sorted({name.chopped(4) + ".meta.json", name}));
        EXPECT_EQ(contentOf(pathOf(name)), "filed before");
        // The side file must be the old one as well: an old PDF beside new metadata would describe
        // the wrong pages.
        EXPECT_EQ(contentOf(pathOf(name.chopped(4) + ".meta.json")), R"({"v":3,"part":1})");
    }
}

TEST_F(FilingServiceTest, AFileFiledUnderAFreeNameBeforeTheCommitSurvives)
{
    const QByteArray intruder("filed by someone else meanwhile");
    // With a single part, the path handed over at the commit is the target name itself, so this
    // fills exactly the name that was free when the service chose it.
    faulty_->beforeCall = [&](const QString &call, const QString &path) {
        if (call == "commitPdfSet")
            put(path, intruder);
    };
    EXPECT_ANY_THROW(fileNew(false, pages(1)));
    EXPECT_EQ(contentOf(pathOf(fileName())), intruder);
    // The other file has no side file, so a name list of one also shows that the side file of the
    // failed run is gone.
    EXPECT_EQ(names(), QStringList{fileName()});
}

TEST_F(FilingServiceTest, OverwritingReplacesWithoutDeletingAndCleansTheBaseOfNumberedParts)
{
    writer_->fakeBytes = true;
    file(fileName());
    EXPECT_EQ(fileNew(true, pages(1)).savedPaths, QStringList{pathOf(fileName())});
    EXPECT_EQ(faulty_->commitModes, QList<PdfCommitMode>{PdfCommitMode::replace});
    // The old file gives way within the commit, without a separate deletion that could leave the
    // name empty if a later step failed.
    EXPECT_EQ(faulty_->count("deleteFile"), 0);
    EXPECT_EQ(sideFileOf(pathOf(fileName())).value("v").toInt(), 3);

    // A base that cannot be deleted only prints a line; the parts are saved.
    writer_->split = {1, 1};
    // Two parts take (1) and (2), so the plain file is not overwritten this time and has to be
    // deleted after the save. That deletion is the step made to fail.
    faulty_->undeletable = {pathOf(fileName())};
    const FilingOutcome outcome = fileNew(true, pages(2));
    EXPECT_EQ(outcome.savedPaths, (QStringList{pathOf(numbered(1)), pathOf(numbered(2))}));
    // The flag concerns edited sources. A replaced base that stays behind is reported on the
    // console instead.
    EXPECT_FALSE(outcome.sourceLeftBehind);
    EXPECT_TRUE(QFile::exists(pathOf(fileName())));
    ASSERT_EQ(consoleLines().size(), 1);
    EXPECT_TRUE(consoleLines()[0].startsWith("Não foi possível apagar o arquivo substituído TESOURARIA/2024/MARCO/"
                                             + fileName() + ": "))
        << consoleLines()[0].toStdString();
}

TEST_F(FilingServiceTest, ReplacingEditedPdfsOverwritesOrDeletesTheSources)
{
    writer_->fakeBytes = true;
    // One edited PDF still named by the form: overwritten in place, keeping its number.
    file(numbered(2));
    // The plain name is free here, yet the file stays at (2): one source refiled as one part under
    // the same form keeps its name.
    EXPECT_EQ(refile({pathOf(numbered(2))}, pages(1)).savedPaths, QStringList{pathOf(numbered(2))});
    EXPECT_EQ(names(), sorted({base() + " (2).meta.json", numbered(2)}));
    EXPECT_EQ(contentOf(pathOf(numbered(2))), "%PDF part 1");
    EXPECT_EQ(faulty_->commitModes, QList<PdfCommitMode>{PdfCommitMode::replace});

    // Three parts that now fit in one, the plain name free: saved there, the sources go.
    reset();
    // Set again because the state prepared before reset() does not carry over.
    writer_->fakeBytes = true;
    for (int k = 1; k <= 3; ++k)
        file(numbered(k));
    const FilingOutcome outcome = refile({pathOf(numbered(1)), pathOf(numbered(2)), pathOf(numbered(3))}, pages(2));
    EXPECT_EQ(outcome.savedPaths, QStringList{pathOf(fileName())});
    EXPECT_EQ(names(), sorted({base() + ".meta.json", fileName()}));
    EXPECT_FALSE(outcome.sourceLeftBehind);
}

TEST_F(FilingServiceTest, ASourceThatCannotBeDeletedStillAnswersTheSavedFiles)
{
    writer_->fakeBytes = true;
    for (int k = 1; k <= 3; ++k)
        file(numbered(k));
    // The file that cannot be deleted is the first in the list of sources, so the test also shows
    // that the deletions go on after a failure.
    faulty_->undeletable = {pathOf(numbered(1))};

    const FilingOutcome outcome = refile({pathOf(numbered(1)), pathOf(numbered(2)), pathOf(numbered(3))}, pages(1));

    EXPECT_EQ(outcome.savedPaths, QStringList{pathOf(fileName())});
    // Tells the caller that an old copy, here (1), remains beside the new file. The filing itself
    // counts as done, so no exception is thrown.
    EXPECT_TRUE(outcome.sourceLeftBehind);
    // Every other source was still deleted.
    EXPECT_EQ(names(), sorted({base() + " (1).meta.json", numbered(1), base() + ".meta.json", fileName()}));
}

TEST_F(FilingServiceTest, TheLongestNamesTheFormAllowsAreFiled)
{
    for (const LongestForm &longest : longestForms()) {
        SCOPED_TRACE(longest.what.toStdString());
        reset();
        writer_->fakeBytes = true;
        const DocumentFormData formData(longest.fields);
        const QString folder = home_->path() + "/Paginor/" + formData.folderPath();

        // One part under the plain name, then a document of two parts beside it.
        writer_->split = {1};
        const FilingOutcome one = fileNew(false, pages(1), formData);
        // The plain name is now taken and overwriteBase is false, so the two parts go to (1) and
        // (2), whose names are four characters longer than the plain one.
        writer_->split = {1, 1};
        const FilingOutcome two = fileNew(false, pages(2), formData);

        const QString base = formData.fileName().chopped(4);
        const QStringList expected = {folder + "/" + base + ".pdf", folder + "/" + base + " (1).pdf",
                                      folder + "/" + base + " (2).pdf"};
        EXPECT_EQ(one.savedPaths + two.savedPaths, expected);
        // Hidden files are listed too, so a leftover whose name starts with a dot would also fail
        // the comparison.
        QStringList filed = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        filed.sort();
        EXPECT_EQ(filed,
                  sorted({base + ".pdf", base + ".meta.json", base + " (1).pdf", base + " (1).meta.json",
                          base + " (2).pdf", base + " (2).meta.json"}));
        for (const QString &path : expected) {
            // Common Linux file systems limit a name to 255 bytes, not characters, hence the
            // encoding before the count: an accented letter takes two bytes in UTF-8. The side
            // file's ending is six characters longer than ".pdf"; reading it back on the next line
            // shows that it fitted too.
            EXPECT_LE(QFile::encodeName(QFileInfo(path).fileName()).size(), 255);
            EXPECT_EQ(sideFileOf(path).value("v").toInt(), 3) << path.toStdString();
        }
        EXPECT_EQ(contentOf(expected[2]), "%PDF part 2");
    }
}

TEST_F(FilingServiceTest, NoRecognitionWhenOffForPiedadeOrWithoutARecogniser)
{
    struct Case
    {
        const char *what;
        bool searchable;
        bool available;
        QString department;
    };
    const Case cases[] = {
        {"searchable PDFs off", false, true, "Tesouraria"},
        {"no recogniser", true, false, "Tesouraria"},
        {"Piedade department", true, true, "Piedade"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // Cleared by hand, since the list belongs to this class and the check below needs it empty
        // for each case.
        progress_.clear();
        settings_->set(preference::searchablePdf, c.searchable);
        recognizer_.available = c.available;
        const QString saved = fileNew(false, pages(2), form(c.department)).savedPaths.first();
        EXPECT_EQ(recognizer_.calls, 0);
        EXPECT_TRUE(progress_.isEmpty());
        // The value is an optional inside an optional. The outer one says that the writer was
        // called, the inner one whether it was given text layers, so the outer one must be checked
        // before it is dereferenced.
        ASSERT_TRUE(writer_->lastTextLayers);
        EXPECT_EQ(*writer_->lastTextLayers, std::nullopt);
        EXPECT_FALSE(sideFileOf(saved).contains("pagesText"));
        EXPECT_EQ(runTool("qpdf", {"--check", saved}).exitCode, 0);
    }

    // A setting that cannot be read keeps recognition on.
    reset();
    writer_->fakeBytes = true;
    settings_->failOn = QStringLiteral("get searchable_pdf");
    fileNew(false, pages(2));
    // One call for each of the two pages: an error while reading the setting must not cost the
    // document its text.
    EXPECT_EQ(recognizer_.calls, 2);
}

TEST_F(FilingServiceTest, ADraftWhoseDepartmentNormalisesToNothingFilesNothing)
{
    writer_->fakeBytes = true;
    for (const char *department : {"../", "/", "", "日本"}) {
        SCOPED_TRACE(department);
        // The department is replaced in the JSON and read back. fromJson accepts the record, so
        // the refusal has to come from the filing itself.
        QJsonObject record = form().toJson().toQJsonValue().toObject();
        record.insert(QStringLiteral("department"), QString::fromUtf8(department));
        const DocumentFormData draft = DocumentFormData::fromJson(record);
        // This loop does not call reset(), so the record of calls is emptied here for the counts
        // below to cover one department at a time.
        faulty_->calls.clear();

        EXPECT_THROW(fileNew(false, pages(1), draft), ArgumentError);
        // No A.pdf was filed, and the error is still about the argument: the form is checked
        // before a missing source can matter.
        EXPECT_THROW(refile({pathOf("A.pdf")}, pages(1), draft), ArgumentError);
        EXPECT_EQ(faulty_->count("savePdf"), 0);
        EXPECT_EQ(faulty_->count("deleteFile"), 0);
        EXPECT_EQ(recognizer_.calls, 0);
    }
    // Not even a folder may be created, because a path without its department would place the
    // document directly under the documents folder.
    EXPECT_EQ(QDir(home_->path() + QStringLiteral("/Paginor")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{});
}

TEST_F(FilingServiceTest, AWriterThatFailsOrGivesNoPartsFilesNothing)
{
    struct Case
    {
        const char *what;
        bool fails;
        std::optional<PdfGenerationResult> answer;
    };
    // The last answer has the bytes of one part but an empty list of page counts. Without a count
    // for each part, the pages and their qualities cannot be assigned to side files, so the result
    // is refused as a whole.
    const Case cases[] = {
        {"the writer fails", true, std::nullopt},
        {"no parts", false, PdfGenerationResult{}},
        {"a part without its page count", false, PdfGenerationResult{{"%PDF part 1"}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        file(numbered(1));
        writer_->fails = c.fails;
        writer_->answer = c.answer;

        // Both calls use modes that replace or delete files, where a bad answer from the writer
        // would do the most harm. The parts must be accepted before an old file is touched.
        EXPECT_ANY_THROW(fileNew(true, pages(2)));
        EXPECT_ANY_THROW(refile({pathOf(numbered(1))}, pages(2)));
        EXPECT_EQ(faulty_->count("savePdf"), 0);
        EXPECT_EQ(faulty_->count("deleteFile"), 0);
        EXPECT_EQ(names(), sorted({base() + " (1).meta.json", numbered(1)}));
    }
}

TEST_F(FilingServiceTest, RecognitionCacheKeepsTheLast200RenderKeys)
{
    writer_->fakeBytes = true;
    for (const int count : {200, 201}) {
        SCOPED_TRACE(count);
        recognizer_.calls = 0;
        // Without this, p0 to p199 would still be cached from the first round. The first filing of
        // 201 pages would then recognise p200 alone and the second all 201, giving 202 calls
        // instead of 402.
        filing_->clearOcrCache();
        QList<DocumentPage> document;
        // All pages share the same image bytes, so the expected counts hold only because the key
        // also tells one page from another.
        for (int i = 0; i < count; ++i)
            document.append(page(QStringLiteral("p%1").arg(i), QByteArray("jpeg")));
        fileNew(false, document);
        fileNew(false, document);
        // 201 keys push out, one by one, each page just before it is looked up again.
        EXPECT_EQ(recognizer_.calls, count == 200 ? 200 : 402);
    }

    // A hit moves to the newest end; an edit makes a new key.
    filing_->clearOcrCache();
    const QList<DocumentPage> three = pages(3);
    fileNew(false, three);
    // Filing the first page again finds it in the cache and moves it behind the other two, so the
    // order 0, 1, 2 becomes 1, 2, 0.
    fileNew(false, {three[0]});
    const auto keyOf = [](const DocumentPage &p) { return DraftSessionService::renderKey(p); };
    EXPECT_EQ(filing_->ocrCacheKeys(), (QStringList{keyOf(three[1]), keyOf(three[2]), keyOf(three[0])}));
    const DocumentPage edited = three[1].copyWith({.compressionQuality = 40});
    recognizer_.calls = 0;
    fileNew(false, {edited});
    EXPECT_EQ(recognizer_.calls, 1);
}

TEST_F(FilingServiceTest, UnavailableRecognitionDropsEveryLayer)
{
    writer_->fakeBytes = true;
    const QList<DocumentPage> document = pages(3);
    // The two failures differ in reach. "failed" costs one page its text, while "unavailable" on
    // the last page drops the whole document's text, including what the second page had already
    // given.
    recognizer_.failures[*document[0].imageBytes()] = TextRecognitionException::failed;
    recognizer_.failures[*document[2].imageBytes()] = TextRecognitionException::unavailable;

    const QString saved = fileNew(false, document).savedPaths.first();
    EXPECT_EQ(recognizer_.calls, 3);
    // The page that failed before does not count either.
    EXPECT_EQ(progress_.last(), (RecognitionProgress{std::nullopt, 3, 0}));
    EXPECT_EQ(*writer_->lastTextLayers, std::nullopt);
    EXPECT_FALSE(sideFileOf(saved).contains("pagesText"));
}

TEST_F(FilingServiceTest, APageThatIsNotRecognisedIsCountedAndNamedOnTheConsole)
{
    writer_->fakeBytes = true;
    const QString onDisk = home_->path() + QStringLiteral("/page.jpg");
    // This page is given as a path without bytes. The fake looks up what it receives, so getting
    // "do disco" back shows that the content of the file was read and passed on.
    put(onDisk, QByteArray("picture on disk"));
    recognizer_.texts["picture on disk"] = QStringLiteral("do disco");
    QList<DocumentPage> document = pages(2);
    recognizer_.failures[*document[0].imageBytes()] = TextRecognitionException::failed;
    document.append(page("unreadable", std::nullopt)); // no bytes, no file
    document.append(page("disk", std::nullopt, 90, onDisk));

    const QString saved = fileNew(false, document).savedPaths.first();
    // A report is made before its page is tried, so a failure shows in the next one: page 1 fails
    // and page 2 reports 1, page 3 fails and page 4 reports 2. The closing report holds the total.
    EXPECT_EQ(progress_,
              (QList<RecognitionProgress>{{1, 4, 0}, {2, 4, 1}, {3, 4, 1}, {4, 4, 2}, {std::nullopt, 4, 2}}));
    EXPECT_EQ(consoleLines(),
              (QStringList{"OCR falhou numa página: TextRecognitionException",
                           "OCR falhou numa página: FileSystemException"}));
    EXPECT_EQ(sideFileOf(saved).value("pagesText").toArray(), QJsonArray({"", "texto", "", "do disco"}));
    // The layers handed to the writer hold just the two recognised pages, while the side file
    // keeps four entries with empty strings for the failed ones.
    EXPECT_EQ(writer_->lastTextLayers->value().size(), 2);

    // The next filing starts counting again.
    recognizer_.failures.clear();
    progress_.clear();
    fileNew(false, pages(1));
    EXPECT_EQ(progress_.last(), (RecognitionProgress{std::nullopt, 1, 0}));
}

TEST_F(FilingServiceTest, SideFilesAreReadWithTheCoverSettingForLegacyFiles)
{
    put(pathOf("current.pdf"), "pdf");
    put(pathOf("current.meta.json"), R"({"v":3,"hasCover":false,"qualities":[70],"part":2,"parts":3})");
    put(pathOf("legacy.pdf"), "pdf");
    // With neither a version nor a hasCover entry, this side file is read as legacy, and whether
    // there is a cover has to be worked out from elsewhere.
    put(pathOf("legacy.meta.json"), R"({"qualities":[80]})");
    FiledPdfReader filed(*faulty_, *settings_);

    const PdfMetadata current = runTask(filed.readPdfMetadata(pathOf("current.pdf")));
    EXPECT_FALSE(current.isLegacy);
    EXPECT_FALSE(current.hasCover);
    EXPECT_EQ(current.part, 2);

    // The setting decides for the legacy file alone; a current side file answers with its own
    // stored value.
    settings_->set(preference::showCoverPage, false);
    const PdfMetadata legacy = runTask(filed.readPdfMetadata(pathOf("legacy.pdf")));
    EXPECT_TRUE(legacy.isLegacy);
    EXPECT_FALSE(legacy.hasCover);
    EXPECT_EQ(legacy.qualities, QList<int>{80});
    // An unreadable setting counts as on; a legacy file then has a cover only when its first
    // page carries the cover's label.
    settings_->failOn = QStringLiteral("get showCoverPage");
    for (const char *firstPage : {"Competência", "Relatório"}) {
        const QByteArray pdf = makePdf({{.text = QString::fromUtf8(firstPage)}, {.text = QStringLiteral("2")}});
        // No side file is written for this PDF, so the answer rests on the setting and the text of
        // the first page. Both rounds write to the same path, so the second must not see the first
        // one's label.
        const QString path = writePdf(pathOf("labelled.pdf"), pdf);
        EXPECT_EQ(runTask(filed.readPdfMetadata(path)).hasCover, firstPage[0] == 'C') << firstPage;
    }
    // A missing PDF answers without a cover and does not throw, so callers need not check that it
    // exists first.
    EXPECT_FALSE(runTask(filed.readPdfMetadata(pathOf("missing.pdf"))).hasCover);

    EXPECT_FALSE(runTask(filed.checkFileExists(form())));
    file(fileName());
    EXPECT_TRUE(runTask(filed.checkFileExists(form())));
    // Piedade documents are never filed here, so their names are never taken.
    EXPECT_FALSE(runTask(filed.checkFileExists(form("Tesouraria", LocationType::piedade))));
    // The caller names just the PDF, and its side file must go with it; otherwise old metadata
    // would remain for a later file of the same name.
    runTask(filing_->deletePdf(pathOf(fileName())));
    EXPECT_FALSE(QFile::exists(pathOf(base() + ".meta.json")));
}

} // namespace
} // namespace paginor

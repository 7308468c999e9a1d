/*
 * Tests how the storage service turns a tree of department, year and month folders into lists of
 * files, localities, departments, years and months. The parsing of a single path is checked on its
 * own through the static fileInfoFor; the other tests query a tree that SetUp writes, in which
 * each file has its own modification minute, so the expected order follows from the numbers there.
 * The last tests cover links that lead out of the tree and folder names that try to.
 */
#include "infrastructure/services/storage/storage_service.h"

#include "domain/entities/argument_error.h"
#include "domain/repositories/file_system_exception.h"
#include "storage_test_support.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace paginor::test {
namespace {

QDateTime at(int minute)
{
    // Whole minutes after a fixed base, so at(9) is 540 seconds later and coarse file times can't
    // blur the order.
    return QDateTime::fromSecsSinceEpoch(1'700'000'000 + minute * 60);
}

TEST(StorageFileInfo, ReadsDepartmentYearMonthAndLocalityFromThePath)
{
    struct Case
    {
        const char *path;
        // When false, the fields after it are not compared.
        bool listed;
        const char *department;
        int year;
        const char *month;
        const char *locality;
        bool piedade;
    };
    // The folders are read from the end of the path, so the root doesn't matter and the month
    // keeps its spelling ("Abril"). The locality comes from the file name: a BR code, or the words
    // before the department in capitals, with "Outros" when neither is found. Under PIEDADE the
    // image and the numbered PDF get a fixed locality and the flag, but relatorio.pdf does not.
    // The last three rows lack a year folder, a numeric year and a department.
    const Case cases[] = {
        {"/h/Paginor/SECRETARIA/2024/MARCO/BR 22-0001 SECRETARIA ATA MARCO 2024.pdf", true, "SECRETARIA", 2024, "MARCO",
         "BR 22-0001", false},
        {"/h/Paginor/SECRETARIA/2024/MARCO/Sede Regional Secretaria Ata Março 2024.pdf", true, "SECRETARIA", 2024,
         "MARCO", "SEDE REGIONAL", false},
        {"/x/y/DEPT/2024/Abril/nada.pdf", true, "DEPT", 2024, "Abril", "Outros", false},
        {"/h/Paginor/PIEDADE/2024/MARCO/foto.jpg", true, "PIEDADE", 2024, "MARCO", "Revi ve Rovadez", true},
        {"/h/Paginor/PIEDADE/2024/MARCO/001234_env_MARCO_2024 (2).pdf", true, "PIEDADE", 2024, "MARCO",
         "Revi ve Rovadez", true},
        {"/h/Paginor/PIEDADE/2024/MARCO/relatorio.pdf", true, "PIEDADE", 2024, "MARCO", "Outros", false},
        {"/h/Paginor/DEPT/NAME.pdf", false, "", 0, "", "", false},
        {"/h/Paginor/DEPT/ano/MARCO/NAME.pdf", false, "", 0, "", "", false},
        {"2024/MARCO/NAME.pdf", false, "", 0, "", "", false},
    };
    for (const Case &c : cases) {
        // The test creates none of these paths: time and size are passed in, and the rest comes
        // from the text of the path.
        const auto info = StorageService::fileInfoFor(QString::fromUtf8(c.path), at(0), 12);
        ASSERT_EQ(info.has_value(), c.listed) << c.path;
        if (!info)
            continue;
        EXPECT_EQ(info->department, QString::fromUtf8(c.department)) << c.path;
        EXPECT_EQ(info->year, c.year) << c.path;
        EXPECT_EQ(info->month, QString::fromUtf8(c.month)) << c.path;
        EXPECT_EQ(info->locality, QString::fromUtf8(c.locality)) << c.path;
        EXPECT_EQ(info->isPiedade, c.piedade) << c.path;
        EXPECT_EQ(info->size, 12);
        EXPECT_EQ(info->modified, at(0));
        EXPECT_FALSE(info->snippet.has_value());
    }
}

// A tree with filed documents of two localities and everything that must not be listed.
class StorageListingTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        const QString d = documents();
        file(d + "/TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA BALANCETE MARCO 2024.pdf", 5, 100);
        file(d + "/TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA BALANCETE MARCO 2024.meta.json", 6, 10);
        file(d + "/TESOURARIA/2024/DEZEMBRO/BR 22-0001 TESOURARIA PIX DEZEMBRO 2024.pdf", 9, 200);
        file(d + "/TESOURARIA/2023/JANEIRO/Sede Tesouraria Pix Janeiro 2023.pdf", 1, 300);
        file(d + "/SECRETARIA/2023/JANEIRO/Sede Secretaria Ata Janeiro 2023.pdf", 2, 400);
        file(d + "/ESCOLA_BIBLICA/2025/MARCO/BR 22-0001 ESCOLA BIBLICA MARCO 2025.pdf", 7, 500);
        file(d + "/EVANGELIZACAO/2025/MARCO/BR 22-0001 EVANGELIZACAO MARCO 2025.pdf", 8, 600);
        file(d + "/diversos/2025/MARCO/BR 22-0001 diversos MARCO 2025.pdf", 3, 700);
        file(d + "/PIEDADE/2024/MARCO/scan.jpg", 4, 800);
        // Never listed.
        file(d + "/OUTRO/2024/MARCO/scan.jpg", 20, 1);
        // The files that must stay out have minutes 20 to 23, later than the newest listed one at
        // 9, so any that slipped through would head the recent files.
        file(d + "/TESOURARIA/2024/MARCO/UPPER.PDF", 21, 1);
        file(d + "/TESOURARIA/2024/MARCO/part.pdf.tmp", 22, 1);
        // Lies directly in the department, without year and month folders.
        file(d + "/TESOURARIA/loose.pdf", 23, 1);
        // A folder name that is no number must not turn up as a year.
        ASSERT_TRUE(QDir().mkpath(d + "/TESOURARIA/notes"));
        // A year whose only month folder is empty: it still counts as a year unless a locality is
        // asked for.
        ASSERT_TRUE(QDir().mkpath(d + "/TESOURARIA/2022/EXTRA"));
    }

    void file(const QString &path, int minute, int size) { writeFile(path, QByteArray(size, 'p'), at(minute)); }

    static QStringList names(const QList<PdfFileInfo> &records)
    {
        QStringList result;
        for (const PdfFileInfo &record : records)
            result.append(record.department + u'/' + record.month + u'/' + record.name.left(12));
        return result;
    }
};

TEST_F(StorageListingTest, RecentFilesAreTheNewestListedFiles)
{
    // Minutes 9, 8, 7, 5, 4, 3, 2 and 1 in that order; the missing 6 is the side file, which is
    // not listed.
    const QStringList newest = {
        "TESOURARIA/DEZEMBRO/BR 22-0001 T", "EVANGELIZACAO/MARCO/BR 22-0001 E", "ESCOLA_BIBLICA/MARCO/BR 22-0001 E",
        "TESOURARIA/MARCO/BR 22-0001 T",    "PIEDADE/MARCO/scan.jpg",           "diversos/MARCO/BR 22-0001 d",
        "SECRETARIA/JANEIRO/Sede Secreta",  "TESOURARIA/JANEIRO/Sede Tesoura",
    };
    EXPECT_EQ(names(runTask(storage_->getRecentFiles(1000))), newest);
    EXPECT_EQ(names(runTask(storage_->getRecentFiles(3))), newest.mid(0, 3));
    // Index 4 is the fifth newest, the PIEDADE image of minute 4 and 800 bytes.
    const auto piedade = runTask(storage_->getRecentFiles(5)).at(4);
    EXPECT_TRUE(piedade.isPiedade);
    EXPECT_EQ(piedade.size, 800);
    EXPECT_EQ(piedade.path, documents() + "/PIEDADE/2024/MARCO/scan.jpg");
}

TEST_F(StorageListingTest, LocalitiesDepartmentsYearsAndMonthsInTheirOrders)
{
    // Each locality appears once, although several files share it, and "Sede" in a file name is
    // reported as "SEDE".
    EXPECT_EQ(runTask(storage_->getLocalities()), (QStringList{"BR 22-0001", "Revi ve Rovadez", "SEDE"}));
    // "diversos" comes last because the order is case-sensitive and capitals sort before small
    // letters.
    EXPECT_EQ(runTask(storage_->getDepartments("BR 22-0001")),
              (QStringList{"ESCOLA_BIBLICA", "EVANGELIZACAO", "TESOURARIA", "diversos"}));
    EXPECT_EQ(runTask(storage_->getDepartments("SEDE")), (QStringList{"SECRETARIA", "TESOURARIA"}));

    // Newest year first. Without a locality the folders alone decide, so 2022 is included; with
    // one, a year needs a matching file, which leaves 2023.
    EXPECT_EQ(runTask(storage_->getYears("TESOURARIA")), (QList<int>{2024, 2023, 2022}));
    EXPECT_EQ(runTask(storage_->getYears("TESOURARIA", QString("SEDE"))), QList<int>{2023});
    EXPECT_EQ(runTask(storage_->getYears("MISSING")), QList<int>{});

    ASSERT_TRUE(QDir().mkpath(documents() + "/TESOURARIA/2024/JANEIRO"));
    ASSERT_TRUE(QDir().mkpath(documents() + "/TESOURARIA/2024/EXTRA"));
    // Months run from the latest in the calendar to the earliest, and a name that is no month
    // comes last. The two folders just made are empty, so they drop out below once a locality is
    // given.
    EXPECT_EQ(runTask(storage_->getMonths(2024, QString("TESOURARIA"))),
              (QStringList{"DEZEMBRO", "MARCO", "JANEIRO", "EXTRA"}));
    EXPECT_EQ(runTask(storage_->getMonths(2024, QString("TESOURARIA"), QString("BR 22-0001"))),
              (QStringList{"DEZEMBRO", "MARCO"}));
    EXPECT_EQ(runTask(storage_->getMonths(1999, QString("TESOURARIA"))), QStringList{});
}

TEST_F(StorageListingTest, FilesOfAFolderAndOfASelection)
{
    EXPECT_EQ(names(runTask(storage_->getFiles("TESOURARIA", 2024, "MARCO"))),
              QStringList{"TESOURARIA/MARCO/BR 22-0001 T"});
    // An existing folder without a matching file and a folder that doesn't exist both give an
    // empty list, not an error.
    EXPECT_EQ(runTask(storage_->getFiles("TESOURARIA", 2024, "MARCO", QString("SEDE"))).size(), 0);
    EXPECT_EQ(runTask(storage_->getFiles("TESOURARIA", 1999, "MARCO")).size(), 0);

    // Month and year alone select nothing, although MARCO 2024 has files; a locality alone, as in
    // the next call, searches across departments.
    EXPECT_EQ(runTask(storage_->listFolderFiles(std::nullopt, std::nullopt, QString("MARCO"), 2024)).size(), 0);
    auto sede = names(runTask(storage_->listFolderFiles(std::nullopt, QString("SEDE"), std::nullopt, std::nullopt)));
    // Sorted because the order of a selection is not what is checked here.
    sede.sort();
    EXPECT_EQ(sede, (QStringList{"SECRETARIA/JANEIRO/Sede Secreta", "TESOURARIA/JANEIRO/Sede Tesoura"}));
    EXPECT_EQ(runTask(storage_->listFolderFiles(QString("TESOURARIA"), std::nullopt, std::nullopt, 2024)).size(), 2);

    // Unlike getFiles, this gives the raw names in the folder, with side files, temporaries and
    // upper-case extensions.
    EXPECT_EQ(runTask(storage_->listFileNames("TESOURARIA/2024/MARCO")),
              (QSet<QString>{"BR 22-0001 TESOURARIA BALANCETE MARCO 2024.pdf",
                             "BR 22-0001 TESOURARIA BALANCETE MARCO 2024.meta.json", "UPPER.PDF", "part.pdf.tmp"}));
    EXPECT_EQ(runTask(storage_->listFileNames("NOPE/2024")), QSet<QString>{});
}

TEST_F(StorageListingTest, DocumentsSizeCountsEveryFile)
{
    // The 10 is the side file and the final 4 the four one-byte files that are never listed: the
    // size covers them too, 3614 bytes in all.
    EXPECT_EQ(runTask(storage_->getDocumentsSize()), 100 + 10 + 200 + 300 + 400 + 500 + 600 + 700 + 800 + 4);
}

TEST_F(StorageListingTest, LinksAreFollowedByBrowsingButNotBySelections)
{
    const QString outside = outsideFolder();
    // Minute 30 is later than everything SetUp writes, so this file comes first if the link is
    // followed.
    writeFile(outside + "/2024/MARCO/BR 22-0001 ARQUIVO MARCO 2024.pdf", "o", at(30));
    ASSERT_TRUE(QFile::link(outside, documents() + "/ARQUIVO"));
    // Leads back to the root of the tree, so a walk that followed links without limit would go
    // round in circles.
    ASSERT_TRUE(QFile::link(documents(), documents() + "/TESOURARIA/loop"));
    EXPECT_EQ(runTask(storage_->getRecentFiles(1)).at(0).department, "ARQUIVO");
    // The linked file has this very locality, so only its place behind a link keeps it out of the
    // selection.
    for (const PdfFileInfo &record :
         runTask(storage_->listFolderFiles(std::nullopt, QString("BR 22-0001"), std::nullopt, std::nullopt)))
        EXPECT_NE(record.department, "ARQUIVO");
    // Asked for by name, the linked folder is listed, but its files lie elsewhere: deleting
    // them is refused and they survive.
    EXPECT_EQ(runTask(storage_->listFolderFiles(QString("ARQUIVO"), std::nullopt, std::nullopt, std::nullopt)).size(),
              1);
    EXPECT_THROW(runTask(storage_->deleteFolderFiles(QString("ARQUIVO"), std::nullopt, std::nullopt, std::nullopt)),
                 FileSystemException);
    EXPECT_TRUE(exists(outside + "/2024/MARCO/BR 22-0001 ARQUIVO MARCO 2024.pdf"));
}

TEST_F(StorageListingTest, FolderNamesFromOutsideCannotLeaveTheTree)
{
    EXPECT_THROW(runTask(storage_->getYears("..")), ArgumentError);
    // From TESOURARIA/2024 three steps up end in the parent of the documents folder.
    EXPECT_THROW(runTask(storage_->getFiles("TESOURARIA", 2024, "../../..")), ArgumentError);
    EXPECT_THROW(runTask(storage_->listFileNames("TESOURARIA/../..")), ArgumentError);
    // No ".." here: a department must be a single folder name, so a separator alone is refused.
    EXPECT_THROW(runTask(storage_->deleteFolderFiles(QString("a/b"), std::nullopt, std::nullopt, std::nullopt)),
                 ArgumentError);
}

} // namespace
} // namespace paginor::test

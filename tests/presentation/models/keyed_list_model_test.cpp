/*
 * Checks that the folder and file list models turn a new list into changes of single rows, so that
 * rows which stay keep their identity for a view. Lists are handed over whole, and the model finds
 * the difference to what it already holds. Signal spies count from the moment they are made and
 * are therefore set up after the first fill wherever only the later steps matter.
 */
#include "presentation/models/file_list_model.h"
#include "presentation/models/folder_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

QStringList titlesOf(const FolderListModel &model)
{
    QStringList titles;
    for (int row = 0; row < model.rowCount(); ++row)
        titles.append(model.data(model.index(row), FolderListModel::TitleRole).toString());
    return titles;
}

PdfFileInfo fileNamed(const QString &name)
{
    PdfFileInfo file;
    // The path follows from the name, and a file row is recognised by its path, so equal names
    // mean the same row.
    file.path = "/d/A/2024/MARCO/" + name;
    file.name = name;
    file.department = "A";
    file.year = 2024;
    file.month = "MARCO";
    file.size = 10;
    return file;
}

TEST(KeyedListModel, ReachesEveryNextListRowByRowWithoutReset)
{
    // Each list starts from the one before it, so the order matters: {"C", "A"} tests a removal
    // and a move after A, B, C, and {"B", "B", "A"} brings in a duplicate title.
    const QStringList steps[] = {
        {"A", "B", "C"},
        {"A", "B", "C"},
        {"C", "A"},
        {"D", "C", "E", "A", "F"},
        {"F", "E", "D", "C", "A"},
        {"B", "B", "A"},
        {"A"},
        {},
        {"G", "H"},
    };
    FolderListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    for (const QStringList &titles : steps) {
        model.setTitles(titles);
        EXPECT_EQ(titlesOf(model), titles);
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts.count(), 0);
}

TEST(KeyedListModel, KeepsRowsThatStayAndSignalsOnlyWhatChanged)
{
    FolderListModel model;
    model.setTitles({"A", "B", "C"});
    // A persistent index follows its row through moves and turns invalid if the row is removed, so
    // it shows that C was moved and not made anew.
    const QPersistentModelIndex c(model.index(2));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &KeyedListModel::countChanged);

    model.setTitles({"A", "B", "C"});
    EXPECT_EQ(inserted.count() + removed.count() + changed.count() + counts.count(), 0);

    model.setTitles({"C", "X", "A"});
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    // B leaves and X comes, so the count goes from 3 to 3 and is not signalled.
    EXPECT_EQ(counts.count(), 0);
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(c.row(), 0);

    // Same path, new size: a change of that row, not a new row.
    FileListModel files;
    PdfFileInfo file = fileNamed("a.pdf");
    files.setFiles({file});
    QSignalSpy fileChanges(&files, &QAbstractItemModel::dataChanged);
    QSignalSpy fileInserts(&files, &QAbstractItemModel::rowsInserted);
    file.size = 20;
    files.setFiles({file});
    EXPECT_EQ(fileChanges.count(), 1);
    EXPECT_EQ(fileInserts.count(), 0);
    EXPECT_EQ(files.get(0).value("size"), 20);
}

TEST(FileListModel, CarriesPartCountsWhenAskedTo)
{
    const auto file = fileNamed;
    FileListModel counted(true);
    FileListModel plain;
    const QList<PdfFileInfo> list = {file("X (1).pdf"), file("X (2).pdf"), file("Y.pdf")};
    counted.setFiles(list);
    plain.setFiles(list);
    EXPECT_EQ(counted.data(counted.index(1), FileListModel::TotalPartsRole), 2);
    EXPECT_TRUE(counted.data(counted.index(2), FileListModel::TotalPartsRole).isNull());
    EXPECT_TRUE(plain.data(plain.index(1), FileListModel::TotalPartsRole).isNull());

    // A new part changes the count of the rows already there.
    QSignalSpy changes(&counted, &QAbstractItemModel::dataChanged);
    counted.setFiles(list + QList<PdfFileInfo>{file("X (3).pdf")});
    // Both older X rows go from 2 parts to 3, Y stays without a count, and the new row is an
    // insert rather than a change.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(counted.data(counted.index(0), FileListModel::TotalPartsRole), 3);
}

} // namespace
} // namespace paginor

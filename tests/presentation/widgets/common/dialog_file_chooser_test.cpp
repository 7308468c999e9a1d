#include "presentation/widgets/common/dialog_file_chooser.h"
#include "presentation/widgets/common/file_chooser_columns.h"

#include "support/fake_file_chooser.h"
#include "support/task_runner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace paginor {
namespace {

const FileFilter kImages{QStringLiteral("Imagens"), {"jpg", "jpeg", "png"}};

// A folder with an upper-case photo, a lower-case one and a text file.
class DialogFileChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char *name : {"FOTO.JPG", "b.png", "c.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }

    // Opens the chooser, lets `act` answer its dialog once it lists what it shows, and
    // answers what the chooser gave.
    QStringList chooseWith(FileChoice choice, const std::function<void(QFileDialog *)> &act)
    {
        DialogFileChooser chooser;
        auto task = chooser.choose(std::move(choice));
        QFileDialog *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<QFileDialog *>(widget); found && found->isVisible())
                dialog = found;
        }
        EXPECT_TRUE(dialog);
        if (dialog)
            act(dialog);
        return test::runTask(std::move(task));
    }

    // The names the dialog lists in its folder, once it has read it.
    static QStringList listed(QFileDialog *dialog)
    {
        auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
        QStringList names;
        const bool read = QTest::qWaitFor(
            [&] {
                names.clear();
                QAbstractItemModel *model = view->model();
                for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                    names << model->index(row, 0, view->rootIndex()).data().toString();
                return names.size() >= 2;
            },
            3000);
        EXPECT_TRUE(read);
        QTest::qWait(100);
        names.clear();
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        names.sort();
        return names;
    }

    QTemporaryDir folder;
};

TEST_F(DialogFileChooserTest, ImageFilterIgnoresCaseAndSeveralFilesAreChosen)
{
    QStringList shown;
    const QStringList chosen = chooseWith(
        {FileChoice::Mode::files, QStringLiteral("Importar"), {kImages}, folder.path()}, [&](QFileDialog *dialog) {
            shown = listed(dialog);
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"FOTO.JPG\" \"b.png\""));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    EXPECT_EQ(shown, (QStringList{"FOTO.JPG", "b.png"}));
    EXPECT_EQ(chosen, (QStringList{folder.filePath("FOTO.JPG"), folder.filePath("b.png")}));
}

TEST_F(DialogFileChooserTest, OneFileFolderAndCancel)
{
    const QStringList one =
        chooseWith({FileChoice::Mode::file, {}, {kImages}, folder.path()}, [&](QFileDialog *dialog) {
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            dialog->selectFile(folder.filePath("b.png"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    EXPECT_EQ(one, QStringList{folder.filePath("b.png")});

    const QStringList chosenFolder =
        chooseWith({FileChoice::Mode::folder, {}, {}, folder.path()}, [&](QFileDialog *dialog) {
            EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    EXPECT_EQ(chosenFolder, QStringList{folder.path()});

    const QStringList cancelled = chooseWith({FileChoice::Mode::files, {}, {kImages}, folder.path()},
                                             [](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_TRUE(cancelled.isEmpty());
}

TEST_F(DialogFileChooserTest, OpensInTheHomeFolderThenWhereTheLastChoiceWasMade)
{
    DialogFileChooser chooser;
    const FileChoice unplaced{FileChoice::Mode::files, {}, {kImages}, {}};
    EXPECT_EQ(chooser.startFolderFor(unplaced), QDir::homePath());
    EXPECT_EQ(chooser.startFolderFor({FileChoice::Mode::files, {}, {kImages}, folder.path()}), folder.path());

    auto task = chooser.choose(unplaced);
    QFileDialog *dialog = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<QFileDialog *>(widget); found && found->isVisible())
            dialog = found;
    }
    ASSERT_TRUE(dialog);
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir::homePath());
    dialog->setDirectory(folder.path());
    dialog->selectFile(folder.filePath("b.png"));
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_EQ(test::runTask(std::move(task)), QStringList{folder.filePath("b.png")});

    EXPECT_EQ(QDir(chooser.startFolderFor(unplaced)).absolutePath(), QDir(folder.path()).absolutePath());
}

// The detail columns follow the program's locale, not the system's (English here).
TEST(DialogFileChooser, FilterLinesSpellEveryCase)
{
    EXPECT_EQ(DialogFileChooser::nameFilters({kImages, {QStringLiteral("PDF"), {"pdf"}}}),
              (QStringList{"Imagens (*.[jJ][pP][gG] *.[jJ][pP][eE][gG] *.[pP][nN][gG])", "PDF (*.[pP][dD][fF])"}));
}

TEST(FileChooser, FolderIsTheFirstPathOrNoneWhenCancelled)
{
    test::FakeFileChooser chooser;
    chooser.picks = {{QStringLiteral("/home/ana/Piedade")}, {}};
    EXPECT_EQ(test::runTask(chooser.chooseFolder()), QStringLiteral("/home/ana/Piedade"));
    EXPECT_EQ(test::runTask(chooser.chooseFolder()), std::nullopt);
    ASSERT_EQ(chooser.asked.size(), 2);
    EXPECT_EQ(chooser.asked.first().mode, FileChoice::Mode::folder);
}

TEST_F(DialogFileChooserTest, DetailColumnsSpeakTheProgramsLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QFile photo(folder.filePath("b.png"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write(QByteArray(1536, 'x'));
    photo.close();
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    ASSERT_TRUE(photo.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(9, 7)), QFileDevice::FileModificationTime));
    photo.close();

    QStringList row;
    chooseWith({FileChoice::Mode::file, {}, {kImages}, folder.path()}, [&](QFileDialog *dialog) {
        listed(dialog);
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_TRUE(view);
        QAbstractItemModel *model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
            if (model->index(r, 0, view->rootIndex()).data().toString() != QLatin1String("b.png"))
                continue;
            for (int column = 0; column < 4; ++column) {
                const QModelIndex cell = model->index(r, column, view->rootIndex());
                const auto *columns = qobject_cast<FileChooserColumns *>(view->itemDelegateForColumn(column));
                row << (columns ? columns->shownText(cell) : cell.data().toString());
            }
        }
        dialog->reject();
    });
    QLocale::setDefault(before);
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[1], "1,50 KiB");
    EXPECT_EQ(row[3], "05/03/2026 09:07");
}

} // namespace

} // namespace paginor

/*
 * Drives the file chooser through its real Qt dialog, with no user present. choose() returns a
 * task that is still waiting while the dialog is open; the test finds the dialog among the
 * top-level widgets, acts on it, and then runs the task to get the chosen paths. Inner widgets are
 * reached by the object names Qt gives them. Further tests look at the start folder, the layout
 * kept between openings, the filter text and the language of the detail columns.
 */
#include "presentation/widgets/common/dialog_file_chooser.h"
#include "presentation/widgets/common/file_chooser_columns.h"

#include "support/fake_file_chooser.h"
#include "support/task_runner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace paginor {
namespace {

// The extensions are in lower case, while the folder below holds FOTO.JPG, so a match on exact
// case would miss it.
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
        // A new chooser remembers no folder or layout, so calls through this overload do not
        // affect one another.
        DialogFileChooser chooser;
        return chooseWith(chooser, std::move(choice), act);
    }

    static QStringList chooseWith(DialogFileChooser &chooser, FileChoice choice,
                                  const std::function<void(QFileDialog *)> &act)
    {
        // The task has to be started before the search, since that is what opens the dialog. It is
        // finished only at the end, after `act` has answered.
        auto task = chooser.choose(std::move(choice));
        QFileDialog *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<QFileDialog *>(widget); found && found->isVisible())
                dialog = found;
        }
        // A function that returns a value cannot use ASSERT, so a missing dialog is recorded here
        // and `act` is skipped.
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
        // The dialog reads its folder in the background, so the rows arrive some time after it
        // opens. Two rows are the images that the filter leaves of the three files.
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
        // Rows may still come or go after the first two appear, so the list is read once more
        // after a short pause. Without it, a text file arriving late could go unnoticed.
        QTest::qWait(100);
        names.clear();
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        // Sorting makes the result independent of the view's order. Capitals sort first, so
        // FOTO.JPG comes before b.png.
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
            // Several names are typed the way the dialog itself writes them, each in quotes with a
            // space between.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"FOTO.JPG\" \"b.png\""));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    // c.txt is missing from the list, and the upper-case photo is there.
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
            // Nothing is selected, so accepting gives the folder the dialog stands in.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    EXPECT_EQ(chosenFolder, QStringList{folder.path()});

    const QStringList cancelled = chooseWith({FileChoice::Mode::files, {}, {kImages}, folder.path()},
                                             [](QFileDialog *dialog) { dialog->reject(); });
    // Cancelling gives an empty list, not an error.
    EXPECT_TRUE(cancelled.isEmpty());
}

TEST_F(DialogFileChooserTest, OpensInTheHomeFolderThenWhereTheLastChoiceWasMade)
{
    DialogFileChooser chooser;
    const FileChoice unplaced{FileChoice::Mode::files, {}, {kImages}, {}};
    EXPECT_EQ(chooser.startFolderFor(unplaced), QDir::homePath());
    // A folder named in the request wins over the default.
    EXPECT_EQ(chooser.startFolderFor({FileChoice::Mode::files, {}, {kImages}, folder.path()}), folder.path());

    // Opened by hand instead of through chooseWith(), so that a missing dialog stops the test at
    // once.
    auto task = chooser.choose(unplaced);
    QFileDialog *dialog = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<QFileDialog *>(widget); found && found->isVisible())
            dialog = found;
    }
    ASSERT_TRUE(dialog);
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir::homePath());
    // Moves away from the folder the dialog opened in, as a user would, so that what is remembered
    // can only come from the choice itself.
    dialog->setDirectory(folder.path());
    dialog->selectFile(folder.filePath("b.png"));
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_EQ(test::runTask(std::move(task)), QStringList{folder.filePath("b.png")});

    // The same request, still without a folder, now starts where the chosen file lies. Both sides
    // go through QDir so that the paths are compared in the same form.
    EXPECT_EQ(QDir(chooser.startFolderFor(unplaced)).absolutePath(), QDir(folder.path()).absolutePath());
}

// The first opening shows a long document name in full; a later one opens as the user left
// the last: its size and its columns, in the folder of its own choice.
TEST_F(DialogFileChooserTest, NamesAreReadableAndTheUsersLayoutIsKept)
{
    const QString longName = QStringLiteral("AB 12-3456 TESOURARIA BALANCETE MARCO 2025.pdf");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The results fit nine tenths of the screen with a limit of 1000 x 640. 1366 x 740 goes over
    // the limit both ways, while 800 x 560 gives 720 x 504.
    EXPECT_EQ(DialogFileChooser::firstSize(QRect(0, 0, 1366, 740)), QSize(1000, 640));
    EXPECT_EQ(DialogFileChooser::firstSize(QRect(0, 0, 800, 560)), QSize(720, 504));

    DialogFileChooser chooser;
    QTemporaryDir other;
    chooseWith(chooser, {FileChoice::Mode::file, {}, {kImages}, folder.path()}, [&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->size(), DialogFileChooser::firstSize(screen));
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_TRUE(view);
        QHeaderView *header = view->header();
        // The name column must hold the icon as well as the text, so both widths are added.
        EXPECT_GE(header->sectionSize(0), view->fontMetrics().horizontalAdvance(longName) + view->iconSize().width());
        // Hidden columns take no room and count as zero.
        int others = 0;
        for (int column = 1; column < header->count(); ++column)
            others += header->isSectionHidden(column) ? 0 : header->sectionSize(column);
        // No room is left over beside the columns while the name could use it.
        EXPECT_GE(header->sectionSize(0) + others, view->viewport()->width());
        // The size and the date in full too.
        EXPECT_GE(header->sectionSize(1), view->fontMetrics().horizontalAdvance(QStringLiteral("999,99 KiB")));
        EXPECT_GE(header->sectionSize(3), view->fontMetrics().horizontalAdvance(QStringLiteral("05/03/2026 09:07")));

        // The layout is changed and the dialog then cancelled, so the next opening shows that size
        // and columns are kept even without a choice.
        dialog->resize(700, 480);
        header->resizeSection(0, 333);
        dialog->reject();
    });

    // The same chooser opens in another folder: the layout carries over, but the folder follows
    // the new request.
    chooseWith(chooser, {FileChoice::Mode::file, {}, {kImages}, other.path()}, [&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->size(), QSize(700, 480));
        EXPECT_EQ(dialog->findChild<QTreeView *>(QStringLiteral("treeView"))->header()->sectionSize(0), 333);
        EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(other.path()).absolutePath());
        dialog->reject();
    });
}

// The detail columns follow the program's locale, not the system's (English here).
TEST(DialogFileChooser, FilterLinesSpellEveryCase)
{
    // Each letter becomes a pair such as [jJ], so the pattern matches either case even where file
    // names are case-sensitive. The patterns of one filter share a line, separated by spaces.
    EXPECT_EQ(DialogFileChooser::nameFilters({kImages, {QStringLiteral("PDF"), {"pdf"}}}),
              (QStringList{"Imagens (*.[jJ][pP][gG] *.[jJ][pP][eE][gG] *.[pP][nN][gG])", "PDF (*.[pP][dD][fF])"}));
}

TEST(FileChooser, FolderIsTheFirstPathOrNoneWhenCancelled)
{
    test::FakeFileChooser chooser;
    // The fake answers its picks in turn: first one folder, then an empty list that stands for a
    // cancelled dialog.
    chooser.picks = {{QStringLiteral("/home/ana/Piedade")}, {}};
    EXPECT_EQ(test::runTask(chooser.chooseFolder()), QStringLiteral("/home/ana/Piedade"));
    // Cancelling gives no value, which a caller can tell apart from an empty path.
    EXPECT_EQ(test::runTask(chooser.chooseFolder()), std::nullopt);
    ASSERT_EQ(chooser.asked.size(), 2);
    EXPECT_EQ(chooser.asked.first().mode, FileChoice::Mode::folder);
}

TEST_F(DialogFileChooserTest, DetailColumnsSpeakTheProgramsLanguage)
{
    // A default-constructed QLocale copies the current default, which is put back further down.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QFile photo(folder.filePath("b.png"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    // 1536 bytes are 1.5 x 1024, shown as 1,50 KiB with the Brazilian decimal comma.
    photo.write(QByteArray(1536, 'x'));
    photo.close();
    // Setting a file time needs an open file. It is reopened for reading after the write has been
    // closed, so no later write can replace the time set here.
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    ASSERT_TRUE(photo.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(9, 7)), QFileDevice::FileModificationTime));
    photo.close();

    QStringList row;
    chooseWith({FileChoice::Mode::file, {}, {kImages}, folder.path()}, [&](QFileDialog *dialog) {
        // Called only for its wait: the rows must have been read before they are searched. The
        // names it returns are not needed.
        listed(dialog);
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_TRUE(view);
        QAbstractItemModel *model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
            if (model->index(r, 0, view->rootIndex()).data().toString() != QLatin1String("b.png"))
                continue;
            for (int column = 0; column < 4; ++column) {
                const QModelIndex cell = model->index(r, column, view->rootIndex());
                // A column with its own delegate shows text that differs from the model's, so the
                // delegate is asked for it. Other columns are read straight from the model.
                const auto *columns = qobject_cast<FileChooserColumns *>(view->itemDelegateForColumn(column));
                row << (columns ? columns->shownText(cell) : cell.data().toString());
            }
        }
        dialog->reject();
    });
    // Restored before the assertions below, as a failed ASSERT returns early and would leave later
    // tests in Portuguese.
    QLocale::setDefault(before);
    // Four cells also prove that b.png was found exactly once. Cell 1 is the size and cell 3 the
    // date.
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[1], "1,50 KiB");
    EXPECT_EQ(row[3], "05/03/2026 09:07");
}

} // namespace

} // namespace paginor

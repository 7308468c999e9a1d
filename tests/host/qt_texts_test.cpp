/*
 * Installs the Brazilian Portuguese texts once for the whole suite and then asks Qt itself for
 * button labels, file-model headers, a folder's type, dates and numbers. The installer's result is
 * kept in a static flag, and each test asserts it first, so a failed installation is reported as
 * such and not as a list of wrong words.
 */
#include "qt_texts.h"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

// The file chooser's buttons, columns and dates come from Qt itself, not from our screens.
class QtTextsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installed = QtTexts::installBrazilianPortuguese(*QCoreApplication::instance()); }
    // The default locale belongs to the process, so it is put back for suites that run after this
    // one in the same program.
    static void TearDownTestSuite() { QLocale::setDefault(QLocale::system()); }

    static inline bool installed = false;
};

TEST_F(QtTextsTest, QtOwnButtonsSpeakPortuguese)
{
    ASSERT_TRUE(installed);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Abrir"));
}

TEST_F(QtTextsTest, FileChooserColumnsSpeakPortuguese)
{
    ASSERT_TRUE(installed);
    QFileSystemModel model;
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // Section 3 is the modification date; sections 1 and 2 are size and type.
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Data de modificação"));
    // The type of a folder, asked under the context Qt 6 uses for it.
    QAbstractFileIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(QDir::homePath())), QStringLiteral("Pasta"));
}

TEST_F(QtTextsTest, DatesAndNumbersAreBrazilian)
{
    ASSERT_TRUE(installed);
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 16), QStringLiteral("d MMM yyyy")), QStringLiteral("16 dez. 2026"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 16), QLocale::ShortFormat), QStringLiteral("16/12/2026"));
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));
}

} // namespace
} // namespace paginor::host

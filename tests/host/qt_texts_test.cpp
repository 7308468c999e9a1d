#include "qt_texts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

// The file chooser's buttons come from Qt's own catalogue, not from our screens.
TEST(QtTextsTest, QtOwnButtonsSpeakPortugueseOnceInstalled)
{
    ASSERT_TRUE(QtTexts::installBrazilianPortuguese(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Abrir"));
}

} // namespace
} // namespace paginor::host

// Headless test main shared by every GoogleTest executable.
#include "support/test_environment.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    paginor::test::enterSandbox();
    // As the host: the file choosers are widget dialogs.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Paginor"));
    QGuiApplication::setOrganizationName(QStringLiteral("Paginor"));
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

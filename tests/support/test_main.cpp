// Headless test main shared by every GoogleTest executable.
#include "support/test_environment.h"

#include <QGuiApplication>

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    paginor::test::enterSandbox();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Paginor"));
    QGuiApplication::setOrganizationName(QStringLiteral("Paginor"));
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

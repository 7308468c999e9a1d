#include "walk/open_program.h"

#include "walk/screen_driver.h"

#include "app_delegate.h"
#include "desktop_identity.h"
#include "main_window.h"
#include "qt_texts.h"

#include <QApplication>
#include <QQuickWindow>
#include <QTest>

namespace paginor::walk {

QQuickWindow *openProgram(host::MainWindow &program)
{
    host::AppDelegate::install();
    host::DesktopIdentity::install();
    host::QtTexts::installBrazilianPortuguese(*qApp);
    if (!program.open())
        return nullptr;
    QQuickWindow *window = programWindow();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

} // namespace paginor::walk

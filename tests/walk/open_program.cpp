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

void closeProgram(std::unique_ptr<host::MainWindow> &program)
{
    // The close button's event: the window's closing handlers run, then it hides.
    if (QQuickWindow *window = programWindow())
        window->close();
    QTest::qWait(100);
    // The host's loop ends with the last window and its main returns: the window goes with it.
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(100);
}

} // namespace paginor::walk

#include "app_delegate.h"
#include "desktop_identity.h"
#include "main_window.h"
#include "qt_texts.h"
#include "tunables_restart.h"

// A widgets application: the file choosers are widget dialogs.
#include <QApplication>

int main(int argc, char *argv[])
{
    paginor::host::restartWithTunables(argv);
    QApplication app(argc, argv);
    paginor::host::AppDelegate::install();
    paginor::host::DesktopIdentity::install();
    paginor::host::QtTexts::installBrazilianPortuguese(app);

    paginor::host::MainWindow window;
    if (!window.open())
        return 1;
    // Ends with the loop's own status: 0 once the last window has closed.
    return QApplication::exec();
}

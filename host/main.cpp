#include "app_delegate.h"
#include "command_line.h"
#include "desktop_identity.h"
#include "main_window.h"
#include "orderly_end.h"
#include "qt_texts.h"
#include "tunables_restart.h"

#include "core/utils/console_line.h"
#include "infrastructure/services/single_run.h"

// A widgets application: the file choosers are widget dialogs.
#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = paginor::host::answerCommandLine(argc, argv))
        return *answered;
    paginor::host::restartWithTunables(argv);
    QApplication app(argc, argv);
    // One run at a time over the same folders: a second start brings the running window
    // forward and ends, before it sweeps or writes anything.
    paginor::SingleRun run;
    if (!run.claim()) {
        if (run.showRunning())
            return 0;
        paginor::printConsoleLine(QStringLiteral("O Paginor já está aberto, mas não respondeu."));
        return 1;
    }
    paginor::host::OrderlyEnd::install();
    paginor::host::AppDelegate::install();
    paginor::host::DesktopIdentity::install();
    paginor::host::QtTexts::installBrazilianPortuguese(app);

    int status = 1;
    {
        paginor::host::MainWindow window;
        // Ends with the loop's own status: 0 once the last window has closed.
        if (window.open())
            status = QApplication::exec();
    }
    // An orderly end, a signal's too, leaves nothing of the run in the temporary folder.
    paginor::host::OrderlyEnd::finish();
    return status;
}

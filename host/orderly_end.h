#pragma once

namespace paginor::host {

// How a run ends. Closing the window ends the loop, and the host then removes what the run
// kept in the temporary folder (the Piedade session's document photos among it). SIGTERM (a
// logout, a shutdown, `systemctl --user stop`), SIGINT (Ctrl+C) and SIGHUP (the terminal
// closed) end the run the same way, by closing the window; the display going away removes the
// run's folder and ends the process at once, with status 1, as Qt's X11 back-end would.
class OrderlyEnd
{
public:
    // Once, after the application object exists and before its loop runs.
    static void install();
    // After the loop has returned and the window is gone: waits for the background work that
    // may still write in the temporary folder, then removes the run's folder, and the private
    // temporary folder with it once no other run uses it.
    static void finish();
};

} // namespace paginor::host

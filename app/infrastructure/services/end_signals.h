#pragma once

#include <functional>

namespace paginor {

// The signals that ask a desktop program to end: SIGTERM (a logout, a shutdown, `systemctl
// --user stop`), SIGINT (Ctrl+C) and SIGHUP (the terminal closed). Their handler only writes a
// byte down a socket pair; the loop reads it and calls `end`, so the program ends in its own
// time and order instead of where the signal found it.
class EndSignals
{
public:
    // Once, after the application object exists; `end` runs on its loop at each such signal.
    // Without a socket pair the signals keep their default (the process ends at once).
    static void install(std::function<void()> end);
};

} // namespace paginor

#include "tunables_restart.h"

#include "launcher/start_tunables.h"

#include <unistd.h>

namespace paginor::host {

void restartWithTunables(char **argv)
{
    if (!StartTunables::apply())
        return;
    execv("/proc/self/exe", argv);
    // Still here: the program goes on with glibc's defaults.
}

} // namespace paginor::host

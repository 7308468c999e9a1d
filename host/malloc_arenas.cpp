#include "malloc_arenas.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <unistd.h>
#endif

namespace paginor::host {

void limitMallocArenas(char **argv)
{
#if defined(__GLIBC__)
    if (std::getenv("MALLOC_ARENA_MAX"))
        return;
    setenv("MALLOC_ARENA_MAX", "2", 1);
    execv("/proc/self/exe", argv);
    // Still here: the program goes on with glibc's default arenas.
#else
    (void)argv;
#endif
}

} // namespace paginor::host

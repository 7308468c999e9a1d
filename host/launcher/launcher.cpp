// The installed program: puts the allocator settings in place and executes the real program
// beside it, so that its libraries are loaded once and with them. Links neither Qt nor
// OpenCV, so it costs a few milliseconds.
#include "start_tunables.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char *argv[])
{
    (void)argc;
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "Paginor: não foi possível localizar o programa: %s\n", std::strerror(errno));
        return 127;
    }
    std::string program(self, static_cast<std::size_t>(length));
    program.erase(program.rfind('/') + 1);
    program += PAGINOR_PROGRAM_NAME;

    paginor::host::StartTunables::apply();
    // argv[0] stays the launcher's: the toolkit names the application after it.
    execv(program.c_str(), argv);
    std::fprintf(stderr, "Paginor: não foi possível iniciar %s: %s\n", program.c_str(), std::strerror(errno));
    return 127;
}

// The installed program: puts the allocator settings in place and executes the real program
// beside it (in the build) or in its private folder once installed (PAGINOR_PROGRAM_FOLDER,
// relative to the launcher's), so that its libraries are loaded once and with them.
// Links neither Qt nor OpenCV, so it costs a few milliseconds.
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
    std::string folder(self, static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/') + 1);
    std::string program = folder + PAGINOR_PROGRAM_NAME;
    if (access(program.c_str(), X_OK) != 0)
        program = folder + PAGINOR_PROGRAM_FOLDER "/" PAGINOR_PROGRAM_NAME;

    paginor::host::StartTunables::apply();
    // argv[0] stays the launcher's: the toolkit names the application after it.
    execv(program.c_str(), argv);
    std::fprintf(stderr, "Paginor: não foi possível iniciar %s: %s\n", program.c_str(), std::strerror(errno));
    return 127;
}

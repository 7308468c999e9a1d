// Preloaded into a child process (LD_PRELOAD) to kill it at an exact point of a file
// operation: PAGINOR_KILL_AFTER="rename:NAME.pdf" sends SIGKILL to the process right after a
// successful rename onto a file called NAME.pdf, "unlink:NAME.pdf.tmp" right after that file
// was unlinked. Nothing else changes: every call goes on to the C library's own function.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool isKillPoint(const char *call, const char *path)
{
    const char *wanted = std::getenv("PAGINOR_KILL_AFTER");
    if (!wanted || !path)
        return false;
    const char *colon = std::strchr(wanted, ':');
    if (!colon)
        return false;
    const size_t callLength = size_t(colon - wanted);
    if (std::strlen(call) != callLength || std::strncmp(wanted, call, callLength) != 0)
        return false;
    const char *slash = std::strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    return std::strcmp(name, colon + 1) == 0;
}

void killIfWanted(int result, const char *call, const char *path)
{
    if (result == 0 && isKillPoint(call, path))
        ::kill(::getpid(), SIGKILL);
}

template<typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    const int result = real(from, to);
    killIfWanted(result, "rename", to);
    return result;
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    const int result = real(fromFolder, from, toFolder, to, flags);
    killIfWanted(result, "rename", to);
    return result;
}

int unlink(const char *path)
{
    static const auto real = next<int (*)(const char *)>("unlink");
    const int result = real(path);
    killIfWanted(result, "unlink", path);
    return result;
}

} // extern "C"

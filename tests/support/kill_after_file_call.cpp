// Preloaded into a child process (LD_PRELOAD) to kill it at an exact point of a file
// operation. Nothing else changes: every call goes on to the C library's own function.
// - PAGINOR_KILL_AFTER="rename:NAME.pdf" sends SIGKILL to the process right after a successful
//   rename onto a file called NAME.pdf, "unlink:NAME.pdf.tmp" right after that file was
//   unlinked. A name ending in "*" stands for every name that begins with the rest.
// - PAGINOR_KILL_BEFORE="rename:run-*" kills it instead of making such a call.
// - PAGINOR_KILL_AFTER_STEP="N" kills it right after the Nth successful rename or unlink of a
//   path that begins with PAGINOR_KILL_STEPS_UNDER (for a rename, the path it renames onto).
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

bool matches(const char *wanted, const char *call, const char *path)
{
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
    const char *pattern = colon + 1;
    const size_t patternLength = std::strlen(pattern);
    if (patternLength > 0 && pattern[patternLength - 1] == '*')
        return std::strncmp(name, pattern, patternLength - 1) == 0;
    return std::strcmp(name, pattern) == 0;
}

void killNow()
{
    ::kill(::getpid(), SIGKILL);
}

void killBeforeIfWanted(const char *call, const char *path)
{
    if (matches(std::getenv("PAGINOR_KILL_BEFORE"), call, path))
        killNow();
}

std::atomic<long> steps{0};

bool isCountedStep(const char *path)
{
    const char *wanted = std::getenv("PAGINOR_KILL_AFTER_STEP");
    const char *under = std::getenv("PAGINOR_KILL_STEPS_UNDER");
    if (!wanted || !under || !*under || !path || std::strncmp(path, under, std::strlen(under)) != 0)
        return false;
    return steps.fetch_add(1) + 1 == std::atol(wanted);
}

void killAfterIfWanted(int result, const char *call, const char *path)
{
    if (result != 0)
        return;
    if (matches(std::getenv("PAGINOR_KILL_AFTER"), call, path) || isCountedStep(path))
        killNow();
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
    killBeforeIfWanted("rename", to);
    const int result = real(from, to);
    killAfterIfWanted(result, "rename", to);
    return result;
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    killBeforeIfWanted("rename", to);
    const int result = real(fromFolder, from, toFolder, to, flags);
    killAfterIfWanted(result, "rename", to);
    return result;
}

int unlink(const char *path)
{
    static const auto real = next<int (*)(const char *)>("unlink");
    killBeforeIfWanted("unlink", path);
    const int result = real(path);
    killAfterIfWanted(result, "unlink", path);
    return result;
}

} // extern "C"

/*
 * Adds the two allocator settings to the environment without replacing values already there.
 * apply() passes the current GLIBC_TUNABLES to tunablesWith(), which appends the huge page entry
 * unless names() finds one, and writes the variable back only if it changed.
 */
#include "start_tunables.h"

#include <cstdlib>
#include <cstring>

namespace paginor::host {

namespace {

constexpr const char *kHugePages = "glibc.malloc.hugetlb";

// True when the colon-separated list names the tunable (any value).
bool names(const std::string &list, const char *tunable)
{
    const std::size_t length = std::strlen(tunable);
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        // The '=' must follow the name directly, so a longer name with the same beginning does not
        // match. The length test comes first and keeps that index inside the entry.
        if (end - start > length && list.compare(start, length, tunable) == 0 && list[start + length] == '=')
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::string StartTunables::tunablesWith(const char *current)
{
    std::string tunables = current ? current : "";
    if (names(tunables, kHugePages))
        return tunables;
    // "a=1" becomes "a=1:glibc.malloc.hugetlb=1"; an empty value gets no leading colon.
    if (!tunables.empty())
        tunables += ':';
    tunables += kHugePages;
    tunables += "=1";
    return tunables;
}

bool StartTunables::apply()
{
    bool changed = false;
    if (!std::getenv("MALLOC_ARENA_MAX")) {
        setenv("MALLOC_ARENA_MAX", "2", 1);
        changed = true;
    }
    const char *current = std::getenv("GLIBC_TUNABLES");
    const std::string tunables = tunablesWith(current);
    // The null test must come first: comparing a std::string with a null pointer is undefined.
    if (!current || tunables != current) {
        setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
        changed = true;
    }
    return changed;
}

} // namespace paginor::host

#pragma once

#include <string>

namespace paginor::host {

// The C library's allocator settings the program runs with. glibc reads them only when a
// process starts, so they must be in the environment before the program's libraries load:
// the launcher puts them there and then executes the program.
//
// MALLOC_ARENA_MAX=2: glibc gives each thread that meets a busy heap an arena of its own, up
// to eight per core, and keeps what the image, recognition and decode workers freed in them
// resident (the editor's resident size grew by some fourteen pictures over thirty pages).
//
// glibc.malloc.hugetlb=1: large buffers are backed by transparent huge pages, so that a fresh
// 36 MB picture is touched in 2 MB steps instead of 4 KB page faults (a 12 MP decode into a
// fresh buffer went from about 200 ms to about 50 ms).
//
// A value the user already set is kept.
class StartTunables
{
public:
    // The GLIBC_TUNABLES value to run with, given the current one (null when unset).
    static std::string tunablesWith(const char *current);

    // Puts both settings into this process's environment; true when one of them was missing.
    static bool apply();
};

} // namespace paginor::host

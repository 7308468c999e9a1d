#pragma once

namespace paginor::host {

// The launcher (launcher/launcher.cpp) starts the program with the allocator settings of
// StartTunables already in its environment. Started some other way (directly, or by a
// program of its own such as the editor's memory walk), it executes itself again with them,
// which loads its libraries a second time. Call first in main; returns only when the
// settings are in place or the restart failed.
void restartWithTunables(char **argv);

} // namespace paginor::host

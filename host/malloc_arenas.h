#pragma once

namespace paginor::host {

// glibc gives each thread that meets a busy heap an arena of its own, up to eight per core,
// and keeps what the image, recognition and decode workers freed in them resident: the
// editor's resident size grew by some fourteen pictures over thirty pages. Two arenas keep it
// close to what is in use; the workers' large page buffers are mapped apart anyway.
//
// The limit is read when the C library starts (set later through mallopt it was seen to
// change nothing), so without it in the environment the program starts itself again with it.
// Call first in main; returns only when the limit is in place or the restart failed.
void limitMallocArenas(char **argv);

} // namespace paginor::host

#pragma once

#include <cstddef>

namespace paginor {

// While one is alive on a thread, the large OpenCV matrices (4 MiB and more) that the thread
// releases are kept, and the next large matrix the thread makes takes the smallest kept
// buffer it fits in instead of fresh memory. A 12 MP page goes through several full-size
// steps (decode, rotation, warp, the filter's colour conversions and blurs); first touching
// a fresh buffer's pages cost more than the step's own arithmetic. Kept buffers are freed
// when the scope ends, or at once when a larger matrix is asked for, so that no more memory
// is held than without recycling. Matrices that outlive the scope stay valid and are freed
// as usual. One scope per background job; nothing is shared between threads.
class BufferRecyclingScope
{
public:
    BufferRecyclingScope();
    ~BufferRecyclingScope();

    BufferRecyclingScope(const BufferRecyclingScope &) = delete;
    BufferRecyclingScope &operator=(const BufferRecyclingScope &) = delete;

    // Makes the recycling allocator OpenCV's default (it behaves as OpenCV's own outside a
    // scope). Done by the first scope; call it earlier, before any worker runs, to keep the
    // switch away from running workers.
    static void installAllocator();

    // Matrices of at least this many bytes are recycled.
    static constexpr std::size_t kLargeBuffer = std::size_t{4} << 20;

    // The buffers of one scope (opaque; the allocator's).
    struct Buffers;

private:
    Buffers *buffers_;
    Buffers *outer_;
};

} // namespace paginor

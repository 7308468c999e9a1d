#include "infrastructure/services/image/buffer_recycling_scope.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <vector>

namespace paginor {

struct BufferRecyclingScope::Buffers
{
    struct Buffer
    {
        void *memory;
        std::size_t capacity;
    };
    // Large buffers handed out in this scope, and those released again.
    std::vector<Buffer> live;
    std::vector<Buffer> kept;

    void freeKept()
    {
        for (const Buffer &buffer : kept)
            cv::fastFree(buffer.memory);
        kept.clear();
    }
};

namespace {

thread_local BufferRecyclingScope::Buffers *activeBuffers = nullptr;

// OpenCV's C value for "no step given" (types_c.h), which its own allocator compares with.
constexpr std::size_t kAutoStep = 0x7fffffff;

// OpenCV's standard allocation (the same steps and fastMalloc), with large buffers passing
// through the thread's scope when there is one.
class RecyclingAllocator final : public cv::MatAllocator
{
public:
    cv::UMatData *allocate(int dims, const int *sizes, int type, void *data0, std::size_t *step, cv::AccessFlag,
                           cv::UMatUsageFlags) const override
    {
        std::size_t total = CV_ELEM_SIZE(type);
        for (int i = dims - 1; i >= 0; --i) {
            if (step) {
                if (data0 && step[i] != kAutoStep) {
                    CV_Assert(total <= step[i]);
                    total = step[i];
                } else {
                    step[i] = total;
                }
            }
            total *= static_cast<std::size_t>(sizes[i]);
        }
        auto *u = new cv::UMatData(this);
        u->data = u->origdata = data0 ? static_cast<uchar *>(data0) : static_cast<uchar *>(take(total));
        u->size = total;
        if (data0)
            u->flags |= cv::UMatData::USER_ALLOCATED;
        return u;
    }

    bool allocate(cv::UMatData *u, cv::AccessFlag, cv::UMatUsageFlags) const override { return u != nullptr; }

    void deallocate(cv::UMatData *u) const override
    {
        if (!u)
            return;
        CV_Assert(u->urefcount == 0);
        CV_Assert(u->refcount == 0);
        if (!(u->flags & cv::UMatData::USER_ALLOCATED)) {
            give(u->origdata);
            u->origdata = nullptr;
        }
        delete u;
    }

private:
    static void *take(std::size_t total)
    {
        BufferRecyclingScope::Buffers *buffers = activeBuffers;
        if (!buffers || total < BufferRecyclingScope::kLargeBuffer)
            return cv::fastMalloc(total);
        auto &kept = buffers->kept;
        const auto best = std::min_element(kept.begin(), kept.end(), [total](const auto &a, const auto &b) {
            // Those too small sort last.
            return (a.capacity >= total) && (b.capacity < total || a.capacity < b.capacity);
        });
        BufferRecyclingScope::Buffers::Buffer buffer{};
        if (best != kept.end() && best->capacity >= total) {
            buffer = *best;
            kept.erase(best);
        } else {
            // None fits: what is kept would only add to the peak.
            buffers->freeKept();
            buffer = {cv::fastMalloc(total), total};
        }
        // An entry left by a matrix that another thread released may name the same address.
        std::erase_if(buffers->live, [&buffer](const auto &b) { return b.memory == buffer.memory; });
        buffers->live.push_back(buffer);
        return buffer.memory;
    }

    static void give(void *memory)
    {
        if (BufferRecyclingScope::Buffers *buffers = activeBuffers) {
            auto &live = buffers->live;
            const auto found =
                std::find_if(live.begin(), live.end(), [memory](const auto &b) { return b.memory == memory; });
            if (found != live.end()) {
                buffers->kept.push_back(*found);
                live.erase(found);
                return;
            }
        }
        cv::fastFree(memory);
    }
};

} // namespace

void BufferRecyclingScope::installAllocator()
{
    // Never destroyed: matrices may be released until the process ends.
    static RecyclingAllocator *const allocator = [] {
        auto *made = new RecyclingAllocator;
        cv::Mat::setDefaultAllocator(made);
        return made;
    }();
    (void)allocator;
}

BufferRecyclingScope::BufferRecyclingScope()
    : buffers_(new Buffers)
    , outer_(activeBuffers)
{
    installAllocator();
    activeBuffers = buffers_;
}

BufferRecyclingScope::~BufferRecyclingScope()
{
    activeBuffers = outer_;
    // Buffers still in use belong to matrices that outlive the scope: freed when they go.
    buffers_->freeKept();
    delete buffers_;
}

} // namespace paginor

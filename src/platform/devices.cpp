#include "platform/devices.hpp"

#include <malloc.h>

namespace platform {

// Pictures and sounds come and go by the megabyte. The allocator would soon keep blocks that large in
// the heap, where what is freed stays with the process; on pages of their own, they go back at once.
Devices::LargeBlocksApart::LargeBlocksApart() {
#ifdef M_MMAP_THRESHOLD
    constexpr int ownPagesFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, ownPagesFrom);
#endif
}

} // namespace platform

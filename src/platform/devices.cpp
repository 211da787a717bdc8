#include "platform/devices.hpp"

#include <malloc.h>

namespace platform {

// Pictures come and go by the megabyte. The allocator would soon keep blocks that large in the heap, where
// what is freed stays with the process; on pages of their own, they go back at once. Smaller blocks stay
// in the heap, where a game's opening finds them again without asking the system for fresh pages.
Devices::LargeBlocksApart::LargeBlocksApart() {
#ifdef M_MMAP_THRESHOLD
    constexpr int ownPagesFrom = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, ownPagesFrom);
#endif
}

} // namespace platform

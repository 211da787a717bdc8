/*
 * Runs one job on an SDL thread, or within the constructor if none starts, and keeps what it
 * throws for await.
 */
#include "platform/side_thread.hpp"

#include <SDL_thread.h>

#include <utility>

namespace platform {

SideThread::SideThread(const char* name, std::function<void()> job) : job_(std::move(job)) {
    thread_ = SDL_CreateThread(
        [](void* side) {
            static_cast<SideThread*>(side)->run();
            return 0;
        },
        name, this);
    if (!thread_)
        run();
}

SideThread::~SideThread() {
    if (thread_)
        SDL_WaitThread(thread_, nullptr);
}

void SideThread::await() {
    // Emptied here, so that neither a second await nor the destructor waits on a freed thread.
    if (thread_)
        SDL_WaitThread(std::exchange(thread_, nullptr), nullptr);
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void SideThread::run() noexcept {
    try {
        job_();
    } catch (...) {
        failure_ = std::current_exception();
    }
    // Set last, so whoever sees it also sees the job's writes.
    done_.store(true, std::memory_order_release);
}

} // namespace platform

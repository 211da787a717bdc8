#pragma once

#include <atomic>
#include <exception>
#include <functional>

struct SDL_Thread;

namespace platform {

/// A job that runs beside the event thread, on SDL's own kind of thread, for which SDL frees what it kept
/// when the thread ends; at once, where no thread can be had.
class SideThread {
public:
    SideThread(const char* name, std::function<void()> job);
    /// Waits for the job, and lets go of what it threw.
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }

    /// Waits for the job, and throws what it threw.
    void await();

private:
    void run() noexcept;

    std::function<void()> job_;
    std::exception_ptr failure_;
    std::atomic<bool> done_ = false;
    SDL_Thread* thread_ = nullptr;
};

} // namespace platform

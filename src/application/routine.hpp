/*
 * Wraps a coroutine handle so that its owner steps the body by hand and the frame is freed with
 * the owner.
 */
#pragma once

#include <coroutine>
#include <utility>

namespace quillo {

/// A coroutine that runs only when it is resumed, up to its next `co_await`.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Creating a routine runs none of its body; the first resume does.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Stopping at the end keeps the frame alive, so isDone can still ask it and the destructor
        // frees it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Passes the exception on to whoever called resume.
        void unhandled_exception() { throw; }
    };

    // The source is left with an empty handle, so the frame is destroyed once.
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    bool isDone() const { return handle_.done(); }
    // Must not be called once isDone is true, nor on a routine that was moved from.
    void resume() const { handle_.resume(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

} // namespace quillo

#pragma once

#include "engine/core/signal.hpp"

#include <exception>
#include <string>

namespace engine {

/// Where the engine reports trouble. The app decides what becomes of it.
struct Diagnostics {
    /// Something could not be done, such as loading a picture, and the game goes on without it.
    Signal<const std::string&> problem;

    /// An exception ended a callback.
    Signal<const std::string&> crash;

    /// Runs a callback of the event loop, so that an exception ends that callback alone.
    template <class Function>
    void operator()(const Function& callback) const {
        try {
            callback();
        } catch (...) {
            reportCurrentException();
        }
    }

private:
    void reportCurrentException() const;
};

} // namespace engine

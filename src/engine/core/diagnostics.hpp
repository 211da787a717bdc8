#pragma once

#include "engine/core/signal.hpp"

#include <exception>
#include <string>
#include <string_view>

namespace engine {

/// An asset that was asked for by name.
struct Lookup {
    std::string_view kind;   ///< Such as "picture", "rig", "animation", "sound" or "text".
    std::string_view name;   ///< A resource name or file; a text's key; an animation's or skin's name.
    std::string_view within; ///< A text's group; the rig file of an animation or skin.
    bool found = true;       ///< False when it is missing, or something else stood in for it.
};

/// Where the engine reports trouble. The app decides what becomes of it.
struct Diagnostics {
    /// Something could not be done, such as loading a picture, and the game goes on without it.
    Signal<const std::string&> problem;

    /// Every asset that is asked for, found or not, for the checks of the shipped assets.
    Signal<const Lookup&> lookup;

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

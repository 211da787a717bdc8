#pragma once

#include <memory>
#include <stdexcept>

namespace engine {

/// A reference to a display object that knows when the object has been removed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T& node) : node_(&node), life_(node.life()) {}

    T* get() const { return life_.expired() ? nullptr : node_; }
    explicit operator bool() const { return !life_.expired(); }

    /// Throws when the object is gone, which ends the callback at fault instead of the game.
    T& operator*() const {
        if (life_.expired())
            throw std::logic_error("A display object was used after its removal");
        return *node_;
    }
    T* operator->() const { return &**this; }

private:
    T* node_ = nullptr;
    std::weak_ptr<const void> life_;
};

} // namespace engine

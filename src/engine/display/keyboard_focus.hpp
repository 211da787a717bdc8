#pragma once

#include "engine/core/input.hpp"
#include "engine/display/handle.hpp"

#include <string>

namespace engine {

class Node;

/// What takes the keyboard: a text box.
class KeyboardTarget {
public:
    virtual ~KeyboardTarget() = default;

    /// True when the key was used. The back key is never the target's.
    virtual bool handleKey(const Key& key) = 0;
    virtual void handleText(const std::string& text) = 0;
    /// What an input method has composed so far, not yet part of the text, with its caret.
    virtual void handleComposition(const std::string& text, std::size_t caret) = 0;
    virtual void lostKeyboard() = 0;
};

/// Which target has the keyboard: one at most, and none once it has been removed.
class KeyboardFocus {
public:
    KeyboardTarget* holder() const { return node_ ? target_ : nullptr; }
    bool isHeldBy(const KeyboardTarget& target) const { return holder() == &target; }

    /// The previous holder hears that it lost it.
    void give(Node& node, KeyboardTarget& target);
    /// Takes the keyboard from its holder, if it has one.
    void drop();

private:
    Handle<Node> node_;
    KeyboardTarget* target_ = nullptr;
};

} // namespace engine

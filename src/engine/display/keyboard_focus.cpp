/*
 * Hands the keyboard from one target to another, telling the loser.
 */
#include "engine/display/keyboard_focus.hpp"

#include "engine/display/node.hpp"

#include <utility>

namespace engine {

void KeyboardFocus::give(Node& node, KeyboardTarget& target) {
    if (holder() == &target)
        return;
    drop();
    node_ = node;
    target_ = &target;
}

void KeyboardFocus::drop() {
    KeyboardTarget* previous = holder();
    // Cleared before the call, so that lostKeyboard() finds no holder.
    node_ = {};
    target_ = nullptr;
    if (previous)
        previous->lostKeyboard();
}

} // namespace engine

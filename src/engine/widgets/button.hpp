#pragma once

#include "engine/display/group.hpp"
#include "engine/display/image.hpp"

namespace engine {

struct ButtonLook {
    std::string defaultFile;
    std::string overFile;     ///< Shown while it is pressed.
    std::optional<Size> size; ///< The pictures' own when absent.
};

/// An image button, centred on its position. It claims every touch on it, and follows one finger at a time.
class Button : public Group {
public:
    Button(Stage& stage, const ButtonLook& look);

    /// The finger that pressed the button was lifted on it.
    Signal<const Touch&> released;

    bool isPressed() const { return over_.isVisible; }

private:
    bool handleTouch(const Touch& touch) override;
    void onRemoved() override { released.cancelAll(); }
    void showPressed(bool pressed);

    Image& default_;
    Image& over_;
    std::optional<TouchId> finger_;
};

} // namespace engine

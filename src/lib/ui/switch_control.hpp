/*
 * Declares a two-way switch that keeps no separate flag for the choice. Which layer is visible is
 * the state. Each option brings a look for being selected and one for not, each made of a back
 * picture and an icon placed on their own.
 */
#pragma once

#include "engine/display/group.hpp"

namespace quillo {

class UiExtensions;

struct SwitchOptions {
    struct Picture {
        std::string img;
        engine::Vec2 at;
    };
    struct Look {
        Picture back;
        Picture icon;
    };
    struct Option {
        Look unselected;
        Look selected;
    };

    Option option1;
    Option option2;
    std::function<void(const engine::Touch&)> listener;
};

/// Two options, of which one is always selected and only the other can be tapped. Its touches are reported
/// under its `name`.
class SwitchControl : public engine::Group {
public:
    enum class Choice { opt1, opt2 };

    SwitchControl(engine::Stage& stage, UiExtensions& ui, const SwitchOptions& options);

    // Only the first layer is asked, so code that shows one layer must hide the other, or the
    // answer no longer matches the picture.
    Choice selected() const { return opt1Selected_.isVisible ? Choice::opt1 : Choice::opt2; }
    void setSelected(Choice choice);

private:
    Group& addLayer(const SwitchOptions::Option& shown, const SwitchOptions::Option& other,
                    Choice otherChoice);
    Node& addLook(Group& layer, const SwitchOptions::Look& look);
    void choose(Choice choice, const engine::Touch& touch);

    UiExtensions& ui_;
    std::function<void(const engine::Touch&)> listener_;
    Group& opt1Selected_;
    Group& opt2Selected_;
};

inline SwitchControl& newSwitch(UiExtensions& ui, engine::Group& parent, const SwitchOptions& options) {
    return parent.add<SwitchControl>(ui, options);
}

} // namespace quillo

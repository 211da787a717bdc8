#pragma once

#include "lib/ui/ui_extensions.hpp"

namespace quillo {

/// A list of options, numbered from 1, of which at most one is marked.
class RadioControl : public engine::Group {
public:
    struct NewOption {
        TextOptions label;
        std::string image;
        engine::Bounds button;
        std::optional<LocalText>
            localText; ///< These two name the button in reports when its label has no key.
        std::string id;
    };

    struct Option {
        engine::Handle<engine::Text> label;
        engine::Handle<engine::Image> button;
        std::optional<LocalText> localText; ///< The label's.
    };

    RadioControl(engine::Stage& stage, UiExtensions& ui, const std::string& radioFill);

    void addOption(const NewOption& option);

    /// A number that no option has changes nothing.
    void setSelected(int number);

    /// 0, null and nothing while no option is selected.
    int getSelected() const { return selected_; }
    const Option* getSelectedOption() const { return selected_ ? &options_[selected_ - 1] : nullptr; }
    std::optional<std::string> getSelectedTextKey() const;

private:
    UiExtensions& ui_;
    engine::Image& radioFill_;
    std::vector<Option> options_;
    int selected_ = 0;
};

inline RadioControl& newRadioControl(UiExtensions& ui, engine::Group& parent, const std::string& radioFill) {
    return parent.add<RadioControl>(ui, radioFill);
}

} // namespace quillo

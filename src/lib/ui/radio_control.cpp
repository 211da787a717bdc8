/*
 * Shows a list of labelled pictures and moves a single marker picture onto the chosen one. Each
 * added option gets the next number, and a finished touch on its label or picture selects it
 * through `setSelected`, just as a direct call does. The marker stays hidden until the first valid
 * choice.
 */
#include "lib/ui/radio_control.hpp"

namespace quillo {

using namespace engine;

RadioControl::RadioControl(Stage& stage, UiExtensions& ui, const std::string& radioFill)
    : Group(stage), ui_(ui), radioFill_(add<Image>(radioFill)) {
    radioFill_.isVisible = false;
}

void RadioControl::addOption(const NewOption& option) {
    auto& label = ui_.newText(*this, option.label);
    auto& button = add<Image>(option.image, option.button.size());
    button.moveTo(option.button.centre());
    radioFill_.toFront();
    options_.push_back({label, button, option.label.localText});

    const int number = static_cast<int>(options_.size());
    for (Node* part : std::initializer_list<Node*>{&label, &button}) {
        part->name = "opt" + std::to_string(number);
        scope().on(part->touch, [this, number](const Touch& touch) {
            if (touch.phase == TouchPhase::ended)
                setSelected(number);
        });
    }
    // The label's own key comes first, then the option's separate one, then its id.
    const auto& key = option.label.localText ? option.label.localText : option.localText;
    ui_.reportTouches(button, key ? key->textKey : option.id, ScreenInteraction::Kind::button);
}

void RadioControl::setSelected(int number) {
    if (number < 1 || number > std::ssize(options_))
        return;
    // Set first, as `getSelectedOption` reads it and would return null on the first choice.
    selected_ = number;
    radioFill_.moveTo(getSelectedOption()->button->position());
    radioFill_.isVisible = true;
}

std::optional<std::string> RadioControl::getSelectedTextKey() const {
    const Option* option = getSelectedOption();
    return option && option->localText ? std::optional(option->localText->textKey) : std::nullopt;
}

} // namespace quillo

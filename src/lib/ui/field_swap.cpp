#include "lib/ui/field_swap.hpp"

#include "lib/ui/edit_field.hpp"
#include "lib/utils/utf8.hpp"

#include <utility>

namespace quillo {
namespace {

std::string bulletsFor(const std::string& text) {
    std::string bullets;
    for (std::size_t i = 0; i < text.size(); ++i)
        bullets += "\u2022";
    return bullets;
}

} // namespace

FieldSwap::FieldSwap(const EditFieldOptions& options, const FieldParts& parts)
    : options_(options), parts_(parts), boxPlaced_(options.native) {}

void FieldSwap::edit() {
    engine::TextBox& box = *parts_.box;
    if (options_.native) {
        box.focus();
        return;
    }
    editing_ = true;
    if (parts_.displayText)
        parts_.displayText->isVisible = options_.calibrating;
    placeBox();
    box.focus();
    if (parts_.clearButton)
        parts_.clearButton->isVisible = !box.text().empty();
}

void FieldSwap::placeBox() {
    engine::TextBox& box = *parts_.box;
    if (!std::exchange(boxPlaced_, true)) {
        // Above the resting text, which would otherwise take the touches meant for the box.
        box.toFront();
        box.isVisible = boxVisible_;
    }
    box.moveTo(parts_.boxPlace);
    if (options_.calibrating && parts_.displayText)
        parts_.displayText->toFront();
}

void FieldSwap::rest() {
    if (options_.native || !editing_)
        return;
    editing_ = false;
    if (!options_.calibrating) {
        boxPlaced_ = false;
        parts_.box->isVisible = false;
    }
    if (parts_.displayText)
        parts_.displayText->isVisible = true;
    if (parts_.clearButton)
        parts_.clearButton->isVisible = false;
    updateFakeContent(parts_.box->text());
    // A box that is out of sight must not go on taking what is typed.
    parts_.box->blur();
}

void FieldSwap::setBoxVisible(bool visible) {
    boxVisible_ = visible;
    if (parts_.box && boxPlaced_)
        parts_.box->isVisible = visible;
}

void FieldSwap::updateFakeContent(const std::string& text) {
    if (!parts_.displayText || editing_)
        return;
    engine::Text& shown = *parts_.displayText;
    if (options_.calibrating) {
        shown.tint = engine::Color{1, 0, 0, 1};
        shown.toFront();
        if (!text.empty())
            shown.setText(text);
        return;
    }
    if (text.empty()) {
        shown.setText(options_.hint);
        shown.tint = options_.editHintColor;
    } else {
        // What lies beyond the end of the field is never seen, and would only make a huge picture.
        const bool secure = parts_.box ? parts_.box->isSecure : options_.isSecure;
        shown.setText(cutToBytes(secure ? bulletsFor(text) : text, 400));
        shown.tint = *options_.editFontColor;
    }
}

} // namespace quillo

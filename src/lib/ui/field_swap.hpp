#pragma once

#include "lib/ui/field_look.hpp"

#include <string>

namespace quillo {

/// Swaps a field between resting, when it shows its text as a plain text and its box waits hidden inside
/// it, and editing, when the box stands in front in its place and holds the keyboard. A native field's box
/// never leaves its place.
class FieldSwap {
public:
    /// Both are the field's own, and outlive the swap.
    FieldSwap(const EditFieldOptions& options, const FieldParts& parts);

    /// Brings the box in front of the resting text and gives it the keyboard.
    void edit();
    /// Hides the box again, and shows the text as it stands.
    void rest();
    bool isEditing() const { return editing_; }

    /// For the box, whenever it is in its place.
    void setBoxVisible(bool visible);
    /// What the resting text shows for `text`: bullets when secure, the hint when empty. Nothing changes
    /// while editing.
    void updateFakeContent(const std::string& text);

private:
    void placeBox();

    const EditFieldOptions& options_;
    const FieldParts& parts_;
    bool editing_ = false;
    bool boxPlaced_; ///< In its place in the field, rather than hidden there while the field rests.
    bool boxVisible_ = true;
};

} // namespace quillo

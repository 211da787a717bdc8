#pragma once

#include "engine/display/group.hpp"
#include "engine/display/text.hpp"
#include "engine/ports/bitmap.hpp"
#include "engine/ports/system.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/text_box.hpp"

#include <utility>
#include <vector>

namespace quillo {

class UiExtensions;
struct EditFieldOptions;

/// What the platform shifts and scales, in content units.
struct FieldPlatformValues {
    double textFieldHeightAdjust = 0;
    double textFieldYOffset = 0;
    double textFieldXOffset = 0;
    double fakeLabelYOffset = 0;
    double fakeLabelXOffset = 0;
    double fontScale = 1;
};

/// The values of this device, and of the one device whose box needs its own.
FieldPlatformValues fieldPlatformValues(const engine::DeviceFacts& device, engine::PixelSize pixels);

/// The parts of a field that its behaviour reaches; the rest only shows.
struct FieldParts {
    engine::Handle<engine::TextBox> box;
    engine::Vec2 boxPlace; ///< (X0, Y0): the box's left edge and its middle.
    /// The text shown while the field rests, and the clipped line around it that answers touches; neither
    /// is made for a native field.
    engine::Handle<engine::Text> displayText;
    engine::Handle<engine::Container> displayArea;
    engine::Handle<engine::Text> label;
    engine::Handle<engine::Node> errorFrame;
    engine::Handle<engine::Node> clearButton;
    /// The push buttons, each with the index of its record in the options.
    std::vector<std::pair<engine::Handle<engine::Button>, std::size_t>> pushButtons;
};

/// Lays the parts of a field of `size` out inside it, from its top left corner: the error frame, the frame,
/// the buttons, the label, the text box and the resting text. A field that is not native gets its box hidden.
FieldParts buildFieldLook(engine::Group& field, UiExtensions& ui, const EditFieldOptions& options,
                          const FieldPlatformValues& values, engine::Size size);

} // namespace quillo

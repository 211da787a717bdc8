/*
 * Works out the shifts and the font scale that a device needs, and builds the parts of a text
 * field with them. The layout runs from both edges inwards: buttons use up room on the left and
 * right, the label takes its share, and the text box gets what remains. Each step reads the widths
 * that earlier ones used, so their order is binding. A field that is not native also gets a
 * clipped resting text, lined up with its hidden box.
 */
#include "lib/ui/field_look.hpp"

#include "engine/display/image.hpp"
#include "engine/display/screen.hpp"
#include "engine/display/shapes.hpp"
#include "lib/ui/edit_field.hpp"
#include "lib/ui/ui_extensions.hpp"

#include <algorithm>

namespace quillo {
namespace {

using engine::Color;
using engine::Size;
using engine::Vec2;

constexpr double lineHeight = 49;

enum class ButtonKind { icon, clear, push };

/// A record's kind is a text in the options; anything but the two picture kinds is a push button.
ButtonKind buttonKindOf(const std::string& kind) {
    if (kind == "icon")
        return ButtonKind::icon;
    if (kind == "clear")
        return ButtonKind::clear;
    return ButtonKind::push;
}

} // namespace

FieldPlatformValues fieldPlatformValues(const engine::DeviceFacts& device, engine::PixelSize pixels) {
    constexpr Size design = engine::Screen::content;
    FieldPlatformValues values;
    const bool android = device.platformName == "Android";
    if (android)
        values = {.textFieldHeightAdjust = -30, .textFieldYOffset = 10, .textFieldXOffset = -30};
    else if (device.simulator)
        values = {.textFieldYOffset = -1, .fakeLabelXOffset = 1};

    // A native box counts in the device's points; ours counts in content units, like the rest of the screen.
    const engine::Screen screen(pixels);
    // The order of the tests decides: a simulator is scaled before its model is looked at, and a
    // model containing "iPa" before the platform name. On Android a version such as "2.3" gives 1;
    // otherwise pixels three times as wide as the design give 3 * 0.5 = 1.5.
    if (android)
        values.fontScale = device.platformVersion.size() >= 2 && device.platformVersion[0] == '2'
                               ? 1
                               : pixels.width / design.width * 0.5;
    else if (device.simulator)
        values.fontScale = (design.width - 2 * screen.visible().xMin) * screen.scale() / design.width /
                           (pixels.height > 800 ? 2 : 1);
    else if (device.model.find("iPa") != std::string::npos)
        values.fontScale = pixels.height == 2048 ? pixels.height / design.height * 0.5 : screen.scale();
    else if (device.platformName == "iPhone OS")
        values.fontScale = pixels.height / design.height * 0.5;

    const std::string environment = device.simulator ? "simulator" : "device";
    // Replaces the whole set, so the offsets and the scale from above are lost. A simulator never
    // matches, as its text starts with "simulator-".
    if (environment + "-" + device.model == "device-Nexus 7")
        values = {.textFieldHeightAdjust = 18,
                  .textFieldYOffset = -7,
                  .textFieldXOffset = 3,
                  .fakeLabelYOffset = 0,
                  .fakeLabelXOffset = 0,
                  .fontScale = 1.77};
    // A pixel width of 0 on Android can give a scale of 0, which would make the box's text size 0
    // too.
    if (values.fontScale <= 0)
        values.fontScale = 1;
    return values;
}

// Needs `editFontSize` and `editFontColor` to hold values, and `labelFontSize` as well when a
// label is shown, since they are read without a test.
FieldParts buildFieldLook(engine::Group& field, UiExtensions& ui, const EditFieldOptions& options,
                          const FieldPlatformValues& values, Size size) {
    FieldParts parts;
    const double width = size.width;
    const double height = size.height;
    const double c = height / 2;
    const Vec2 corner{-width / 2, -height / 2}; // Field coordinates start at its top left corner.
    const auto at = [&](double x, double y) { return corner + Vec2{x, y}; };

    // Every touch on the field is its own, so none reaches what lies beneath.
    auto& area = field.add<engine::Rect>(size, engine::colors::white);
    area.alpha = 0;
    area.isHitTestable = true;

    if (options.errorFrame) {
        const FieldErrorFrame& style = *options.errorFrame;
        // The frame is centred on the field and so grows by `offset` on each side. A radius or
        // stroke width left out comes from the normal frame, or is 0 and 1 without one.
        const double offset = style.offset;
        auto& frameRect = field.add<engine::Rect>(
            Size{width + 2 * offset, height + 2 * offset}, Color{0, 0, 0, 0},
            style.cornerRadius.value_or(options.frame ? options.frame->cornerRadius : 0));
        frameRect.stroke = {style.strokeWidth.value_or(options.frame ? options.frame->strokeWidth : 1),
                            style.strokeColor};
        frameRect.moveTo(at(width / 2, c));
        frameRect.isVisible = false;
        parts.errorFrame = frameRect;
    }

    double inset = 0;
    if (options.frame) {
        const FieldFrame& style = *options.frame;
        auto& frameRect = field.add<engine::Rect>(size, style.fillColor, style.cornerRadius);
        frameRect.stroke = {style.strokeWidth, style.strokeColor};
        frameRect.moveTo(at(width / 2, c));
        // The larger of the two, so that the content clears both the stroke and the rounded
        // corner; without a frame the inset stays 0.
        inset = std::max(style.strokeWidth, style.cornerRadius);
    }
    // The x at which content ends on the right, counted from the field's left edge, rather than a
    // width; the text width below subtracts the left inset separately.
    const double innerWidth = width - inset;

    // Room taken so far on each side, spacing included. With an inset of 10, a spacing of 5, no
    // offset and buttons 40 wide, the left centres fall at 35 and 80; in a field 300 wide the
    // right ones fall at 265 and 220.
    double leftUsed = 0;
    double rightUsed = 0;
    for (std::size_t index = 0; index < options.buttons.size(); ++index) {
        const FieldButton& record = options.buttons[index];
        if (record.defaultFile.empty() && record.label.empty())
            continue;
        engine::Node* made = nullptr;
        if (const ButtonKind kind = buttonKindOf(record.kind); kind != ButtonKind::push) {
            auto& picture = field.add<engine::Image>(record.defaultFile);
            made = &picture;
            if (kind == ButtonKind::clear) {
                parts.clearButton = picture;
                picture.isVisible = false;
            }
        } else {
            auto& button = field.add<engine::Button>(engine::ButtonLook{record.defaultFile, record.overFile});
            made = &button;
            if (!record.label.empty()) {
                auto& label = ui.newText(
                    button, {.text = record.label, .fontSize = record.fontSize, .color = record.labelColor});
                label.anchor = {0.5, 0.5};
            }
            // The index counts skipped records too, so it still finds the right one in
            // `options.buttons`.
            parts.pushButtons.emplace_back(button, index);
        }
        const double w = record.width > 0 ? record.width : made->localBounds().width();
        const double y = c + options.buttonYOffset;
        if (record.alignLeft) {
            made->moveTo(at(inset + leftUsed + options.spacing + w / 2 + options.buttonXOffset, y));
            leftUsed += options.spacing + w;
        } else {
            made->moveTo(at(innerWidth - rightUsed - options.spacing - w / 2 + options.buttonXOffset, y));
            rightUsed += options.spacing + w;
        }
    }

    double labelX = inset;
    double labelWidth = 0;
    if (!options.label.empty() && !options.hideLabel) {
        auto& label = ui.newText(field, {.text = options.label,
                                         .font = options.labelFont,
                                         .fontSize = *options.labelFontSize,
                                         .color = options.labelColor});
        label.anchor = {0, 0.5};
        labelX = inset + leftUsed + options.spacing;
        label.moveTo(at(labelX, c + values.fakeLabelYOffset));
        labelWidth = label.textSize().width;
        parts.label = label;
    }

    // A given `labelWidth` replaces the measured label and the left buttons' room together.
    const double kept = options.labelWidth.value_or(labelWidth + leftUsed);
    // A width of 0 means to fill what is left. In a field 300 wide with an inset of 10, a spacing
    // of 5, a label 60 wide and no buttons or offsets, that is 290 - 10 - 60 - 10 = 210, and the
    // box runs from 80 to 290.
    const double textWidth = options.textFieldWidth != 0 ? options.textFieldWidth
                                                         : innerWidth - inset - kept - rightUsed -
                                                               values.textFieldXOffset - 2 * options.spacing;
    const double adjust = values.textFieldHeightAdjust;
    // The height adjustment changes the box's width as well, half at each end: -30 makes the box
    // 19 high and moves its left edge 15 to the right.
    parts.boxPlace = at(labelX - adjust / 2 + kept + values.textFieldXOffset + options.spacing,
                        c + adjust / 2 + values.textFieldYOffset);

    auto& box = field.add<engine::TextBox>(Size{textWidth + adjust, lineHeight + adjust});
    box.anchor = {0, 0.5};
    box.hasBackground = false;
    box.placeholder = options.hint;
    box.inputType = options.inputType;
    box.isSecure = options.isSecure;
    box.returnKey = options.returnKey;
    box.style = {.font = ui.newFont(options.editFont).face,
                 .size = *options.editFontSize * values.fontScale,
                 .align = options.align};
    box.textColor = *options.editFontColor;
    box.placeholderColor = options.editHintColor;
    parts.box = box;
    box.moveTo(parts.boxPlace);
    // A field that is not native keeps its box hidden until editing brings it to the front.
    box.isVisible = options.native;

    if (!options.native) {
        // With a text width of 210 and a `fakeLabelXOffset` of 1 alone, the resting text is 208
        // wide, one unit inside the box at both ends.
        const double shownWidth = textWidth - 2 * values.fakeLabelXOffset + 2 * values.textFieldXOffset;
        const double left = labelX + kept + values.fakeLabelXOffset + options.spacing;
        auto& clip = field.add<engine::Container>(Size{shownWidth, height});
        clip.moveTo(at(left + shownWidth / 2, c));
        auto& shown = ui.newText(clip, {.text = "",
                                        .at = {0, values.fakeLabelYOffset},
                                        .width = shownWidth,
                                        .height = lineHeight,
                                        .font = options.editFont,
                                        .fontSize = *options.editFontSize,
                                        .align = options.align,
                                        .color = *options.editFontColor});
        // One line, cut at the field's end, as a native box shows it at rest.
        engine::TextStyle line = shown.style();
        line.width = 0;
        shown.setStyle(line);
        shown.anchor.x = options.align == engine::Align::left    ? 0
                         : options.align == engine::Align::right ? 1
                                                                 : 0.5;
        shown.x = (shown.anchor.x - 0.5) * shownWidth;
        parts.displayText = shown;
        // The box's line stands where the resting text's does, so nothing jumps when editing starts.
        const double shownTop = (clip.localTransform() * shown.localTransform())(shown.localBounds()).yMin;
        box.textShift = shownTop + shown.textSize().height / 2 - parts.boxPlace.y;
        // The whole line answers, however short the text.
        auto& textArea = clip.add<engine::Rect>(Size{shownWidth, lineHeight}, engine::colors::white);
        textArea.alpha = 0;
        textArea.isHitTestable = true;
        textArea.toBack();
        parts.displayArea = clip;
    }
    return parts;
}

} // namespace quillo

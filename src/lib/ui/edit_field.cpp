#include "lib/ui/edit_field.hpp"

#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/engine.hpp"
#include "lib/ui/ui_extensions.hpp"

#include <algorithm>
#include <utility>

namespace quillo {
namespace {

using namespace std::chrono_literals;
using engine::Bounds;
using engine::Color;
using engine::Size;
using engine::TextBoxPhase;
using engine::Vec2;

constexpr double lineHeight = 49;
constexpr engine::Duration submissionDelay = 100ms;

/// The dismiss layer catches every touch but those on the box being edited and on its clear button, which
/// lie beneath it.
class DismissLayer : public engine::Rect {
public:
    DismissLayer(engine::Stage& stage, Size size, FieldFocus& focus)
        : Rect(stage, size, engine::colors::white), focus_(focus) {
        alpha = 0.01;
    }

private:
    void collectHits(Vec2 point, const engine::Transform& toContent, Hits& hits) override {
        if (const auto* field = dynamic_cast<const EditField*>(focus_.getFocusedField());
            field && field->getEditMode()) {
            const auto holds = [&](const engine::Node* part) {
                return part && part->contentBounds().contains(point);
            };
            const engine::Node* clear = field->clearButton();
            if (holds(field->textBox()) || (clear && clear->isVisible && holds(clear)))
                return;
        }
        Rect::collectHits(point, toContent, hits);
    }

    FieldFocus& focus_;
};

/// Cuts to at most `limit` bytes, and drops a character that the cut would split.
std::string cutToBytes(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string removeAll(std::string text, const std::string& run) {
    for (std::size_t place = text.find(run); place != std::string::npos; place = text.find(run, place))
        text.erase(place, run.size());
    return text;
}

enum class ButtonKind { icon, clear, push };

/// A record's kind is a text in the options; anything but the two picture kinds is a push button.
ButtonKind buttonKindOf(const std::string& kind) {
    if (kind == "icon")
        return ButtonKind::icon;
    if (kind == "clear")
        return ButtonKind::clear;
    return ButtonKind::push;
}

std::string bulletsFor(const std::string& text) {
    std::string bullets;
    for (std::size_t i = 0; i < text.size(); ++i)
        bullets += "\u2022";
    return bullets;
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
    if (environment + "-" + device.model == "device-Nexus 7")
        values = {.textFieldHeightAdjust = 18,
                  .textFieldYOffset = -7,
                  .textFieldXOffset = 3,
                  .fakeLabelYOffset = 0,
                  .fakeLabelXOffset = 0,
                  .fontScale = 1.77};
    if (values.fontScale <= 0)
        values.fontScale = 1;
    return values;
}

// ---------------------------------------------------------------------------------------------------------

EditField::EditField(engine::Stage& stage, EditFields& fields, const EditFieldOptions& options)
    : FocusableField(stage), fields_(fields), options_(options), submitScope_(stage.scheduler()) {
    values_ = fields.platformValues();
    values_.textFieldXOffset = options.textFieldXOffset.value_or(values_.textFieldXOffset);
    values_.textFieldYOffset = options.textFieldYOffset.value_or(values_.textFieldYOffset);
    values_.textFieldHeightAdjust = options.textFieldHeightAdjust.value_or(values_.textFieldHeightAdjust);
    values_.fakeLabelXOffset = options.fakeLabelXOffset.value_or(values_.fakeLabelXOffset);
    values_.fakeLabelYOffset = options.fakeLabelYOffset.value_or(values_.fakeLabelYOffset);
    values_.fontScale = options.fontScale.value_or(values_.fontScale);

    options_.labelFontSize = options.labelFontSize.value_or(14);
    options_.editFontSize = options.editFontSize.value_or(*options_.labelFontSize);
    options_.labelFont = options.labelFont.empty() ? fonts::bold : options.labelFont;
    options_.editFont = options.editFont.empty() ? options_.labelFont : options.editFont;
    options_.editFontColor = options.editFontColor.value_or(Color{0, 0, 0, 1});
    maxChars = options.maxChars;
    allowedChars = options.allowedChars;
    size_ = {options.width, options.height.value_or(*options_.editFontSize + 12)};
    name = options.id;

    build(options_);
    const bool centred = options.x && options.y;
    moveTo(centred ? Vec2{*options.x, *options.y}
                   : Vec2{options.left + size_.width / 2, options.top + size_.height / 2});
    if (!options_.native)
        updateFakeContent("");
}

engine::Bounds EditField::localBounds() const {
    return Bounds::around({}, size_);
}

void EditField::build(const EditFieldOptions& options) {
    UiExtensions& ui = fields_.ui_;
    const double width = size_.width;
    const double height = size_.height;
    const double c = height / 2;
    const Vec2 corner{-width / 2, -height / 2}; // Field coordinates start at its top left corner.
    const auto at = [&](double x, double y) { return corner + Vec2{x, y}; };

    // Every touch on the field is its own, so none reaches what lies beneath.
    auto& area = add<engine::Rect>(size_, engine::colors::white);
    area.alpha = 0;
    area.isHitTestable = true;

    if (options.errorFrame) {
        const FieldErrorFrame& style = *options.errorFrame;
        const double offset = style.offset;
        auto& frameRect =
            add<engine::Rect>(Size{width + 2 * offset, height + 2 * offset}, Color{0, 0, 0, 0},
                              style.cornerRadius.value_or(options.frame ? options.frame->cornerRadius : 0));
        frameRect.stroke = {style.strokeWidth.value_or(options.frame ? options.frame->strokeWidth : 1),
                            style.strokeColor};
        frameRect.moveTo(at(width / 2, c));
        frameRect.isVisible = false;
        errorFrame_ = frameRect;
    }

    double inset = 0;
    if (options.frame) {
        const FieldFrame& style = *options.frame;
        auto& frameRect = add<engine::Rect>(size_, style.fillColor, style.cornerRadius);
        frameRect.stroke = {style.strokeWidth, style.strokeColor};
        frameRect.moveTo(at(width / 2, c));
        inset = std::max(style.strokeWidth, style.cornerRadius);
    }
    const double innerWidth = width - inset;

    double leftUsed = 0;
    double rightUsed = 0;
    for (const FieldButton& record : options.buttons) {
        if (record.defaultFile.empty() && record.label.empty())
            continue;
        engine::Node* made = nullptr;
        if (const ButtonKind kind = buttonKindOf(record.kind); kind != ButtonKind::push) {
            auto& picture = add<engine::Image>(record.defaultFile);
            made = &picture;
            if (kind == ButtonKind::clear) {
                clearButton_ = picture;
                picture.isVisible = false;
                scope().on(picture.touch, [this](const engine::Touch& touch) {
                    if (touch.phase == engine::TouchPhase::ended)
                        clear();
                    return true;
                });
            }
        } else {
            auto& button = add<engine::Button>(engine::ButtonLook{record.defaultFile, record.overFile});
            made = &button;
            if (!record.label.empty()) {
                auto& label = ui.newText(
                    button, {.text = record.label, .fontSize = record.fontSize, .color = record.labelColor});
                label.anchor = {0.5, 0.5};
            }
            scope().on(button.touch, [this, record](const engine::Touch& touch) {
                if (touch.phase == engine::TouchPhase::began && record.onPress)
                    record.onPress(*this);
                return false;
            });
            scope().on(button.released, [this, record](const engine::Touch&) {
                if (record.onRelease)
                    record.onRelease(*this);
            });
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
        auto& label = ui.newText(*this, {.text = options.label,
                                         .font = options.labelFont,
                                         .fontSize = *options.labelFontSize,
                                         .color = options.labelColor});
        label.anchor = {0, 0.5};
        labelX = inset + leftUsed + options.spacing;
        label.moveTo(at(labelX, c + values_.fakeLabelYOffset));
        labelWidth = label.textSize().width;
        scope().on(label.touch, [this](const engine::Touch& touch) {
            if (options_.onClick)
                options_.onClick({touch, this});
            return false;
        });
    }

    const double kept = options.labelWidth.value_or(labelWidth + leftUsed);
    const double textWidth = options.textFieldWidth != 0 ? options.textFieldWidth
                                                         : innerWidth - inset - kept - rightUsed -
                                                               values_.textFieldXOffset - 2 * options.spacing;
    const double adjust = values_.textFieldHeightAdjust;
    boxPlace_ = at(labelX - adjust / 2 + kept + values_.textFieldXOffset + options.spacing,
                   c + adjust / 2 + values_.textFieldYOffset);

    auto& box = add<engine::TextBox>(Size{textWidth + adjust, lineHeight + adjust});
    box.anchor = {0, 0.5};
    box.hasBackground = false;
    box.placeholder = options.hint;
    box.inputType = options.inputType;
    box.isSecure = options.isSecure;
    box.returnKey = options.returnKey;
    box.style = {.font = ui.newFont(options.editFont).face,
                 .size = *options.editFontSize * values_.fontScale,
                 .align = options.align};
    box.textColor = *options.editFontColor;
    box.placeholderColor = options.editHintColor;
    box_ = box;
    scope().on(box.input, [this](const engine::TextBoxInput& input) { onInput(input); });
    box.moveTo(boxPlace_);
    // A field that is not native keeps its box hidden until editing brings it to the front.
    boxPlaced_ = options.native;
    box.isVisible = boxPlaced_;

    if (!options.native) {
        const double shownWidth = textWidth - 2 * values_.fakeLabelXOffset + 2 * values_.textFieldXOffset;
        const double left = labelX + kept + values_.fakeLabelXOffset + options.spacing;
        auto& clip = add<engine::Container>(Size{shownWidth, height});
        clip.moveTo(at(left + shownWidth / 2, c));
        auto& shown = ui.newText(clip, {.text = "",
                                        .at = {0, values_.fakeLabelYOffset},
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
        displayText_ = shown;
        // The box's line stands where the resting text's does, so nothing jumps when editing starts.
        const double shownTop = (clip.localTransform() * shown.localTransform())(shown.localBounds()).yMin;
        box.textShift = shownTop + shown.textSize().height / 2 - boxPlace_.y;
        // The whole line answers, however short the text.
        auto& textArea = clip.add<engine::Rect>(Size{shownWidth, lineHeight}, engine::colors::white);
        textArea.alpha = 0;
        textArea.isHitTestable = true;
        textArea.toBack();
        scope().on(clip.touch, [this, &clip](const engine::Touch& touch) {
            if (touch.phase == engine::TouchPhase::began) {
                stage().touches().setFocus(clip, touch.id);
                if (options_.onClick)
                    options_.onClick({touch, this});
                else
                    setEditMode(true);
            } else if (touch.isOver()) {
                stage().touches().releaseFocus(touch.id);
            }
            return true;
        });
    }
}

// ---------------------------------------------------------------------------------------------------------

void EditField::setText(std::string text) {
    if (!box_)
        return;
    box_->setText(std::move(text));
    if (!editing_)
        updateFakeContent(box_->text());
    baseline_ = box_->text();
    modified_ = false;
}

void EditField::setLocalPlaceholder(const LocalText& text) {
    analyticsName = text.textKey;
    placeholder = fields_.ui_.localize(text);
}

std::string EditField::getText() const {
    return box_ ? box_->text() : "";
}

void EditField::setReturnKey(std::string key) {
    options_.returnKey = key;
    if (box_)
        box_->returnKey = std::move(key);
}

void EditField::returnKey(std::string key) {
    if (fields_.engine_.ports.system.device().platformName != "Android")
        setReturnKey(std::move(key));
}

std::string EditField::returnKey() const {
    return box_ ? box_->returnKey : options_.returnKey;
}

void EditField::setInputType(engine::InputType type) {
    options_.inputType = type;
    if (box_)
        box_->inputType = type;
}

engine::InputType EditField::inputType() const {
    return box_ ? box_->inputType : options_.inputType;
}

void EditField::setIsSecure(bool secure) {
    options_.isSecure = secure;
    if (box_)
        box_->isSecure = secure;
    if (!editing_)
        updateFakeContent(getText());
}

bool EditField::isSecure() const {
    return box_ ? box_->isSecure : options_.isSecure;
}

void EditField::setVisible(bool visible) {
    isVisible = visible;
    boxVisible_ = visible;
    if (box_ && boxPlaced_)
        box_->isVisible = visible;
}

bool EditField::validate() {
    const bool fails = options_.required && getText().empty();
    if (errorFrame_) {
        validating_ = true;
        errorFrame_->isVisible = fails;
    }
    return fails;
}

void EditField::setIsModified(bool modified) {
    if (!modified)
        baseline_ = getText();
    modified_ = modified;
}

void EditField::setEditMode(bool on) {
    if (!box_ || isRemoved())
        return;
    if (!on) {
        showing();
        return;
    }
    fields_.setKeyboardFocus(this);
}

void EditField::takeKeyboard() {
    if (!box_ || isRemoved())
        return;
    if (options_.native) {
        box_->focus();
        return;
    }
    editing_ = true;
    if (displayText_)
        displayText_->isVisible = options_.calibrating;
    placeBox();
    box_->focus();
    if (clearButton_)
        clearButton_->isVisible = !getText().empty();
}

void EditField::placeBox() {
    if (!std::exchange(boxPlaced_, true)) {
        // Above the resting text, which would otherwise take the touches meant for the box.
        box_->toFront();
        box_->isVisible = boxVisible_;
    }
    box_->moveTo(boxPlace_);
    if (options_.calibrating && displayText_)
        displayText_->toFront();
}

void EditField::showing() {
    if (options_.native || !editing_)
        return;
    editing_ = false;
    if (!options_.calibrating) {
        boxPlaced_ = false;
        box_->isVisible = false;
    }
    if (displayText_)
        displayText_->isVisible = true;
    if (clearButton_)
        clearButton_->isVisible = false;
    updateFakeContent(getText());
    // A box that is out of sight must not go on taking what is typed.
    box_->blur();
}

void EditField::dropKeyboardFocus() {
    fields_.setKeyboardFocus(nullptr);
}

void EditField::updateFakeContent(const std::string& text) {
    if (!displayText_ || editing_)
        return;
    engine::Text& shown = *displayText_;
    if (options_.calibrating) {
        shown.tint = Color{1, 0, 0, 1};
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
        shown.setText(cutToBytes(isSecure() ? bulletsFor(text) : text, 400));
        shown.tint = *options_.editFontColor;
    }
}

// ---------------------------------------------------------------------------------------------------------

void EditField::onInput(const engine::TextBoxInput& input) {
    fields_.deliver(*this, input);
}

void EditField::handleInput(const engine::TextBoxInput& input) {
    switch (input.phase) {
    case TextBoxPhase::began: began(); break;
    case TextBoxPhase::editing: editing(input); break;
    case TextBoxPhase::submitted:
    case TextBoxPhase::ended: finished(input.phase); break;
    }
    const auto phaseOf = [](TextBoxPhase phase) {
        constexpr FieldPhase phases[] = {FieldPhase::began, FieldPhase::editing, FieldPhase::submitted,
                                         FieldPhase::ended};
        return phases[static_cast<int>(phase)];
    };
    emit({.phase = phaseOf(input.phase),
          .text = input.text,
          .newCharacters = input.newCharacters,
          .target = this});
}

void EditField::began() {
    fields_.focus_.setFocusedField(*this);
    startText_ = getText();
    editingMark_ = true;
    slideForKeyboard();
    fields_.showDismissLayer();
    goToNextField_ = true;
}

void EditField::editing(const engine::TextBoxInput& input) {
    engine::TextBox& box = *box_;
    std::string text = box.text();
    if (!allowedChars.empty() && !input.newCharacters.empty() &&
        allowedChars.find(input.newCharacters) == std::string::npos)
        text = removeAll(text, input.newCharacters);
    const std::string filtered = text;
    if (maxChars > 0)
        text = cutToBytes(text, static_cast<std::size_t>(maxChars));
    if (text != box.text())
        box.setText(text);

    modified_ = !baseline_ || *baseline_ != box.text();
    if (options_.calibrating && displayText_)
        displayText_->setText(box.text());
    if (clearButton_)
        clearButton_->isVisible = !filtered.empty();
    if (errorFrame_ && validating_)
        errorFrame_->isVisible = options_.required && filtered.empty();
}

void EditField::finished(TextBoxPhase phase) {
    EditField* next = phase == TextBoxPhase::submitted && goToNextField_ ? nextField.get() : nullptr;
    if (std::exchange(editingMark_, false))
        submitLater(phase == TextBoxPhase::submitted ? FieldPhase::submitted : FieldPhase::ended);
    showing();
    if (!nextField)
        dropKeyboardFocus();
    const auto* recorded = dynamic_cast<const EditField*>(fields_.focus_.getFocusedField());
    if (!recorded || recorded == this || !recorded->getEditMode())
        fields_.hideDismissLayer();
    if (next)
        next->setEditMode(true);
}

void EditField::submitLater(FieldPhase phase) {
    submitScope_.after(submissionDelay, [this, phase] {
        const FocusableField* recorded = fields_.focus_.getFocusedField();
        if ((!recorded || recorded == this) && !editing_)
            dropKeyboardFocus();
        slideBackKeyboard();
        if (options_.onSubmit && (phase == FieldPhase::submitted || getText() != startText_)) {
            startText_ = getText();
            options_.onSubmit({.phase = phase, .target = this});
        }
    });
}

void EditField::clear() {
    modified_ = !baseline_ || !baseline_->empty(); // Without a baseline every change counts.
    if (getText().empty())
        return;
    box_->setText("");
    if (clearButton_)
        clearButton_->isVisible = false;
    updateFakeContent("");
    startText_.clear();
    if (options_.onSubmit)
        options_.onSubmit({.phase = FieldPhase::cleared, .target = this});
}

void EditField::emit(const EditFieldEvent& event) const {
    if (options_.listener)
        options_.listener(event);
}

bool EditField::handleTouch(const engine::Touch& touch) {
    if (touch.phase == engine::TouchPhase::began)
        stage().touches().setFocus(*this, touch.id);
    else if (touch.isOver())
        stage().touches().releaseFocus(touch.id);
    return true;
}

void EditField::onRemoved() {
    submitScope_.cancelAll();
    box_ = {};
    displayText_ = {};
}

// ---------------------------------------------------------------------------------------------------------

void EditField::slideForKeyboard(std::optional<double> height) {
    engine::Node* group = options_.slideGroup.get();
    if (!group)
        return;
    const double keyboard = height.value_or(fields_.keyboardHeight());
    const double room = engine::Screen::content.height - keyboard - size_.height;
    fields_.slides_.slideFor(*group, *this, contentBounds().yMin, room, options_.keyboardSlideTime);
}

void EditField::slideBackKeyboard() {
    if (engine::Node* group = options_.slideGroup.get())
        fields_.slides_.slideBack(*group, *this, options_.keyboardSlideTime);
}

double EditField::getSlideGroupPosition() const {
    const engine::Node* group = options_.slideGroup.get();
    return group ? fields_.slides_.position(*group) : 0;
}

void EditField::setSlideGroupPosition(double y, engine::Callback onComplete) {
    if (engine::Node* group = options_.slideGroup.get())
        fields_.slides_.setPosition(*group, y, options_.keyboardSlideTime, std::move(onComplete));
}

// ---------------------------------------------------------------------------------------------------------

EditFields::EditFields(engine::Engine& engine, UiExtensions& ui, FieldFocus& focus)
    : engine_(engine),
      ui_(ui),
      focus_(focus),
      values_(fieldPlatformValues(engine.ports.system.device(), engine.ports.renderer.windowSize())),
      scope_(engine.scheduler) {
    setKeyboardFocus = [this](EditField* field) {
        field ? field->takeKeyboard() : engine_.stage.keyboard().drop();
    };
}

EditField& EditFields::newEditField(engine::Group& parent, const EditFieldOptions& options) {
    return parent.add<EditField>(*this, options);
}

EditField& EditFields::newTanduTextField(engine::Group& parent, const TanduTextFieldOptions& options) {
    return newEditField(parent, {.x = options.x,
                                 .y = options.y,
                                 .width = options.width,
                                 .height = options.height,
                                 .editFontColor = options.editFontColor});
}

double EditFields::keyboardHeight() const {
    const std::string& model = engine_.ports.system.device().model;
    double height = std::min(350.0, engine::Screen::content.height * values_.fontScale / 2);
    if (model == "iPad")
        height = 352;
    else if (model == "iPhone" || model == "iPod")
        height = 162;
    return height / values_.fontScale;
}

void EditFields::deliver(EditField& field, const engine::TextBoxInput& input) {
    pending_.emplace_back(field, input);
    if (std::exchange(delivering_, true))
        return;
    std::exception_ptr failure;
    while (!pending_.empty()) {
        auto [target, next] = std::move(pending_.front());
        pending_.pop_front();
        try {
            if (target)
                target->handleInput(next);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    delivering_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

void EditFields::showDismissLayer() {
    if (!dismissBg_) {
        auto& layer = engine_.stage.root().add<engine::Group>();
        layer.name = "dismissBg";
        auto& catcher = layer.add<DismissLayer>(
            Size{engine::Screen::widest.width, engine::Screen::content.height}, focus_);
        catcher.moveTo(engine::Screen::centre);
        layer.scope().on(catcher.touch, [this](const engine::Touch& touch) {
            if (touch.phase != engine::TouchPhase::ended)
                return false;
            if (auto* field = dynamic_cast<EditField*>(focus_.getFocusedField()))
                field->goToNextField_ = false;
            hideDismissLayer();
            focus_.clearFocusedField();
            return true;
        });
        dismissBg_ = layer;
    }
    dismissBg_->toFront();
    dismissBg_->isVisible = true;
}

void EditFields::hideDismissLayer() {
    if (dismissBg_)
        dismissBg_->isVisible = false;
}

} // namespace quillo

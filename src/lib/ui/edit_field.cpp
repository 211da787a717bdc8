/*
 * Runs text fields from the first touch to the submission. A touch asks `setKeyboardFocus` for the
 * keyboard, which leads to `takeKeyboard` and swaps the text box in. The box's events then pass
 * through the queue in `EditFields::deliver` to `handleInput`, which updates the field first and
 * tells the listener afterwards. When editing ends, the resting text returns at once, but
 * `onSubmit` waits for a timer, so that focus may first move to another field. The fields share
 * one focus record and one dismiss layer, and both are consulted before the keyboard or the layer
 * is taken away.
 */
#include "lib/ui/edit_field.hpp"

#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/engine.hpp"
#include "lib/ui/ui_extensions.hpp"
#include "lib/utils/utf8.hpp"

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

constexpr engine::Duration submissionDelay = 100ms;

/// The dismiss layer catches every touch but those on the box being edited and on its clear button, which
/// lie beneath it.
class DismissLayer : public engine::Rect {
public:
    /// Invisible, it takes touches without being drawn: at the faintest alpha, it would blend the whole
    /// window in every frame while a field is edited.
    DismissLayer(engine::Stage& stage, Size size, FieldFocus& focus)
        : Rect(stage, size, engine::colors::white), focus_(focus) {
        alpha = 0;
        isHitTestable = true;
    }

private:
    void collectHits(Vec2 point, const engine::Transform& toContent, Hits& hits) override {
        if (const auto* field = dynamic_cast<const EditField*>(focus_.getFocusedField());
            field && field->getEditMode()) {
            const auto holds = [&](const engine::Node* part) {
                return part && part->contentBounds().contains(point);
            };
            const engine::Node* clear = field->clearButton();
            // Adding nothing to the hits leaves the touch to the part beneath. The clear button
            // counts only while visible, so a touch where it is hidden dismisses like any other
            // outside the box.
            if (holds(field->textBox()) || (clear && clear->isVisible && holds(clear)))
                return;
        }
        Rect::collectHits(point, toContent, hits);
    }

    FieldFocus& focus_;
};

// `run` must not be empty: an empty string is found at every place, and the loop would never end.
// `editing` checks this before it calls.
std::string removeAll(std::string text, const std::string& run) {
    for (std::size_t place = text.find(run); place != std::string::npos; place = text.find(run, place))
        text.erase(place, run.size());
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

EditField::EditField(engine::Stage& stage, EditFields& fields, const EditFieldOptions& options)
    : FocusableField(stage),
      fields_(fields),
      options_(options),
      swap_(options_, parts_),
      submitScope_(stage.scheduler()) {
    // This is a copy, so the overrides below hold for this field and leave the values shared by
    // the others as they are.
    FieldPlatformValues values = fields.platformValues();
    values.textFieldXOffset = options.textFieldXOffset.value_or(values.textFieldXOffset);
    values.textFieldYOffset = options.textFieldYOffset.value_or(values.textFieldYOffset);
    values.textFieldHeightAdjust = options.textFieldHeightAdjust.value_or(values.textFieldHeightAdjust);
    values.fakeLabelXOffset = options.fakeLabelXOffset.value_or(values.fakeLabelXOffset);
    values.fakeLabelYOffset = options.fakeLabelYOffset.value_or(values.fakeLabelYOffset);
    values.fontScale = options.fontScale.value_or(values.fontScale);

    // The order matters, as each default builds on the one before. With no sizes given, the label
    // gets 14, the edit font takes the label's 14, and the height becomes 14 + 12 = 26. The edit
    // font falls back on the label font in the same way.
    options_.labelFontSize = options.labelFontSize.value_or(14);
    options_.editFontSize = options.editFontSize.value_or(*options_.labelFontSize);
    options_.labelFont = options.labelFont.empty() ? fonts::bold : options.labelFont;
    options_.editFont = options.editFont.empty() ? options_.labelFont : options.editFont;
    options_.editFontColor = options.editFontColor.value_or(Color{0, 0, 0, 1});
    maxChars = options.maxChars;
    allowedChars = options.allowedChars;
    size_ = {options.width, options.height.value_or(*options_.editFontSize + 12)};
    name = options.id;

    // The parts have to exist before `listen`, which uses the box without a check.
    parts_ = buildFieldLook(*this, fields_.ui_, options_, values, size_);
    listen();
    // One coordinate alone is ignored in favour of the corner. A `left` of 10 with a width of 150
    // puts the centre at 85.
    const bool centred = options.x && options.y;
    moveTo(centred ? Vec2{*options.x, *options.y}
                   : Vec2{options.left + size_.width / 2, options.top + size_.height / 2});
    if (!options_.native)
        updateFakeContent("");
}

engine::Bounds EditField::localBounds() const {
    return Bounds::around({}, size_);
}

void EditField::listen() {
    if (engine::Node* clear = parts_.clearButton.get())
        scope().on(clear->touch, [this](const engine::Touch& touch) {
            if (touch.phase == engine::TouchPhase::ended)
                this->clear();
            return true;
        });
    for (const auto& [button, index] : parts_.pushButtons) {
        // Both button listeners hold their own copy of the button's record, so they do not depend
        // on `options_.buttons` staying as it is.
        scope().on(button->touch, [this, record = options_.buttons[index]](const engine::Touch& touch) {
            if (touch.phase == engine::TouchPhase::began && record.onPress)
                record.onPress(*this);
            return false;
        });
        scope().on(button->released, [this, record = options_.buttons[index]](const engine::Touch&) {
            if (record.onRelease)
                record.onRelease(*this);
        });
    }
    if (engine::Text* label = parts_.label.get())
        scope().on(label->touch, [this](const engine::Touch& touch) {
            if (options_.onClick)
                options_.onClick({touch, this});
            return false;
        });
    scope().on(parts_.box->input, [this](const engine::TextBoxInput& input) { onInput(input); });
    if (engine::Container* area = parts_.displayArea.get())
        scope().on(area->touch, [this, area](const engine::Touch& touch) {
            if (touch.phase == engine::TouchPhase::began) {
                // The touch focus is taken before either branch runs and is given back below,
                // under the same id, once the touch is over.
                stage().touches().setFocus(*area, touch.id);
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

// ---------------------------------------------------------------------------------------------------------

void EditField::setText(std::string text) {
    // `onRemoved` empties the box handle, so a call that comes after the removal does nothing.
    if (!parts_.box)
        return;
    parts_.box->setText(std::move(text));
    // During editing the box itself is on show, and the resting text is left for the swap to deal
    // with.
    if (!swap_.isEditing())
        updateFakeContent(parts_.box->text());
    // Read back from the box because `text` has been moved from.
    baseline_ = parts_.box->text();
    modified_ = false;
}

void EditField::setLocalPlaceholder(const LocalText& text) {
    analyticsName = text.textKey;
    placeholder = fields_.ui_.localize(text);
}

std::string EditField::getText() const {
    return parts_.box ? parts_.box->text() : "";
}

void EditField::setReturnKey(std::string key) {
    // The options keep a copy because the getter answers from them once the box is gone. The input
    // type and the secure flag are kept twice for the same reason.
    options_.returnKey = key;
    if (parts_.box)
        parts_.box->returnKey = std::move(key);
}

void EditField::returnKey(std::string key) {
    if (fields_.engine_.ports.system.device().platformName != "Android")
        setReturnKey(std::move(key));
}

std::string EditField::returnKey() const {
    return parts_.box ? parts_.box->returnKey : options_.returnKey;
}

void EditField::setInputType(engine::InputType type) {
    options_.inputType = type;
    if (parts_.box)
        parts_.box->inputType = type;
}

engine::InputType EditField::inputType() const {
    return parts_.box ? parts_.box->inputType : options_.inputType;
}

void EditField::setIsSecure(bool secure) {
    options_.isSecure = secure;
    if (parts_.box)
        parts_.box->isSecure = secure;
    // The resting text has to be made anew, since it shows either bullets or the text itself.
    if (!swap_.isEditing())
        updateFakeContent(getText());
}

bool EditField::isSecure() const {
    return parts_.box ? parts_.box->isSecure : options_.isSecure;
}

void EditField::setVisible(bool visible) {
    isVisible = visible;
    swap_.setBoxVisible(visible);
}

bool EditField::validate() {
    const bool fails = options_.required && getText().empty();
    if (parts_.errorFrame) {
        // Until this is set, `editing` leaves the error frame alone, so a required field shows no
        // error before its first validation. Afterwards the frame follows every change of the
        // text.
        validating_ = true;
        parts_.errorFrame->isVisible = fails;
    }
    return fails;
}

// False makes the present text the new baseline. True leaves the baseline alone, so the flag lasts
// only until the next change is compared: with the baseline "ab", typing back to "ab" makes it
// false again.
void EditField::setIsModified(bool modified) {
    if (!modified)
        baseline_ = getText();
    modified_ = modified;
}

// Turning editing on goes through the shared hook, which comes back to `takeKeyboard`. Turning it
// off only asks the swap for the resting state and does not pass through the hook.
void EditField::setEditMode(bool on) {
    if (!parts_.box || isRemoved())
        return;
    if (!on) {
        showing();
        return;
    }
    fields_.setKeyboardFocus(this);
}

void EditField::takeKeyboard() {
    if (!parts_.box || isRemoved())
        return;
    swap_.edit();
}

void EditField::showing() {
    swap_.rest();
}

void EditField::dropKeyboardFocus() {
    fields_.setKeyboardFocus(nullptr);
}

void EditField::updateFakeContent(const std::string& text) {
    swap_.updateFakeContent(text);
}

// ---------------------------------------------------------------------------------------------------------

void EditField::onInput(const engine::TextBoxInput& input) {
    fields_.deliver(*this, input);
}

// The field's own state is settled before the listener is told, so a listener that calls `getText`
// gets the filtered text, while the event still carries the text as typed.
void EditField::handleInput(const engine::TextBoxInput& input) {
    switch (input.phase) {
    case TextBoxPhase::began: began(); break;
    case TextBoxPhase::editing: editing(input); break;
    case TextBoxPhase::submitted:
    case TextBoxPhase::ended: finished(input.phase); break;
    }
    const auto phaseOf = [](TextBoxPhase phase) {
        // Indexed by the number of the box's phase, so the entries must stand in the order of
        // `TextBoxPhase`, and a phase added there needs one here.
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
    // Recording the focus tells a submission still waiting in another field that the keyboard has
    // moved on, so that it does not drop it.
    fields_.focus_.setFocusedField(*this);
    startText_ = getText();
    editingMark_ = true;
    slideForKeyboard();
    fields_.showDismissLayer();
    // A touch on the dismiss layer may have cleared this during an earlier editing.
    goToNextField_ = true;
}

void EditField::editing(const engine::TextBoxInput& input) {
    engine::TextBox& box = *parts_.box;
    std::string text = box.text();
    // What was just typed is looked up in `allowedChars` as one run. With the digits allowed,
    // typing "a" into "12" gives "12a", which goes back to "12". Every occurrence of the run is
    // removed, even one that `setText` had put there.
    if (!allowedChars.empty() && !input.newCharacters.empty() &&
        allowedChars.find(input.newCharacters) == std::string::npos)
        text = removeAll(text, input.newCharacters);
    // The clear button and the error frame below go by the text before it is cut to length. The
    // cut comes after the filter, so that refused characters use up none of the limit.
    const std::string filtered = text;
    if (maxChars > 0)
        text = cutToBytes(text, static_cast<std::size_t>(maxChars));
    if (text != box.text())
        box.setText(text);

    // Typing back to the baseline makes the field unmodified again. Without a baseline, any
    // editing counts as a change.
    modified_ = !baseline_ || *baseline_ != box.text();
    if (options_.calibrating && parts_.displayText)
        parts_.displayText->setText(box.text());
    if (parts_.clearButton)
        parts_.clearButton->isVisible = !filtered.empty();
    if (parts_.errorFrame && validating_)
        parts_.errorFrame->isVisible = options_.required && filtered.empty();
}

void EditField::finished(TextBoxPhase phase) {
    // Only a submission moves on, and not after a touch on the dismiss layer, which clears
    // `goToNextField_`.
    EditField* next = phase == TextBoxPhase::submitted && goToNextField_ ? nextField.get() : nullptr;
    // If a box reports both submitted and ended for one editing, only the first schedules a
    // submission, and its phase is the one that counts.
    if (std::exchange(editingMark_, false))
        submitLater(phase == TextBoxPhase::submitted ? FieldPhase::submitted : FieldPhase::ended);
    showing();
    // With a next field the keyboard is kept for it. If no field takes over, `submitLater` drops
    // it after the delay.
    if (!nextField)
        dropKeyboardFocus();
    const auto* recorded = dynamic_cast<const EditField*>(fields_.focus_.getFocusedField());
    // The layer stays when another field is already being edited, since that field needs it.
    if (!recorded || recorded == this || !recorded->getEditMode())
        fields_.hideDismissLayer();
    // This comes last, so that the next field shows the layer after it was hidden here, not
    // before.
    if (next)
        next->setEditMode(true);
}

void EditField::submitLater(FieldPhase phase) {
    submitScope_.after(submissionDelay, [this, phase] {
        // By now another field may hold the focus, or this one may be in use again. In either case
        // the keyboard is not this submission's to drop.
        const FocusableField* recorded = fields_.focus_.getFocusedField();
        if ((!recorded || recorded == this) && !swap_.isEditing())
            dropKeyboardFocus();
        slideBackKeyboard();
        // A submitted phase always calls `onSubmit`, an ended one only when the text differs from
        // the start: "ab" left as "ab" is not reported, but "abc" is.
        if (options_.onSubmit && (phase == FieldPhase::submitted || getText() != startText_)) {
            // Updated before the call, so that ending a later editing is compared with the text
            // already handed over.
            startText_ = getText();
            options_.onSubmit({.phase = phase, .target = this});
        }
    });
}

void EditField::clear() {
    modified_ = !baseline_ || !baseline_->empty(); // Without a baseline every change counts.
    // The modified flag is set by now even when there is nothing to clear: an empty text still
    // differs from a baseline of "ab". No cleared event follows in that case.
    if (getText().empty())
        return;
    parts_.box->setText("");
    if (parts_.clearButton)
        parts_.clearButton->isVisible = false;
    updateFakeContent("");
    // With an empty start text, ending the editing without typing more does not submit the same
    // clearing a second time.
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
    // The waiting submission holds a bare `this`, so it must not run once the field is removed.
    submitScope_.cancelAll();
    parts_.box = {};
    parts_.displayText = {};
}

// ---------------------------------------------------------------------------------------------------------

void EditField::slideForKeyboard(std::optional<double> height) {
    engine::Node* group = options_.slideGroup.get();
    if (!group)
        return;
    const double keyboard = height.value_or(fields_.keyboardHeight());
    // The lowest place for the field's top edge at which its bottom still meets the keyboard. With
    // a content height of 480, a keyboard of 162 and a field height of 26, that is 292.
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

// Without a slide group nothing moves and `onComplete` is not called.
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
    // A null field takes the keyboard from whichever box has it, without naming that box.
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
    // The height is worked out in scaled units and divided by the font scale at the end. Below the
    // cap the scale cancels out and half the content height remains: 480 at scale 1 gives 240. At
    // scale 2 the cap applies, and 350 / 2 gives 175. The models named below replace the estimate
    // but are divided too.
    double height = std::min(350.0, engine::Screen::content.height * values_.fontScale / 2);
    if (model == "iPad")
        height = 352;
    else if (model == "iPhone" || model == "iPod")
        height = 162;
    return height / values_.fontScale;
}

void EditFields::deliver(EditField& field, const engine::TextBoxInput& input) {
    // Only the outermost call works through the queue. A call made while an event is being handled
    // adds its own and returns, so when one field's end starts the next field, the first listener
    // hears of its event before the second field begins.
    pending_.emplace_back(field, input);
    if (std::exchange(delivering_, true))
        return;
    std::exception_ptr failure;
    while (!pending_.empty()) {
        // Taken off the queue before it is handled, because handling may add more. The handle is
        // empty if the field has gone in the meantime, and its event is then dropped.
        auto [target, next] = std::move(pending_.front());
        pending_.pop_front();
        try {
            if (target)
                target->handleInput(next);
        } catch (...) {
            // One failing handler does not hold up the events behind it. The first exception is
            // kept and later ones are discarded.
            if (!failure)
                failure = std::current_exception();
        }
    }
    // Reset before the rethrow, or every later event would be queued and never handled.
    delivering_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

void EditFields::showDismissLayer() {
    // Made at the first use and then kept, shown and hidden as needed.
    if (!dismissBg_) {
        auto& layer = engine_.stage.root().add<engine::Group>();
        layer.name = "dismissBg";
        auto& catcher = layer.add<DismissLayer>(
            Size{engine::Screen::widest.width, engine::Screen::content.height}, focus_);
        catcher.moveTo(engine::Screen::centre);
        layer.scope().on(catcher.touch, [this](const engine::Touch& touch) {
            if (touch.phase != engine::TouchPhase::ended)
                return false;
            // Must come before the focus is cleared, because that can end the editing, and
            // `finished` reads this flag to decide whether to go on to the next field.
            if (auto* field = dynamic_cast<EditField*>(focus_.getFocusedField()))
                field->goToNextField_ = false;
            hideDismissLayer();
            focus_.clearFocusedField();
            return true;
        });
        dismissBg_ = layer;
    }
    // Brought forward at each showing, as nodes added to the root since the last time would
    // otherwise lie above it.
    dismissBg_->toFront();
    dismissBg_->isVisible = true;
}

void EditFields::hideDismissLayer() {
    if (dismissBg_)
        dismissBg_->isVisible = false;
}

} // namespace quillo

#pragma once

#include "engine/widgets/text_box.hpp"
#include "lib/ui/field_focus.hpp"
#include "lib/ui/field_look.hpp"
#include "lib/ui/field_swap.hpp"
#include "lib/ui/keyboard_slide.hpp"
#include "lib/ui/ui_extensions.hpp"
#include "lib/utils/hook.hpp"

#include <deque>
#include <optional>

namespace engine {
class Engine;
class Image;
class Text;
} // namespace engine

namespace quillo {

class EditField;

enum class FieldPhase { began, editing, submitted, ended, cleared };

struct EditFieldEvent {
    FieldPhase phase = FieldPhase::ended;
    std::string text;          ///< At "editing": the whole text as typed, before the field's filters.
    std::string newCharacters; ///< At "editing": what was just put in; empty for a deletion.
    EditField* target = nullptr;
};

using FieldListener = std::function<void(const EditFieldEvent&)>;

/// A touch on the field's text or label, handed to `onClick` with the field as its target.
struct FieldTouch {
    engine::Touch touch;
    EditField* target = nullptr;
};

struct FieldFrame {
    double cornerRadius = 0;
    double strokeWidth = 1;
    engine::Color strokeColor{0, 0, 0};
    engine::Color fillColor{1, 1, 1};
};

struct FieldErrorFrame {
    std::optional<double> cornerRadius; ///< The frame's, when there is one.
    std::optional<double> strokeWidth;  ///< The frame's, when there is one.
    engine::Color strokeColor{0.9, 0, 0};
    double offset = 3;
};

/// A button inside the field: "icon" and "clear" are pictures, any other kind a push button.
struct FieldButton {
    std::string kind;
    bool alignLeft = false;
    std::string defaultFile;
    std::string overFile;
    std::string label;
    engine::Color labelColor;
    double fontSize = 24;
    double width = 0; ///< The picture's own when 0.
    double height = 0;
    std::function<void(EditField&)> onPress;
    std::function<void(EditField&)> onRelease;
};

struct EditFieldOptions {
    std::optional<double> x; ///< With `y`, the field's centre.
    std::optional<double> y;
    double left = 0; ///< The top left corner, unless `x` and `y` are both given.
    double top = 0;
    double width = 150;
    std::optional<double> height; ///< `editFontSize` + 12 when absent.
    std::string id = "widget_editField";
    std::optional<FieldFrame> frame;
    std::optional<FieldErrorFrame> errorFrame;
    std::string hint;
    engine::InputType inputType = engine::InputType::standard;
    bool isSecure = false;
    std::string returnKey = "done";
    bool required = false;
    std::function<void(const FieldTouch&)> onClick; ///< A touch on the text calls it instead of editing.
    FieldListener listener;
    FieldListener onSubmit;
    std::optional<double> textFieldXOffset; ///< These five: the platform's, when absent.
    std::optional<double> textFieldYOffset;
    std::optional<double> textFieldHeightAdjust;
    std::optional<double> fakeLabelXOffset;
    std::optional<double> fakeLabelYOffset;
    std::optional<double> fontScale;
    bool calibrating = false;
    double textFieldWidth = 0; ///< 0 for what is left beside the label and buttons.
    std::optional<double> labelWidth;
    std::optional<engine::Color> editFontColor;
    engine::Color editHintColor{0.5, 0.5, 0.5, 1};
    std::string label;
    bool hideLabel = false;
    engine::Color labelColor{0, 0, 0};
    std::string labelFont;
    std::optional<double> labelFontSize;
    std::string editFont; ///< `labelFont` when empty.
    std::optional<double> editFontSize;
    double spacing = 2;
    std::vector<FieldButton> buttons;
    double buttonXOffset = 0;
    double buttonYOffset = 0;
    int maxChars = 0; ///< In bytes; 0 for no limit.
    std::string allowedChars;
    bool native = false;
    engine::Handle<engine::Node> slideGroup;
    engine::Duration keyboardSlideTime{200};
    engine::Align align = engine::Align::left;
};

/// A bare field: the defaults of `EditFieldOptions` but for these.
struct TanduTextFieldOptions {
    double x = 0; ///< The centre.
    double y = 0;
    double width = 150;
    std::optional<double> height;
    std::optional<engine::Color> editFontColor;
};

class EditFields;

/// A text field of a form. While it is not being edited it shows its text as an ordinary text (bullets when
/// secure, the hint when empty), and its text box waits hidden in it; a touch on it brings the box to the
/// front with the keyboard. It filters what is typed, limits its length, hands editing on to `nextField`,
/// submits 100 ms after editing ends, and can slide a group up out of the keyboard's way.
class EditField : public FocusableField {
public:
    EditField(engine::Stage& stage, EditFields& fields, const EditFieldOptions& options);

    // Read at every change of the text, so they may be set at any time.
    int maxChars = 0;
    std::string allowedChars;
    engine::Handle<EditField> nextField;

    // Held for the caller.
    engine::Handle<engine::Node> frame;
    engine::Handle<engine::Node> icon;
    bool hasBackground = true;
    std::string analyticsName;
    std::string placeholder;

    /// Keeps the key as `analyticsName` and the text in the user's language as `placeholder`.
    void setLocalPlaceholder(const LocalText& text);

    std::string text() const { return getText(); }
    /// Bypasses the filters; the new text is the baseline of `isModified`.
    void setText(std::string text);
    std::string getText() const;
    void setValue(std::string text) { setText(std::move(text)); }
    std::string getValue() const { return getText(); }

    void setReturnKey(std::string key);
    /// As a form sets it: no device but Android lets the return key be renamed.
    void returnKey(std::string key);
    std::string returnKey() const;
    void setInputType(engine::InputType type);
    engine::InputType inputType() const;
    void setIsSecure(bool secure);
    bool isSecure() const;
    /// Hides or shows the field and its text box alike.
    void setVisible(bool visible);

    /// True when the field fails: required and empty. Shows the error frame by that from now on.
    bool validate();

    void setEditMode(bool editing) override;
    bool getEditMode() const override { return swap_.isEditing(); }
    void dropKeyboardFocus() override;

    void setIsModified(bool modified);
    bool isModified() const { return modified_; }
    static std::string getVersion() { return "1.01"; }

    void slideForKeyboard(std::optional<double> height = {});
    void slideBackKeyboard();
    double getSlideGroupPosition() const;
    void setSlideGroupPosition(double y, engine::Callback onComplete = {});
    void updateFakeContent(const std::string& text);

    /// The parts, for tests and the screens that align them.
    engine::TextBox* textBox() const { return parts_.box.get(); }
    engine::Text* displayText() const { return parts_.displayText.get(); }
    engine::Node* errorFrame() const { return parts_.errorFrame.get(); }
    engine::Node* clearButton() const { return parts_.clearButton.get(); }

    engine::Bounds localBounds() const override;

protected:
    engine::Bounds boundsThrough(const engine::Transform& transform) const override {
        return transform(localBounds());
    }

private:
    friend class EditFields;

    /// Hands the touches on its parts, and its box's events, to the field.
    void listen();
    void takeKeyboard();
    void onInput(const engine::TextBoxInput& input);
    void handleInput(const engine::TextBoxInput& input);
    void began();
    void editing(const engine::TextBoxInput& input);
    void finished(engine::TextBoxPhase phase);
    void submitLater(FieldPhase phase);
    void clear();
    void showing();
    void emit(const EditFieldEvent& event) const;
    bool handleTouch(const engine::Touch& touch) override;
    void onRemoved() override;

    EditFields& fields_;
    EditFieldOptions options_;
    engine::Size size_;
    FieldParts parts_;
    FieldSwap swap_;
    std::optional<std::string> baseline_;
    std::string startText_;
    bool modified_ = false;
    bool editingMark_ = false;
    bool goToNextField_ = true;
    bool validating_ = false;
    engine::Scope submitScope_;
};

/// Makes the fields, and keeps what they share: the field whose editing began last, the layer that ends
/// editing when touched, the platform's values and the slides under way.
class EditFields {
public:
    EditFields(engine::Engine& engine, UiExtensions& ui, FieldFocus& focus);

    EditField& newEditField(engine::Group& parent, const EditFieldOptions& options);
    EditField& newTanduTextField(engine::Group& parent, const TanduTextFieldOptions& options);

    /// Gives a field the keyboard, which brings in its box, or with none takes the keyboard from whoever
    /// has it. Fields and the navigation move the keyboard only through this.
    Hook<EditField*> setKeyboardFocus;

    const FieldPlatformValues& platformValues() const { return values_; }
    /// How much of the content area the on-screen keyboard is expected to cover, in content units.
    double keyboardHeight() const;

private:
    friend class EditField;

    /// Hands a box's event to its field. One that the handling of another sets off waits until that has
    /// reached its listener, as a device's own events do.
    void deliver(EditField& field, const engine::TextBoxInput& input);
    void showDismissLayer();
    void hideDismissLayer();

    engine::Engine& engine_;
    UiExtensions& ui_;
    FieldFocus& focus_;
    FieldPlatformValues values_;
    engine::Handle<engine::Group> dismissBg_;
    std::deque<std::pair<engine::Handle<EditField>, engine::TextBoxInput>> pending_;
    bool delivering_ = false;
    KeyboardSlides slides_;
    engine::Scope scope_;
};

} // namespace quillo

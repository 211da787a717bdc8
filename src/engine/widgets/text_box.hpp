#pragma once

#include "engine/display/group.hpp"
#include "engine/display/keyboard_focus.hpp"
#include "engine/ports/system.hpp"
#include "engine/ports/typesetter.hpp"

namespace engine {

class Rect;
class Text;

enum class TextBoxPhase { began, editing, submitted, ended };

struct TextBoxInput {
    TextBoxPhase phase = TextBoxPhase::editing;
    std::string text;          ///< At "editing": the whole text.
    std::string newCharacters; ///< At "editing": what was just put in; empty for a deletion.
};

/// A one-line box that edits text, as a device's own text field does: caret, selection, arrows, Home and
/// End, deletion by character, the clipboard, composition by an input method, and masking. While it has
/// the keyboard, it asks the device for its on-screen keyboard. Offsets into the text are in bytes, and
/// always fall between characters.
class TextBox : public Container, private KeyboardTarget {
public:
    TextBox(Stage& stage, Size size);
    ~TextBox() override;

    Signal<const TextBoxInput&> input;

    const std::string& text() const { return text_; }
    /// Tells no one. The caret stays where it was, or at the end when the text is shorter.
    void setText(std::string text);

    std::string placeholder;
    TextStyle style;
    Color textColor = colors::black;
    Color placeholderColor{0.5, 0.5, 0.5};
    bool isSecure = false;
    InputType inputType = InputType::standard;
    std::string returnKey = "done";
    bool hasBackground = true;
    bool isEditable = true;
    double textShift = 0; ///< Moves the line down from the middle of the box.

    /// A line holds no more than this, far more than any form asks; what a paste brings beyond it is dropped.
    static constexpr std::size_t longest = 512;

    /// Takes the keyboard from whoever has it, with "began"; the caret goes to the end.
    void focus();
    /// Gives up the keyboard, with "ended".
    void blur();
    bool hasFocus() const;

    std::size_t caret() const { return caret_; }
    std::size_t selectionAnchor() const { return anchor_; }
    std::pair<std::size_t, std::size_t> selection() const { return std::minmax(anchor_, caret_); }
    void select(std::size_t anchor, std::size_t caret);
    const std::string& composition() const { return composition_; }

private:
    bool handleKey(const Key& key) override;
    void handleText(const std::string& text) override;
    void handleComposition(const std::string& text, std::size_t caret) override;
    void lostKeyboard() override;

    void replaceSelection(const std::string& typed);
    void erase(std::size_t from, std::size_t to);
    void moveCaret(std::size_t to, bool extend);
    std::size_t previousStop(std::size_t offset) const;
    std::size_t nextStop(std::size_t offset) const;
    std::size_t offsetAt(Vec2 local) const;
    std::string shown() const;
    std::size_t shownOffset(std::size_t offset) const;
    void changed(std::string newCharacters);
    void refresh();
    void keepCaretInSight();
    void askForKeyboard();

    bool handleTouch(const Touch& touch) override;
    void draw(Painter& painter, const Placement& placement) override;
    void onRemoved() override;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::string composition_;
    std::size_t compositionCaret_ = 0;
    double scrollX_ = 0;
    bool askedForKeyboard_ = false;
    Rect& background_;
    Group& content_;
    Rect& selectionMark_;
    Text& shownText_;
    Rect& compositionLine_;
    Rect& caretMark_;
    Ticket blink_;
};

} // namespace engine

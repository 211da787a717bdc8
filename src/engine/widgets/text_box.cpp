/*
 * Keeps one line of UTF-8 text in text_ and draws it with caret, selection and input-method
 * composition. Text comes in through oneLine() and fitting(), which keep it valid and within the
 * limit; edits by the user end in changed(), which refreshes the line and emits it. The
 * composition stays apart from text_ and is merged at the caret just for showing. So shownOffset()
 * turns places in text_ into places in the shown line, and offsetAt() goes back from a touch.
 */
#include "engine/widgets/text_box.hpp"

#include "engine/display/shapes.hpp"
#include "engine/display/stage.hpp"
#include "engine/display/text.hpp"

#include <algorithm>

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr Duration blinkPeriod = 530ms;
constexpr double caretWidth = 3;
constexpr std::string_view bullet = "\u2022";

// In UTF-8 the bytes after a character's first one look like 10xxxxxx: é is C3 A9, and A9 & C0
// gives 80.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Typed or pasted text as one line: invalid bytes become replacement characters, line breaks blanks, and
/// other control characters go.
std::string oneLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        bool valid = length > 0 && i + length <= text.size();
        // The mask drops the length bits: for two bytes 7F >> 2 is 1F, so C3 A9 gives 3, then 3 <<
        // 6 | 29, which is E9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = isContinuation(text[i + k]);
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // Overlong forms, surrogates and what lies beyond Unicode are no characters either; let through, the
        // typesetter would lay out other bytes than the box holds.
        constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // Indexed by length, so C0 80, which decodes to 0 in two bytes, falls below 80 and is
        // refused.
        valid = valid && code >= least[length] && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
        if (!valid) {
            line += "\uFFFD";
            ++i;
            continue;
        }
        if (lead == '\n' || lead == '\r' || lead == '\t')
            line += ' ';
        else if (lead >= 0x20 && lead != 0x7F)
            line.append(text.substr(i, length));
        i += length;
    }
    return line;
}

/// At most `room` bytes of whole characters from the front.
std::string_view fitting(std::string_view text, std::size_t room) {
    if (text.size() <= room)
        return text;
    // text[room] is the first byte left out; while it continues a character, the cut would split
    // that character. For "a€" and room 2 the cut goes back to 1.
    while (room > 0 && isContinuation(text[room]))
        --room;
    return text.substr(0, room);
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

} // namespace

// The marks and the text share content_, so one shift of its x scrolls them together. Members
// initialise in the order of their declaration, so content_ must stay declared before the four it
// creates.
TextBox::TextBox(Stage& stage, Size size)
    : Container(stage, size),
      background_(add<Rect>(size, colors::white, 8)),
      content_(add<Group>()),
      selectionMark_(content_.add<Rect>(Size{0, 0}, Color{0.55, 0.75, 1.0, 0.6})),
      shownText_(content_.add<Text>("", TextStyle{})),
      compositionLine_(content_.add<Rect>(Size{0, 2}, colors::black)),
      caretMark_(content_.add<Rect>(Size{caretWidth, 0}, colors::black)) {
    background_.isHitTestable = true;
    shownText_.anchor = {0, 0.5};
    selectionMark_.anchor = compositionLine_.anchor = caretMark_.anchor = {0, 0.5};
    selectionMark_.isVisible = compositionLine_.isVisible = caretMark_.isVisible = false;
}

TextBox::~TextBox() = default;

// Both offsets are cut to the new length, then walked back to the start of a character: with the
// caret at 2, "a€" pulls it back to 1.
void TextBox::setText(std::string text) {
    text_ = fitting(oneLine(text), longest);
    composition_.clear();
    caret_ = std::min(caret_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
    while (caret_ > 0 && caret_ < text_.size() && isContinuation(text_[caret_]))
        --caret_;
    while (anchor_ > 0 && anchor_ < text_.size() && isContinuation(text_[anchor_]))
        --anchor_;
    refresh();
}

void TextBox::focus() {
    if (!isEditable || isRemoved())
        return;
    caret_ = anchor_ = text_.size();
    if (hasFocus()) {
        keepCaretInSight();
        return;
    }
    stage().keyboard().give(*this, *this);
    askForKeyboard();
    refresh();
    blink_ = scope().every(blinkPeriod, [this] { caretMark_.isVisible = !caretMark_.isVisible; });
    input.emit({.phase = TextBoxPhase::began});
}

void TextBox::blur() {
    if (hasFocus())
        stage().keyboard().drop();
}

bool TextBox::hasFocus() const {
    return stage().keyboard().isHeldBy(*this);
}

// An unfinished composition is dropped, not inserted, and the selection shrinks to the caret.
// Clearing askedForKeyboard_ keeps onRemoved() from stopping text input a second time.
void TextBox::lostKeyboard() {
    blink_.cancel();
    composition_.clear();
    anchor_ = caret_;
    askedForKeyboard_ = false;
    stage().ports().system.stopTextInput();
    refresh();
    input.emit({.phase = TextBoxPhase::ended});
}

void TextBox::askForKeyboard() {
    const Bounds area = stage().screen().toPixels()(contentBounds());
    askedForKeyboard_ = true;
    stage().ports().system.startTextInput({static_cast<int>(area.xMin), static_cast<int>(area.yMin),
                                           static_cast<int>(area.width()), static_cast<int>(area.height())},
                                          inputType);
}

void TextBox::select(std::size_t anchor, std::size_t caret) {
    const std::vector<std::size_t> stops = stage().ports().typesetter.layOut(text_, style)->caretStops();
    // Goes to the last caret stop at or before the offset: with stops 0, 1 and 3, an offset of 2
    // becomes 1. The step back from upper_bound needs sorted stops that start with 0.
    const auto snap = [&](std::size_t offset) {
        return *std::prev(std::upper_bound(stops.begin(), stops.end(), std::min(offset, text_.size())));
    };
    anchor_ = snap(anchor);
    caret_ = snap(caret);
    refresh();
}

// Says whether the box uses the key. Editing keys count as used on release and during a
// composition too, though they change nothing then.
bool TextBox::handleKey(const Key& key) {
    static constexpr std::string_view editing[] = {"left", "right",     "home",   "end",    "up",
                                                   "down", "backspace", "delete", "return", "keypad enter"};
    const bool isEditingKey =
        std::find(std::begin(editing), std::end(editing), key.name) != std::end(editing);
    const bool isShortcut =
        key.control && (key.name == "a" || key.name == "c" || key.name == "x" || key.name == "v");
    if (!isEditingKey && !isShortcut)
        return false;
    if (key.phase != KeyPhase::down ||
        !composition_.empty()) // The input method has the keys while it composes.
        return true;

    // Without shift, an arrow first collapses a selection to the end it points at: from 2 to 5,
    // left goes to 2 and right to 5.
    const auto [from, to] = selection();
    if (key.name == "left")
        moveCaret(from != to && !key.shift ? from : previousStop(caret_), key.shift);
    else if (key.name == "right")
        moveCaret(from != to && !key.shift ? to : nextStop(caret_), key.shift);
    else if (key.name == "home" || key.name == "up")
        moveCaret(0, key.shift);
    else if (key.name == "end" || key.name == "down")
        moveCaret(text_.size(), key.shift);
    else if (key.name == "backspace")
        from != to ? erase(from, to) : erase(previousStop(caret_), caret_);
    else if (key.name == "delete")
        from != to ? erase(from, to) : erase(caret_, nextStop(caret_));
    else if (key.name == "return" || key.name == "keypad enter")
        input.emit({.phase = TextBoxPhase::submitted, .text = text_});
    else if (key.name == "a")
        select(0, text_.size());
    else if ((key.name == "c" || key.name == "x") && !isSecure && from != to) {
        stage().ports().system.setClipboardText(text_.substr(from, to - from));
        if (key.name == "x")
            erase(from, to);
    } else if (key.name == "v")
        replaceSelection(oneLine(stage().ports().system.clipboardText()));
    caretMark_.isVisible = true;
    return true;
}

void TextBox::handleText(const std::string& text) {
    composition_.clear();
    replaceSelection(oneLine(text));
}

// The composition is shown but is not part of text_. One that starts over a selection deletes it,
// with an "editing" signal; an empty one leaves the selection alone.
void TextBox::handleComposition(const std::string& text, std::size_t caret) {
    composition_ = oneLine(text);
    compositionCaret_ = std::min(caret, composition_.size());
    refresh();
    if (!composition_.empty() && anchor_ != caret_) {
        const auto [from, to] = selection();
        text_.erase(from, to - from);
        caret_ = anchor_ = from;
        changed("");
    }
}

void TextBox::replaceSelection(const std::string& typed) {
    const auto [from, to] = selection();
    // What the selection frees counts as room: 510 bytes with 4 selected leave 512 - 506 = 6. The
    // subtraction cannot wrap, because text_ never exceeds longest.
    const std::string characters(fitting(typed, longest - (text_.size() - (to - from))));
    if (characters.empty() && from == to)
        return;
    text_.replace(from, to - from, characters);
    caret_ = anchor_ = from + characters.size();
    changed(characters);
}

void TextBox::erase(std::size_t from, std::size_t to) {
    if (from >= to)
        return;
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
    changed("");
}

void TextBox::moveCaret(std::size_t to, bool extend) {
    caret_ = to;
    if (!extend)
        anchor_ = to;
    refresh();
}

// The last stop strictly before offset, or 0. The stops are those of text_ itself, so they serve a
// masked box too.
std::size_t TextBox::previousStop(std::size_t offset) const {
    const std::vector<std::size_t> stops = stage().ports().typesetter.layOut(text_, style)->caretStops();
    const auto before = std::lower_bound(stops.begin(), stops.end(), offset);
    return before == stops.begin() ? 0 : *std::prev(before);
}

std::size_t TextBox::nextStop(std::size_t offset) const {
    const std::vector<std::size_t> stops = stage().ports().typesetter.layOut(text_, style)->caretStops();
    const auto after = std::upper_bound(stops.begin(), stops.end(), offset);
    return after == stops.end() ? text_.size() : *after;
}

// Refreshes before it emits, so that a listener meets a box already up to date.
void TextBox::changed(std::string newCharacters) {
    caretMark_.isVisible = true;
    refresh();
    input.emit({.phase = TextBoxPhase::editing, .text = text_, .newCharacters = std::move(newCharacters)});
}

std::string TextBox::shown() const {
    std::string visible = text_;
    visible.insert(caret_, composition_);
    if (!isSecure)
        return visible;
    std::string masked;
    for (std::size_t n = characterCount(visible); n > 0; --n)
        masked += bullet;
    return masked;
}

// Places before the caret stay, the caret moves on by compositionCaret_, and places after it by
// the whole composition. For "abcd" with the caret at 2, composition "xy" and its own caret at 1,
// offset 1 stays, 2 becomes 3 and 3 becomes 5. When masked, each character up to there counts as
// one bullet.
std::size_t TextBox::shownOffset(std::size_t offset) const {
    const std::size_t plain = offset + (offset > caret_ || (offset == caret_ && compositionCaret_ > 0)
                                            ? (offset == caret_ ? compositionCaret_ : composition_.size())
                                            : 0);
    if (!isSecure)
        return plain;
    std::string visible = text_;
    visible.insert(caret_, composition_);
    return characterCount(std::string_view(visible).substr(0, plain)) * bullet.size();
}

std::size_t TextBox::offsetAt(Vec2 local) const {
    if (text_.empty())
        return 0;
    const Bounds box = anchored(size);
    // box.xMin cancels out: what is left adds the scroll and takes off where the text starts in
    // content_.
    const double x = local.x - box.xMin + scrollX_ - shownText_.x + box.xMin;
    const std::size_t shownPlace = shownText_.layout().offsetAt(x);
    if (!isSecure)
        return std::min(shownPlace, text_.size());
    // Whole bullets passed become whole characters of text_: in "éa", place 3 is one bullet of
    // three bytes, so the offset is 2.
    std::size_t characters = shownPlace / bullet.size();
    std::size_t offset = 0;
    while (offset < text_.size() && characters > 0) {
        ++offset;
        while (offset < text_.size() && isContinuation(text_[offset]))
            ++offset;
        --characters;
    }
    return offset;
}

bool TextBox::handleTouch(const Touch& touch) {
    if (!isEditable)
        return false;
    if (touch.phase == TouchPhase::began && !hasFocus()) {
        focus();
        return true;
    }
    // During a composition the shown line holds more than text_, so its places would not fit
    // text_; the touch is claimed and changes nothing.
    if (touch.phase == TouchPhase::cancelled || !composition_.empty())
        return true;
    const std::size_t offset = offsetAt(contentToLocal(touch.position));
    if (touch.phase == TouchPhase::began)
        select(offset, offset);
    else
        select(anchor_, offset);
    caretMark_.isVisible = true;
    return true;
}

// Rebuilds everything shown from the fields. Order matters: text and style first, then the text's
// position, then the scroll that depends on both, then the marks, which are placed by the new
// layout.
void TextBox::refresh() {
    const Bounds box = anchored(size);
    background_.size = size;
    background_.moveTo(box.centre());
    background_.alpha = hasBackground ? 1 : 0;

    const bool empty = text_.empty() && composition_.empty();
    TextStyle line = style;
    line.width = 0;
    shownText_.setStyle(line);
    shownText_.setText(empty ? placeholder : shown());
    shownText_.tint = empty ? placeholderColor : textColor;

    const double width = shownText_.textSize().width;
    const double room = size.width;
    // Only a line narrower than the box is shifted: 120 in 200 moves 40 when centred, 80 when
    // right; a longer one starts at the left edge and scrolls.
    const double alignShift = width >= room                  ? 0
                              : style.align == Align::center ? (room - width) / 2
                              : style.align == Align::right  ? room - width
                                                             : 0;
    const double middle = box.centre().y + textShift;
    shownText_.moveTo({box.xMin + alignShift, middle});
    keepCaretInSight();
    content_.x = -scrollX_;

    const TextLayout& layout = shownText_.layout();
    const auto xOf = [&](std::size_t offset) { return shownText_.x + (empty ? 0 : layout.caretX(offset)); };
    const double lineHeight = std::max(style.size * 1.25, 1.0);

    const auto [from, to] = selection();
    selectionMark_.isVisible = hasFocus() && from != to;
    if (selectionMark_.isVisible) {
        const double left = xOf(shownOffset(from));
        selectionMark_.size = {xOf(shownOffset(to)) - left, lineHeight};
        selectionMark_.moveTo({left, middle});
    }

    compositionLine_.isVisible = hasFocus() && !composition_.empty();
    if (compositionLine_.isVisible) {
        const double left = xOf(shownOffset(caret_) - (isSecure ? 0 : compositionCaret_));
        const double right =
            xOf(shownOffset(caret_) - (isSecure ? 0 : compositionCaret_) +
                (isSecure ? characterCount(composition_) * bullet.size() : composition_.size()));
        compositionLine_.size = {right - left, 2};
        compositionLine_.tint = textColor;
        compositionLine_.moveTo({left, middle + lineHeight / 2 - 4});
    }

    // refresh() only hides the caret; the blink, keys, edits and touches show it.
    if (!hasFocus())
        caretMark_.isVisible = false;
    caretMark_.size = {caretWidth, lineHeight};
    caretMark_.tint = textColor;
    caretMark_.moveTo({xOf(shownOffset(caret_)) - caretWidth / 2, middle});
}

void TextBox::keepCaretInSight() {
    if (text_.empty() && composition_.empty()) {
        scrollX_ = 0;
        return;
    }
    const Bounds box = anchored(size);
    const double caretAt = shownText_.x - box.xMin + shownText_.layout().caretX(shownOffset(caret_));
    const double width = shownText_.textSize().width;
    const double margin = std::min(size.width / 4, 40.0);
    if (caretAt - scrollX_ > size.width - margin)
        scrollX_ = caretAt - size.width + margin;
    if (caretAt - scrollX_ < margin)
        scrollX_ = caretAt - margin;
    scrollX_ = std::clamp(scrollX_, 0.0, std::max(0.0, width + caretWidth - size.width));
}

// Style, colours, size and the placeholder are plain fields that tell no one when they change, so
// each draw refreshes.
void TextBox::draw(Painter& painter, const Placement& placement) {
    refresh();
    Container::draw(painter, placement);
}

void TextBox::onRemoved() {
    // The flag tells whether this box's own request still stands, so removing a box without one
    // leaves the on-screen keyboard up.
    if (askedForKeyboard_)
        stage().ports().system.stopTextInput();
    input.cancelAll();
}

} // namespace engine

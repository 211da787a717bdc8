/*
 * Types, taps, drags and pastes into a text box through the driver and checks its text, caret and
 * selection, the device's keyboard and the clipboard. The fixture writes what the box reports to
 * heard, where an edit reads as the whole text, a bar and the new characters. marked() shows the
 * caret or the selection inside the text, so one comparison covers both. The box needs the focus
 * before typed text reaches it, so the tests begin with a tap or focus().
 */
#include "engine/widgets/text_box.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace engine {
namespace {

using namespace support;
using testing::ElementsAre;

struct TextBoxTest : testing::Test {
    TextBoxTest() {
        box.moveTo({1024, 700});
        box.style.size = 40;
        driver.scope().on(box.input, [this](const TextBoxInput& input) {
            // Indexed by the phase's number, so the names must stay in the order of the
            // enumeration.
            constexpr const char* names[] = {"began", "editing", "submitted", "ended"};
            heard.push_back(
                std::string(names[static_cast<int>(input.phase)]) +
                (input.phase == TextBoxPhase::editing ? " " + input.text + "|" + input.newCharacters : ""));
        });
    }

    /// The text with the caret as "|" and a selection as "[...]".
    std::string marked() const {
        std::string text = box.text();
        const auto [from, to] = box.selection();
        if (from == to)
            return text.insert(from, "|");
        // The closing bracket goes in first; the opening one would shift the position it needs.
        return text.insert(to, "]").insert(from, "[");
    }

    Driver driver;
    TextBox& box = driver.root().add<TextBox>(Size{600, 60});
    std::vector<std::string> heard;
};

TEST_F(TextBoxTest, TypingGoesToTheBoxThatHasTheKeyboardAndAsksForTheDevicesKeyboard) {
    std::vector<std::string> elsewhere;
    driver.scope().on(driver.engine().typed, [&](const std::string& text) { elsewhere.push_back(text); });
    // Nothing has the keyboard yet, so the text goes to the engine's own signal, as it does again
    // after blur().
    driver.type("lost");
    box.inputType = InputType::number;
    driver.tap(box);
    EXPECT_TRUE(box.hasFocus());
    EXPECT_EQ(driver.system().keyboard, InputType::number);
    driver.type("12");
    // Return submits but does not end the editing; "ended" comes from blur().
    driver.pressKey("return");
    box.blur();
    driver.type("after");
    EXPECT_THAT(elsewhere, ElementsAre("lost", "after"));
    EXPECT_THAT(heard, ElementsAre("began", "editing 12|12", "submitted", "ended"));
    EXPECT_FALSE(driver.system().keyboard);
}

TEST_F(TextBoxTest, CaretSelectionAndDeletionGoByWholeCharacters) {
    box.focus();
    driver.type("ae\u0301b👍🏽c"); // An accent that combines, and an emoji with its skin tone.
    EXPECT_EQ(marked(), "ae\u0301b👍🏽c|");
    driver.pressKey("left");
    driver.pressKey("left");
    EXPECT_EQ(marked(), "ae\u0301b|👍🏽c");
    driver.pressKey("left", {.shift = true});
    EXPECT_EQ(marked(), "ae\u0301[b]👍🏽c");
    // With a selection, the arrow drops it and puts the caret at its right end, without going a
    // character further.
    driver.pressKey("right");
    EXPECT_EQ(marked(), "ae\u0301b|👍🏽c");
    driver.pressKey("delete");
    EXPECT_EQ(marked(), "ae\u0301b|c");
    driver.pressKey("backspace");
    // Two presses remove "b" and then the e together with its accent, which are two code points
    // but one character.
    driver.pressKey("backspace");
    EXPECT_EQ(marked(), "a|c");
    driver.pressKey("home");
    driver.pressKey("end", {.shift = true});
    driver.type("new");
    EXPECT_EQ(marked(), "new|");
    driver.pressKey("a", {.control = true});
    EXPECT_EQ(marked(), "[new]");
}

TEST_F(TextBoxTest, TheClipboardCopiesCutsAndPastesOneLineButNeverAMaskedText) {
    box.focus();
    driver.type("hello");
    driver.pressKey("a", {.control = true});
    driver.pressKey("x", {.control = true});
    EXPECT_EQ(driver.system().clipboard, "hello");
    EXPECT_EQ(marked(), "|");
    driver.system().clipboard = "two\nlines\x01\xff";
    driver.pressKey("v", {.control = true});
    // The line break has become a space, the control character is gone, and the byte that is not
    // valid text has become a replacement character.
    EXPECT_EQ(box.text(), "two lines\uFFFD");

    box.isSecure = true;
    driver.system().clipboard = "kept";
    driver.pressKey("a", {.control = true});
    driver.pressKey("c", {.control = true});
    // Neither selecting nor copying in a secure box may touch what the clipboard held.
    EXPECT_EQ(driver.system().clipboard, "kept");
}

TEST_F(TextBoxTest, BytesThatOnlyLookLikeCharactersAreReplacedAndTheCaretStaysInTheText) {
    // A surrogate, an overlong slash and a code beyond Unicode: each byte of them is no character.
    for (const std::string bad : {"\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        box.setText("");
        // The box keeps the focus from the round before, so the text is emptied by setText()
        // first.
        box.focus();
        driver.type("a" + bad + "b");
        std::string replaced;
        for (std::size_t n = 0; n < bad.size(); ++n)
            replaced += "\uFFFD";
        EXPECT_EQ(box.text(), "a" + replaced + "b");
        driver.pressKey("home");
        // One press more than the text has characters, so the last one finds the caret at the end
        // and must leave it there.
        for (std::size_t n = 0; n < bad.size() + 3; ++n)
            driver.pressKey("right");
        EXPECT_EQ(marked(), "a" + replaced + "b|");
    }
}

TEST_F(TextBoxTest, AHugePasteIsCutToWholeCharactersAtTheLongestLine) {
    box.focus();
    driver.type("a");
    // With the "a" already typed, the x's before the é fill all but one byte of the longest line,
    // and the é needs two. It is dropped whole, along with everything after it.
    driver.system().clipboard = std::string(1 << 20, 'x').insert(TextBox::longest - 2, "é");
    driver.pressKey("v", {.control = true});
    EXPECT_EQ(box.text().size(), TextBox::longest - 1) << "the é that the cut would split goes";
    driver.type("more");
    // One byte is free, so "m" goes in and "ore" does not.
    EXPECT_EQ(box.text().size(), TextBox::longest) << "what still fits";
    driver.engine().draw();
}

TEST_F(TextBoxTest, ACompositionStandsApartUntilTheInputMethodCommitsIt) {
    box.focus();
    driver.type("a");
    // The 6 is a position in bytes: two characters of three bytes each, so the caret is at the
    // end.
    driver.compose("にほ", 6);
    EXPECT_EQ(box.text(), "a");
    EXPECT_EQ(box.composition(), "にほ");
    driver.pressKey("backspace"); // The input method's own.
    EXPECT_EQ(box.text(), "a");
    driver.type("日本");
    EXPECT_EQ(box.text(), "a日本");
    EXPECT_TRUE(box.composition().empty());
    // Composing reports nothing; the committed text arrives as a single edit.
    EXPECT_THAT(heard, ElementsAre("began", "editing a|a", "editing a日本|日本"));
}

TEST_F(TextBoxTest, ATapPlacesTheCaretAndADragSelects) {
    box.setText("abcdefghij");
    box.focus();
    const Bounds area = box.contentBounds();
    // One unit inside the edge, left of the middle of the first letter, so the caret goes before
    // it.
    driver.tap({area.xMin + 1, area.centre().y});
    EXPECT_EQ(marked(), "|abcdefghij");
    driver.drag({area.xMin + 1, area.centre().y}, {area.xMax - 1, area.centre().y}, 100ms);
    EXPECT_EQ(marked(), "[abcdefghij]");
}

TEST_F(TextBoxTest, AnotherBoxTakingTheKeyboardEndsTheFirstsEditing) {
    auto& other = driver.root().add<TextBox>(Size{600, 60});
    box.focus();
    other.focus();
    EXPECT_FALSE(box.hasFocus());
    // The fixture listens to the first box alone, so the other's own "began" is not in the list.
    EXPECT_THAT(heard, ElementsAre("began", "ended"));
    other.remove();
    // The keyboard is looked at after a frame has passed since the removal.
    driver.advance();
    EXPECT_FALSE(driver.system().keyboard) << "a removed box gives the keyboard back";
}

} // namespace
} // namespace engine

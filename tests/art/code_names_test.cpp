/*
 * Feeds CodeNames a small piece of C++ as text and asks for names that it should and should not
 * know, then checks how stemOf shortens a file's path.
 */
#include "code_names.hpp"

#include <gtest/gtest.h>

namespace support {
namespace {

TEST(CodeNames, CountsWholeNamesJoinedPartsAndPatternsButNoShortOrPartialOnes) {
    CodeNames code;
    code.readCode(R"(
        show("assets/images/castle/sand.png");
        const auto level = format("level%d", n);
        const auto kid = "kid_" + std::to_string(n);
        const auto pressed = name + "Pressed.png";
        const auto tiny = "a" + name + "s";
        const std::string quoted = "say \"hi\"";
        const auto anything = format("%s", n);
        show(localize("Tandimoo Fennick"), reply("email_taken"));
    )");
    // "sandy" fails because a whole name must match to its end, and "ab" because "a" and "s" are
    // under the three characters that a joined part needs. The quoted text is expected with its
    // backslashes, since the scan doesn't decode escapes.
    const std::vector<std::pair<std::string, bool>> cases{
        {"sand", true},
        {"assets/images/castle/sand.png", true},
        {"sandy", false},
        {"level12", true},
        {"level", false},
        {"kid_3", true},
        {"kid", false},
        {"closePressed", true},
        {"Pressed", false},
        {"ab", false},
        {"say \\\"hi\\\"", true},
        {"hi", false},
        {"TandimooFennick", true},
        {"emailTaken", true},
    };
    for (const auto& [name, named] : cases)
        EXPECT_EQ(code.names(name), named) << name;
}

TEST(CodeNames, AFilesStemLosesItsFolderItsExtensionAndItsHalfSizeMark) {
    EXPECT_EQ(stemOf("images/castle/sand@2.png"), "sand");
    EXPECT_EQ(stemOf("sounds/castle/music.mp3"), "music");
}

} // namespace
} // namespace support

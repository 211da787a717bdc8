/*
 * Checks the case conversions, split and textToNumber on plain texts and on edge cases such as
 * lone underscores, repeated separators and numbers with something left over.
 */
#include "lib/utils/string_util.hpp"

#include <gmock/gmock.h>

namespace quillo {
namespace {

using namespace testing;

TEST(StringUtil, ConvertsBetweenCases) {
    // Each row holds a text, its camelCase and its underscore form. camelCase sees words only at
    // underscores and lowers the rest, so birthYear becomes birthyear. underscore sets off each
    // digit but keeps a run of capitals together.
    const std::array<std::string, 3> cases[] = {{"birth_year", "birthYear", "birth_year"},
                                                {"birthYear", "birthyear", "birth_year"},
                                                {"btnKid12", "btnkid12", "btn_kid_1_2"},
                                                {"kid_1", "kid1", "kid_1"},
                                                {"myURL", "myurl", "my_url"},
                                                {"_id", "id", "_id"},
                                                {"a__b", "aB", "a__b"},
                                                {"a.b", "a.b", "a_.b"},
                                                {"größe", "größe", "größe"},
                                                {"_", "", "_"}};
    for (const auto& [text, camel, snake] : cases) {
        EXPECT_EQ(camelCase(text), camel);
        EXPECT_EQ(underscore(text), snake);
    }
    EXPECT_EQ(titleCase(" new \t YORK "), "New York");
}

TEST(StringUtil, SplitLeavesNoEmptyPieces) {
    EXPECT_THAT(split(" one  two\nthree"), ElementsAre("one", "two", "three"));
    // With a separator given, spaces no longer split.
    EXPECT_THAT(split("a b\n\nc\n", "\n"), ElementsAre("a b", "c"));
    EXPECT_THAT(split("  "), IsEmpty());
}

TEST(StringUtil, ReadsOnlyWholeTextsAsNumbers) {
    EXPECT_EQ(textToNumber(" +07.5 "), 7.5);
    // The last three are refused although strtod would accept nan and inf, and 1e999 overflows a
    // double.
    for (const char* text : {"", " ", "7 7", "7up", "+-7", "nan", "inf", "1e999"})
        EXPECT_FALSE(textToNumber(text)) << text;
}

} // namespace
} // namespace quillo

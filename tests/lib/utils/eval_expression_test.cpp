/*
 * Checks how evalString and evalMath turn a text of arithmetic, comparison and logic into the text
 * of its result. The first tests compare fixed inputs with expected texts. The later ones hand
 * evalMath broken, very long and randomly assembled inputs, where it has to finish and give back
 * whatever it cannot reduce. The calls share the fixture's random generator, which also assembles
 * the arbitrary texts.
 */
#include "lib/utils/eval_expression.hpp"

#include <gmock/gmock.h>

#include <set>

namespace quillo {
namespace {

using namespace testing;

class EvalExpression : public Test {
protected:
    // The fixed seed makes draws repeat from run to run, and each test gets a fresh fixture and so
    // starts from it again.
    engine::Random random{1};
};

TEST_F(EvalExpression, ReducesToANumber) {
    // Some rows pin down rules: % takes the sign of the divisor (7%-3 is 7 - 9 = -2), && binds
    // tighter than || (1||0&&0 is 1), and 0.1+0.2 equals 0.3 although the doubles differ.
    const std::pair<std::string, std::string> cases[] = {{"2 * (3 + 4) - 5", "9"},
                                                         {"10-4-3", "3"},
                                                         {"(8/(1+1)*2)", "8"},
                                                         {"1---2", "-1"},
                                                         {"-(2+3)*0", "0"},
                                                         {"-7%3", "2"},
                                                         {"7%-3", "-2"},
                                                         {"5-7%3", "4"},
                                                         {"2/3", "0.66666666666667"},
                                                         {"0.1+0.2==0.3", "1"},
                                                         {"5<2*3", "1"},
                                                         {"2~=2", "0"},
                                                         {"1=<2", "0"},
                                                         {"1>2&&1", "0"},
                                                         {"1||0&&0", "1"},
                                                         {"false||true", "1"},
                                                         {"max(1,5,3)", "5"},
                                                         {"min(2,-1)*cos(0)", "-1"},
                                                         {"max(1,2,3,4)", "0"},
                                                         {"other(1)", "0"}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(evalString(text, random), value) << text;
}

TEST_F(EvalExpression, WithVariablesEveryWordIsOne) {
    // 1 - (-2) + 0 + 0 = 3: z is unknown and counts as 0, and so does true once variables are
    // given.
    const Variables variables{{"x", 1}, {"xy", -2}, {"big", 1e20}};
    EXPECT_EQ(evalString("x - xy + z + true", random, variables), "3");
    EXPECT_EQ(evalString("big / big", random, variables), "1");
}

TEST_F(EvalExpression, RandomCoversItsRange) {
    std::set<std::string> drawn;
    for (int i = 0; i < 100; ++i)
        for (const char* text : {"random(2)", "random(5,6)", "(random()<1)*9"})
            drawn.insert(evalMath(text, random));
    EXPECT_THAT(drawn, ElementsAre("1", "2", "5", "6", "9"));
}

TEST_F(EvalExpression, GivesBackWhatDoesNotReduce) {
    // Evaluating one call per parenthesis could exhaust the stack here, so the text must come back
    // instead of 1.
    const std::string deep = std::string(100'000, '(') + "1" + std::string(100'000, ')');
    for (const std::string& text :
         std::vector<std::string>{"", "1+", "(1", "1)", "1/0", "1%0", "1&2", "1.2.3", "x", "min()", "max(1,",
                                  "random(9999999999)", deep})
        EXPECT_EQ(evalMath(text, random), text);
}

TEST_F(EvalExpression, EndsOnLongAndArbitraryTexts) {
    // The 100,000 minus signs cancel out in pairs, which leaves the 100,000 ones to add up.
    std::string sum = std::string(100'000, '-') + "0";
    for (int i = 0; i < 100'000; ++i)
        sum += "+1";
    EXPECT_EQ(evalMath(sum, random), "100000");

    const std::string_view pieces[] = {"(",  ")", "-", "+", "*", "/",     "%",    "<",       "=",
                                       "&&", ",", ".", "0", "7", "1e308", "max(", "random(", "\xff"};
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        for (int count = random.between(1, 8); count > 0; --count)
            text += random.pick(pieces);
        // A result is either a number or the untouched text, so reducing it again must change
        // nothing.
        const std::string reduced = evalMath(text, random);
        EXPECT_EQ(evalMath(reduced, random), reduced) << text;
    }
}

} // namespace
} // namespace quillo

/*
 * Evaluates an expression in one pass by recursive descent, with no tree in between. Each
 * precedence level takes its operands from the next tighter one, down to signs, numbers,
 * parentheses and calls, whose insides start again at the loosest. The readers consume the front
 * of one shared remainder, so the order of reads is the grammar. A dead end throws, and `evalMath`
 * turns that into the text it was given. `evalString` first strips blanks and replaces words, then
 * hands over to it.
 */
#include "lib/utils/eval_expression.hpp"

#include "lib/utils/string_util.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace quillo {
namespace {

// Leaves all levels of the recursion at once; `evalMath` catches it.
struct Irreducible {};

// The outermost expression counts as one, so 99 parentheses inside each other pass and the 100th
// throws. Without a limit a long run of "(" could exhaust the stack.
constexpr int deepestNesting = 100;
constexpr std::size_t mostArguments = 3;

/// Operators that bind equally tightly: runs of these characters, up to a length.
struct Level {
    std::string_view characters;
    // With 1, "5--3" yields one minus as the operator and leaves the other as the sign of 3, which
    // gives 8.
    std::size_t longest = std::string_view::npos;
};

/// The loosest first.
constexpr std::array<Level, 5> levels{{{"|"}, {"&"}, {"~><="}, {"+-", 1}, {"*/%", 1}}};

/// Every step is rounded as its text would be, so that 0.1+0.2==0.3 holds.
double rounded(double value) {
    const auto number = textToNumber(numberToText(value));
    if (!number)
        throw Irreducible{};
    return *number == 0 ? 0 : *number; // Never "-0".
}

bool compare(std::string_view symbol, double a, double b) {
    return (symbol == ">" && a > b) || (symbol == ">=" && a >= b) || (symbol == "<" && a < b) ||
           (symbol == "<=" && a <= b) || (symbol == "==" && a == b) || (symbol == "~=" && a != b);
}

double operate(std::string_view symbol, double a, double b) {
    switch (symbol.front()) {
    case '*': return a * b;
    case '/': return a / b;
    // Takes the divisor's sign: -7%3 is -7 - (-3)*3, which is 2.
    case '%': return a - std::floor(a / b) * b;
    case '+': return a + b;
    case '-': return a - b;
    // Both sides are already evaluated here, so a failure on the right counts even when the left
    // decides.
    case '&': return symbol == "&&" ? a != 0 && b != 0 : throw Irreducible{};
    case '|': return symbol == "||" ? a != 0 || b != 0 : throw Irreducible{};
    default: return compare(symbol, a, b);
    }
}

int whole(double number) {
    // Converting a double beyond int's range is undefined, so it is refused first; a fraction is
    // cut off, 2.9 becoming 2.
    if (std::abs(number) > std::numeric_limits<int>::max())
        throw Irreducible{};
    return static_cast<int>(number);
}

double draw(const std::vector<double>& range, engine::Random& random) {
    if (range.empty())
        return random.fraction();
    // random(2,5) asks for between(2, 5) and random(6) for between(6, 1); a third argument is
    // ignored.
    return random.between(whole(range[0]), range.size() == 1 ? 1 : whole(range[1]));
}

double call(std::string_view name, const std::vector<double>& arguments, engine::Random& random) {
    const auto given = [&]() -> const auto& {
        return arguments.empty() ? throw Irreducible{} : arguments;
    };
    // Like an unknown name, too many arguments give 0 rather than making the text irreducible.
    if (arguments.size() > mostArguments)
        return 0;
    if (name == "random")
        return draw(arguments, random);
    if (name == "sin")
        return std::sin(given().front());
    if (name == "cos")
        return std::cos(given().front());
    if (name == "tan")
        return std::tan(given().front());
    if (name == "min")
        return std::ranges::min(given());
    if (name == "max")
        return std::ranges::max(given());
    return 0;
}

/// Reads the text once, from left to right.
class Evaluator {
public:
    Evaluator(std::string_view text, engine::Random& random) : rest_(text), random_(random) {}

    double evaluate() {
        const double value = expression();
        return rest_.empty() ? value : throw Irreducible{};
    }

private:
    double expression() {
        if (++depth_ > deepestNesting)
            throw Irreducible{};
        const double value = chain(0);
        --depth_;
        return value;
    }

    // Folds from the left: 8-3-2 becomes 5, then 3. In 1+2*3 the level of + asks the tighter level
    // for its right side and gets 6.
    double chain(std::size_t level) {
        if (level == levels.size())
            return operand();
        double value = chain(level + 1);
        for (std::string_view symbol; !(symbol = takeOperator(levels[level])).empty();)
            value = rounded(operate(symbol, value, chain(level + 1)));
        return value;
    }

    double operand() {
        const bool negative = takeWhile([](char c) { return c == '-'; }).size() % 2 == 1;
        const double value = unsignedOperand();
        return rounded(negative ? -value : value);
    }

    double unsignedOperand() {
        if (const auto name = takeWhile(isLetter); !name.empty())
            return call(name, arguments(), random_);
        if (!take('('))
            return number();
        const double value = expression();
        expect(')');
        return value;
    }

    std::vector<double> arguments() {
        std::vector<double> values;
        expect('(');
        while (!take(')')) {
            if (!values.empty())
                expect(',');
            values.push_back(expression());
        }
        return values;
    }

    double number() {
        double value = 0;
        const auto read = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (read.ec != std::errc())
            throw Irreducible{};
        rest_.remove_prefix(read.ptr - rest_.data());
        return value;
    }

    std::string_view takeOperator(const Level& level) {
        // When nothing but operator characters is left, the search returns npos, so the size
        // bounds the count.
        return takeFirst(std::min({rest_.find_first_not_of(level.characters), level.longest, rest_.size()}));
    }

    std::string_view takeWhile(bool (*belongs)(char)) {
        return takeFirst(std::ranges::find_if_not(rest_, belongs) - rest_.begin());
    }

    std::string_view takeFirst(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    bool take(char c) { return !takeFirst(rest_.starts_with(c) ? 1 : 0).empty(); }

    void expect(char c) {
        if (!take(c))
            throw Irreducible{};
    }

    std::string_view rest_;
    engine::Random& random_;
    int depth_ = 0;
};

std::string valueOfWord(std::string_view word, const std::optional<Variables>& variables) {
    // With variables, function names and "true" are looked up as well; without them, other words
    // stay so that calls can be read.
    if (variables) {
        const auto variable = variables->find(word);
        return variable != variables->end() ? numberToText(variable->second) : "0";
    }
    if (word == "true" || word == "false")
        return word == "true" ? "1" : "0";
    return std::string(word);
}

} // namespace

std::string evalMath(std::string_view text, engine::Random& random) {
    try {
        return numberToText(Evaluator(text, random).evaluate());
    } catch (const Irreducible&) {
        return std::string(text);
    }
}

// With a = -3, "2 - a" becomes "2-a", then "2--3", and gives 5. If the expression cannot be
// reduced, what comes back is the substituted text.
std::string evalString(std::string_view text, engine::Random& random,
                       const std::optional<Variables>& variables) {
    const std::string packed = without(text, whitespace);
    std::string substituted;
    for (auto next = packed.begin(); next != packed.end();) {
        const auto word = std::find_if(next, packed.end(), isLetter);
        substituted.append(next, word);
        next = std::find_if_not(word, packed.end(), isLetter);
        if (word != next)
            substituted += valueOfWord({word, next}, variables);
    }
    return evalMath(substituted, random);
}

} // namespace quillo

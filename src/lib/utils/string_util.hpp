#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Letters and case are those of ASCII, whatever the locale; other bytes pass through unchanged.
namespace quillo {

inline constexpr std::string_view whitespace = " \t\n\v\f\r";

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool isLetter(char c) {
    return isLower(c) || isUpper(c);
}

/// Missing or empty. A text of blanks is not blank.
constexpr bool isBlank(std::optional<std::string_view> text) {
    return !text || text->empty();
}

/// The parts one after another, made in one allocation.
std::string joined(std::initializer_list<std::string_view> parts);

/// The runs between separators; none of them is empty.
std::vector<std::string> split(std::string_view text, std::string_view separators = whitespace);

/// The text less every one of the given characters.
std::string without(std::string_view text, std::string_view characters);

std::string lowerCase(std::string_view text);

/// "new  YORK" gives "New York".
std::string titleCase(std::string_view text);

/// "birth_year" gives "birthYear". Capitals inside a word are lost: "parentId" gives "parentid".
std::string camelCase(std::string_view text);

/// "btnKid1" gives "btn_kid_1".
std::string underscore(std::string_view text);

/// Up to 14 significant digits, without trailing zeros.
std::string numberToText(double number);

/// The finite decimal number that a text holds, blanks around it aside.
std::optional<double> textToNumber(std::string_view text);

} // namespace quillo

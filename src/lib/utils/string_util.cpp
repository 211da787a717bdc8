/*
 * Splits, trims and recases ASCII text and converts between text and numbers. The case conversions
 * build on one another: `camelCase` strips the spaces from what `titleCase` makes, and that in
 * turn works on the pieces from `split`. Number parsing reports failure through an empty optional
 * instead of throwing.
 */
#include "lib/utils/string_util.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quillo {
namespace {

char lowered(char c) {
    return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

char raised(char c) {
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view trimmed(std::string_view text) {
    // A text of blanks gives `npos` here; `min` turns that into the size, so the whole text is
    // removed.
    text.remove_prefix(std::min(text.find_first_not_of(whitespace), text.size()));
    // On an empty text the search gives `npos`, and adding 1 wraps it to 0, which keeps the result
    // empty.
    return text.substr(0, text.find_last_not_of(whitespace) + 1);
}

} // namespace

std::string joined(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    std::string whole;
    whole.reserve(size);
    for (std::string_view part : parts)
        whole += part;
    return whole;
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (auto start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        // For the last piece `end` is `npos`: `substr` then stops at the end of the text, and the
        // next search from there ends the loop.
        const auto end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string without(std::string_view text, std::string_view characters) {
    std::string rest(text);
    std::erase_if(rest, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return rest;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), lowered);
    return lower;
}

std::string titleCase(std::string_view text) {
    std::string title;
    for (std::string& word : split(lowerCase(text))) {
        // `front` needs a nonempty word, which `split` guarantees.
        word.front() = raised(word.front());
        if (!title.empty())
            title += ' ';
        title += word;
    }
    return title;
}

std::string camelCase(std::string_view text) {
    std::string words(text);
    std::ranges::replace(words, '_', ' ');
    // "birth_year" goes through "birth year", "Birth Year" and "BirthYear" to "birthYear".
    std::string camel = without(titleCase(words), " ");
    if (!camel.empty())
        camel.front() = lowered(camel.front());
    return camel;
}

std::string underscore(std::string_view text) {
    // Bytes beyond ASCII count as small letters, so that no "_" lands inside a character.
    const auto beginsWord = [](char c) { return c != '_' && !isLower(c) && (c & 0x80) == 0; };

    std::string snake;
    // Starting as if after an underscore keeps one from being put in front: "Name" gives "name".
    char previous = '_';
    for (const char c : text) {
        // A run of capitals stays together, so "userID" gives "user_id", while digits are parted
        // one by one: "kid12" gives "kid_1_2".
        if (beginsWord(c) && previous != '_' && !isUpper(previous))
            snake += '_';
        snake += lowered(c);
        previous = c;
    }
    return snake;
}

std::string numberToText(double number) {
    // Sign, 14 digits, point, leading zeros or exponent fit well within 32 characters, so the
    // conversion cannot run out of room.
    std::array<char, 32> text;
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::general, 14);
    return {text.data(), written.ptr};
}

std::optional<double> textToNumber(std::string_view text) {
    text = trimmed(text);
    // `from_chars` takes no plus sign, so one is removed; "+-5" keeps its plus and fails instead
    // of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    double number = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number);
    // The whole text must be used up, which rejects "12px". `from_chars` also reads "inf" and
    // "nan", hence the test for a finite number.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace quillo

/*
 * Gathers the names that source code and text files mention, and answers whether a given asset
 * name could come from them. String literals from C++ end up as whole names, prefixes, suffixes or
 * patterns, depending on a format mark or a neighbouring plus sign; file names found in the text
 * files count as whole names. names() then tries the four collections in turn, so reading has to
 * come first.
 */
#include "code_names.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace support {
namespace {

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty text.
std::string wholeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

std::string lastPart(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string withoutExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// A join shorter than this says too little to count: "s", "_", ".png".
constexpr std::size_t shortestPart = 3;

} // namespace

bool isHidden(const std::filesystem::path& file) {
    // The parts "." and ".." count as hidden too, so callers pass a path relative to the folder
    // that they walk.
    return std::ranges::any_of(file, [](const auto& part) { return part.native().starts_with('.'); });
}

std::string stemOf(const std::string& file) {
    std::string stem = std::filesystem::path(file).stem().string();
    if (stem.ends_with("@2"))
        stem.resize(stem.size() - 2);
    return stem;
}

CodeNames::CodeNames(const std::vector<std::filesystem::path>& code, const std::filesystem::path& texts) {
    for (const auto& folder : code)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".cpp" || entry.path().extension() == ".hpp")
                readCode(wholeFile(entry.path()));
    // Pages, films and emitters name their files in attributes and values, with or without quotes.
    static const std::regex fileName(R"([A-Za-z0-9_@./-]+\.(png|jpg|css|html|json|mp3|wav|mp4|atlas))");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(texts)) {
        const auto extension = entry.path().extension();
        if (isHidden(entry.path().lexically_relative(texts)) ||
            (extension != ".json" && extension != ".html" && extension != ".css"))
            continue;
        // Needs a name of its own, because the regex iterators point into it throughout the loop.
        const std::string text = wholeFile(entry.path());
        for (std::sregex_iterator found(text.begin(), text.end(), fileName), end; found != end; ++found)
            addWhole(found->str());
    }
}

void CodeNames::readCode(const std::string& text) {
    // Group 1 is the literal as written, with its escapes left in. A literal can't run over a line
    // end, which keeps a lone quote from pairing with one further down.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    static const std::regex format("%[0-9]*[dis]");
    for (std::sregex_iterator found(text.begin(), text.end(), literal), end; found != end; ++found) {
        const std::string value = (*found)[1].str();
        if (value.empty())
            continue;
        const std::string stem = withoutExtension(lastPart(value));
        if (std::regex_search(stem, format)) {
            // "level%d" leaves "level" and passes. A bare "%s" leaves nothing and is dropped, as
            // its pattern ".+" would match any name.
            if (std::regex_replace(stem, format, "").size() < shortestPart)
                continue;
            // Special characters are escaped first and the format mark is replaced afterwards, or
            // the ".+" would be escaped as well. "level%d" becomes "level.+", which matches
            // "level12" but not "level".
            std::string pattern;
            for (const char c : stem)
                pattern += std::string_view(".^$|()[]{}*+?\\").find(c) == std::string_view::npos
                               ? std::string(1, c)
                               : std::string("\\") + c;
            patterns_.emplace_back(std::regex_replace(pattern, format, ".+"));
            continue;
        }
        auto after = static_cast<std::size_t>(found->position() + found->length());
        while (after < text.size() && isBlank(text[after]))
            ++after;
        // Signed, so that it can reach -1 when the literal opens the text.
        auto before = static_cast<std::ptrdiff_t>(found->position()) - 1;
        while (before >= 0 && isBlank(text[static_cast<std::size_t>(before)]))
            --before;
        const bool joinedAfter = after < text.size() && text[after] == '+';
        const bool joinedBefore = before >= 0 && text[static_cast<std::size_t>(before)] == '+';
        // A prefix loses its folder and a suffix its extension: "kid_" stays as it is, and
        // "Pressed.png" becomes "Pressed". A literal with a plus on both sides can go into both
        // sets, while a folder such as "assets/images/" leaves an empty last part and is dropped.
        if (joinedAfter && lastPart(value).size() >= shortestPart)
            prefixes_.insert(lastPart(value));
        if (joinedBefore && withoutExtension(value).size() >= shortestPart)
            suffixes_.insert(withoutExtension(value));
        // A joined piece is never a whole name, even when it was too short to be kept above.
        if (!joinedAfter && !joinedBefore)
            addWhole(value);
    }
}

// Text keys are looked up without their blanks, and the service's field names in camel case.
void CodeNames::addWhole(const std::string& literal) {
    // "email_taken" is stored as it stands and as "emailTaken", and "Tandimoo Fennick" also as
    // "TandimooFennick". A set takes the repeats without harm.
    whole_.insert(literal);
    whole_.insert(stemOf(literal));
    std::string packed;
    std::string camel;
    bool upper = false;
    for (const char c : literal) {
        if (c != ' ')
            packed += c;
        if (c != '_')
            camel += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = c == '_';
    }
    whole_.insert(packed);
    whole_.insert(camel);
}

bool CodeNames::names(const std::string& name) const {
    if (whole_.contains(name))
        return true;
    // The name must be longer than the prefix, since the code joins something to it: "kid_" allows
    // "kid_3" but not "kid_" itself. The same goes for suffixes.
    for (const std::string& prefix : prefixes_)
        if (name.size() > prefix.size() && name.starts_with(prefix))
            return true;
    for (const std::string& suffix : suffixes_)
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return true;
    return std::ranges::any_of(patterns_,
                               [&](const std::regex& pattern) { return std::regex_match(name, pattern); });
}

} // namespace support

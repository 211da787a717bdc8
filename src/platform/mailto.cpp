/*
 * Builds a mailto URL, turning an HTML body into plain text first. The markup is walked tag by
 * tag: words are copied, some tags become line breaks, and link addresses are added in brackets.
 * Entities are decoded only after the tags are gone, so a decoded angle bracket isn't taken for a
 * tag.
 */
#include "platform/mailto.hpp"

#include "engine/ports/http.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

using engine::percentEncode;

// The search goes on behind the inserted text, so a replacement isn't replaced again. The text to
// find must not be empty, or the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string decodeEntities(std::string text) {
    // The ampersand comes last, or what it sets free would be decoded again.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 7> entities{{{"&lt;", "<"},
                                                                                     {"&gt;", ">"},
                                                                                     {"&quot;", "\""},
                                                                                     {"&apos;", "'"},
                                                                                     {"&#39;", "'"},
                                                                                     {"&nbsp;", " "},
                                                                                     {"&amp;", "&"}}};
    for (const auto& [entity, character] : entities)
        text = replaceAll(std::move(text), entity, character);
    return text;
}

/// `tag` is what stands between the angle brackets.
std::string nameOf(std::string_view tag) {
    // Searching from 1 keeps the slash of a closing tag: /p stays whole, while br/ becomes br.
    std::string name(tag.substr(0, tag.find_first_of(" \t\n/", 1)));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

std::string_view addressOf(std::string_view tag) {
    constexpr std::string_view attribute = "href=";
    const auto at = tag.find(attribute);
    if (at == std::string_view::npos)
        return {};
    tag.remove_prefix(at + attribute.size());
    if (tag.starts_with('"') || tag.starts_with('\''))
        return tag.substr(1, tag.find(tag.front(), 1) - 1);
    return tag.substr(0, tag.find(' '));
}

std::string plainText(std::string_view html) {
    std::string text;
    // Still undecoded, like the text so far, so the two can be compared: a link whose words end
    // with its address doesn't get it twice, and an empty address adds no brackets.
    std::string_view link;
    for (;;) {
        const auto open = html.find('<');
        const auto close = html.find('>', open);
        // Without another complete tag, the rest is kept as words.
        if (close == std::string_view::npos)
            return decodeEntities(text.append(html));
        text += html.substr(0, open);
        const auto tag = html.substr(open + 1, close - open - 1);
        html.remove_prefix(close + 1);

        const std::string name = nameOf(tag);
        if (name == "br" || name == "/div" || name == "/li")
            text += '\n';
        else if (name == "/p")
            text += "\n\n";
        else if (name == "a")
            link = addressOf(tag);
        else if (name == "/a" && !text.ends_with(link))
            text.append(" (").append(link).append(")");
    }
}

} // namespace

std::string mailtoUrl(const engine::Mail& mail) {
    // Line ends are unified first, or widening them below would double the carriage return of an
    // existing CRLF.
    const std::string text = replaceAll(mail.isHtml ? plainText(mail.body) : mail.body, "\r\n", "\n");
    return "mailto:" + replaceAll(percentEncode(mail.to), "%40", "@") +
           "?subject=" + percentEncode(mail.subject) +
           "&body=" + percentEncode(replaceAll(text, "\n", "\r\n"));
}

} // namespace platform

/*
 * Picks a route by method and path, checks the body against what that route allows, and turns the
 * outcome into a reply. `answer` drives it: `find` walks the routes and `matches` compares each
 * path and reads the number in it, which reaches the handler in the `Call`. The refusals come in a
 * fixed order: 404 for no route, 413 for a body that is too large, then 400 for one that is not a
 * JSON object. Routes are matched in the order in which they were added.
 */
#include "service/router.hpp"

#include "service/json_limits.hpp"

#include <algorithm>
#include <charconv>

namespace service {
namespace {

constexpr std::string_view idMark = "{id}";
constexpr std::size_t longestId = 18; ///< Fits in 64 bits.

/// Matches a path against a pattern with at most one "{id}", without regular expressions, which recurse on
/// long input.
bool matches(std::string_view pattern, std::string_view path, std::optional<std::int64_t>& id) {
    const auto mark = pattern.find(idMark);
    if (mark == std::string_view::npos)
        return pattern == path;
    const auto prefix = pattern.substr(0, mark);
    const auto suffix = pattern.substr(mark + idMark.size());
    // At least one sign must be left for the number, and the prefix and suffix may not overlap.
    // "/kids/{id}.json" has 6 and 5 signs around the mark: "/kids/42.json" has 13 and leaves "42",
    // while "/kids/.json" has just 11 and is refused.
    if (path.size() <= prefix.size() + suffix.size() || !path.starts_with(prefix) || !path.ends_with(suffix))
        return false;
    const auto digits = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    if (digits.size() > longestId ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Only 1 to 18 digits get here, so there is no minus sign and no overflow, and the result of
    // from_chars needs no check.
    std::int64_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Set only on a match, so that the routes tried before leave nothing behind.
    id = number;
    return true;
}

} // namespace

std::optional<std::string> Call::param(const std::string& key) const {
    const auto found = query.find(key);
    if (found == query.end())
        return std::nullopt;
    return found->second;
}

Reply reply(int status, nlohmann::json body) {
    return {status, std::move(body)};
}

Reply failure(int status, std::string_view code) {
    return {status, nlohmann::json{{"error", code}}};
}

Reply notAuthorized() {
    return failure(401, "not_authorized");
}

Reply notFound() {
    return failure(404, "not_found");
}

void Router::add(Route route) {
    routes_.push_back(std::move(route));
}

const Route* Router::find(std::string_view method, std::string_view path,
                          std::optional<std::int64_t>& id) const {
    // HEAD asks what GET would answer; the server leaves the body out.
    const std::string_view asked = method == "HEAD" ? "GET" : method;
    // The first match wins, so of two routes that fit the same path the one added later is not
    // reached.
    for (const Route& route : routes_)
        if (route.method == asked && matches(route.path, path, id))
            return &route;
    return nullptr;
}

std::size_t Router::largestBody(std::string_view method, std::string_view path) const {
    std::optional<std::int64_t> id;
    const Route* route = find(method, path, id);
    return route ? route->largestBody : smallBody;
}

Reply Router::answer(std::string_view method, std::string_view path,
                     std::multimap<std::string, std::string> query, std::string_view body,
                     std::string client) const {
    try {
        Call call{std::nullopt, std::move(query), nullptr, std::move(client)};
        const Route* route = find(method, path, call.id);
        if (!route)
            return notFound();
        // Checked before parsing, so that no work goes into a body over the limit.
        if (body.size() > route->largestBody)
            return failure(413, "too_large");
        if (route->takesObject) {
            auto document = parseJson(body);
            if (!document)
                return failure(400, "invalid_json");
            if (!document->is_object())
                return failure(400, "expected_object");
            call.body = std::move(*document);
        }
        return route->handler(call);
    } catch (const std::exception&) {
        // The reply carries a fixed code and not the exception's own text, which stays out of the
        // client's sight.
        return failure(500, "internal_error");
    }
}

} // namespace service

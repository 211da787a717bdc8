#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

/// What the routes read of a request.
struct Call {
    std::optional<std::int64_t> id; ///< The number in the path, for a path with "{id}".
    std::multimap<std::string, std::string> query;
    nlohmann::json body; ///< An object, for a route that takes one; else null.
    std::string client;  ///< The address that the request came from.

    /// The first value of a query parameter.
    std::optional<std::string> param(const std::string& key) const;
};

struct Reply {
    int status = 200;
    std::optional<nlohmann::json> body; ///< Nothing for no body at all.
    std::vector<std::pair<std::string, std::string>> headers;
};

Reply reply(int status, nlohmann::json body);
/// {"error": code}
Reply failure(int status, std::string_view code);
Reply notAuthorized();
Reply notFound();

inline constexpr std::size_t smallBody = std::size_t{64} * 1024;

struct Route {
    std::string method;
    std::string path; ///< Such as "/kids/{id}.json".
    std::function<Reply(const Call&)> handler;
    bool takesObject = false; ///< The body must be a JSON object; else it is ignored.
    std::size_t largestBody = smallBody;
};

/// Finds the route for a request and answers it. It knows nothing of HTTP connections, only of what a
/// request says.
class Router {
public:
    void add(Route route);

    /// For a request that matches no route, the small limit, so that its body is read and dropped.
    std::size_t largestBody(std::string_view method, std::string_view path) const;

    /// Never throws: what goes wrong inside a route is a 500.
    Reply answer(std::string_view method, std::string_view path,
                 std::multimap<std::string, std::string> query, std::string_view body,
                 std::string client = {}) const;

private:
    const Route* find(std::string_view method, std::string_view path, std::optional<std::int64_t>& id) const;

    std::vector<Route> routes_;
};

} // namespace service

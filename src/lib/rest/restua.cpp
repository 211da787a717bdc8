/*
 * Builds the URLs of a collection or a record, sends requests to them and turns each reply into a
 * RestResult. The calls that make a request differ in URL, method and body, and all end in send,
 * which has networkListener judge the reply before the callback hears of it. Bodies leave through
 * postData, which gives their keys snake_case; decoded replies get camelCase keys. The log gets
 * masked copies of a request's URL and body, while the request keeps the real values.
 */
#include "lib/rest/restua.hpp"

#include "lib/utils/file_utils.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/table_util.hpp"

namespace quillo {
namespace {

using nlohmann::json;

constexpr std::string_view channel = "network";
constexpr std::string_view mask = "********";

/// Fields that carry a password or what stands for one.
bool isSecret(std::string_view key) {
    return key == "password" || key == "new_password" || key == "reset_password_token";
}

// Works on its own copy, so the body that is sent keeps its values. A secret key loses its whole
// value, even an object or a list; other values are searched at every depth: {"user": {"password":
// "x", "age": 7}} becomes {"user": {"password": "********", "age": 7}}.
json maskedBody(json body) {
    if (body.is_object()) {
        for (auto& [key, value] : body.items())
            value = isSecret(key) ? json(mask) : maskedBody(std::move(value));
    } else if (body.is_array()) {
        for (json& value : body)
            value = maskedBody(std::move(value));
    }
    return body;
}

std::string maskedUrl(const std::string& url) {
    const auto queryStart = url.find('?');
    if (queryStart == std::string::npos)
        return url;
    std::string masked = url.substr(0, queryStart);
    char separator = '?';
    std::string_view rest = std::string_view(url).substr(queryStart + 1);
    // The second condition lets a URL that ends in "?" through once, so that its "?" is kept.
    while (!rest.empty() || separator == '?') {
        const auto end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        const auto equals = pair.find('=');
        masked += separator;
        // "/a?password=x&b=1" becomes "/a?password=********&b=1"; a pair without "=" has no value
        // to hide and is copied as it is.
        masked += equals != std::string_view::npos && isSecret(pair.substr(0, equals))
                      ? std::string(pair.substr(0, equals + 1)).append(mask)
                      : std::string(pair);
        separator = '&';
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return masked;
}

/// The hash of a failure, from its status; 422 and the successes never come here.
json errorHashFor(const engine::HttpResponse& response) {
    // The status counts before the failure: a 503 that also carries a failure gives
    // serviceUnavailable, while a 404 gives networkError with a failure and unknownError without
    // one.
    switch (response.status) {
    case 401: return {{"notAuthorized", "Not authorized"}};
    case 500:
    case 501:
    case 502:
    case 504: return {{"serverError", "Server error"}};
    case 503: return {{"serviceUnavailable", "Service unavailable"}};
    default: break;
    }
    if (response.failure)
        return {{"networkError", "Network error!"}};
    return {{"unknownError", "Unknown error"}};
}

// Being decoded is not being accepted: of these, networkListener counts only 200 and 201 as a
// success.
bool isDecoded(int status) {
    return status == 200 || status == 201 || status == 202 || status == 203 || status == 422;
}

} // namespace

Restua::Restua(engine::Http& http, engine::Scheduler& scheduler, Logger& logger)
    : http_(http), scheduler_(scheduler), logger_(logger), scope_(scheduler) {}

// The resource's function is asked at each call, so its site may change between requests.
std::string Restua::site(const Resource& resource) const {
    return resource.site ? resource.site() : defaultSite;
}

// The suffix comes before the query: for the entity name "split" and the field app=k the URL ends
// in "/splits.json?app=k".
std::string Restua::collectionUrl(const Resource& resource, const Query& query) const {
    return site(resource) + "/" + resource.collectionPath() + std::string(urlSuffix) + encodeParams(query);
}

std::string Restua::entityUrl(const Resource& resource, std::string_view id, const Query& query) const {
    return site(resource) + "/" + resource.collectionPath() + "/" + engine::percentEncode(id) +
           std::string(urlSuffix) + encodeParams(query);
}

void Restua::allParams(const Resource& resource, const Query& query, RestCallback callback) {
    const std::string url = collectionUrl(resource, query);
    logger_.print(channel, "Restua:all", maskedUrl(url), "-", maskedUrl(encodeParams(query)));
    send({.url = url}, std::move(callback));
}

void Restua::find(const Resource& resource, std::string_view id, RestCallback callback) {
    const std::string url = entityUrl(resource, id);
    logger_.print(channel, "Restua:find " + maskedUrl(url));
    send({.url = url}, std::move(callback));
}

void Restua::get(const std::string& url, RestCallback callback) {
    send({.url = url}, std::move(callback));
}

void Restua::saveParams(const Resource& resource, const json& record, const Query& query,
                        RestCallback callback) {
    postData(collectionUrl(resource, query), record, "POST", std::move(callback));
}

void Restua::updateParams(const Resource& resource, const json& record, const Query& query,
                          RestCallback callback) {
    // The id is read from the record as the caller gave it, before postData renames any keys, and
    // it also stays in the body.
    postData(entityUrl(resource, idOf(record), query), record, "PUT", std::move(callback));
}

void Restua::deleteParams(const Resource& resource, const json& record, const Query& query,
                          RestCallback callback) {
    send({.method = "DELETE", .url = entityUrl(resource, idOf(record), query)}, std::move(callback));
}

void Restua::postData(const std::string& url, const json& data, const std::string& method,
                      RestCallback callback) {
    // A copy, because the renaming below works in place. Null is sent as {}.
    json body = data.is_null() ? json::object() : data;
    tableUtil::underscoreKeys(body);
    // A text that is not UTF-8 cannot be sent as JSON; it goes repaired rather than not at all.
    std::string text = body.dump(-1, ' ', false, json::error_handler_t::replace);
    // Asking first spares the masked copy and a second dump when the channel is not printed. The
    // renamed body is masked, not data, since isSecret compares with snake_case names.
    if (logger_.prints(channel)) {
        logger_.print(channel, "Restua:post " + maskedUrl(url));
        logger_.print(channel,
                      "BODY: " + maskedBody(body).dump(-1, ' ', false, json::error_handler_t::replace));
    }
    send({.method = method,
          .url = url,
          .headers = {{"Content-Type", "application/json"}},
          .body = std::move(text)},
         std::move(callback));
}

std::string Restua::encodeParams(const Query& query) {
    std::string text;
    for (const auto& [key, value] : query)
        text.append(text.empty() ? "?" : "&")
            .append(engine::percentEncode(key))
            .append("=")
            .append(engine::percentEncode(value));
    return text;
}

// Success needs a 200, 201 or 204 without a failure, and for the first two also a body that is a
// JSON object or array. A 200 with the body "true" keeps its status but ends as a parseError
// without success.
RestResult Restua::networkListener(const engine::HttpResponse& response) const {
    RestResult result{.status = response.status};
    bool failed = response.failure.has_value();
    if (isDecoded(response.status)) {
        if (logger_.prints(channel))
            logger_.print(channel, "RESPONSE OK: " + response.body);
        auto decoded = decodeJson(response.body);
        if (decoded && decoded->is_structured()) {
            result.data = std::move(tableUtil::camelizeKeys(*decoded));
        } else {
            result.data = {{"parseError", "Error decoding json response"}};
            failed = true;
        }
    } else if (response.status == 204 && !response.failure) {
        result.data = json::object();
    } else {
        result.data = errorHashFor(response);
        failed = true;
    }
    const bool accepted = response.status == 200 || response.status == 201 || response.status == 204;
    result.success = !failed && accepted;
    if (!result.success)
        logger_.print(channel, "RESPONSE ERROR " + std::to_string(response.status) + ":", result.data);
    return result;
}

// The callback moves into the guarded function, since the reply comes after the calling method has
// returned.
void Restua::send(engine::HttpRequest request, RestCallback callback) {
    http_.send(std::move(request),
               scope_.guard([this, callback = std::move(callback)](engine::HttpResponse response) {
                   callback(networkListener(response));
               }));
}

std::string idOf(const json& record) {
    const auto id = record.is_object() ? record.find("id") : record.end();
    if (id == record.end())
        return "";
    if (id->is_string())
        return id->get<std::string>();
    // Integers are tested first because is_number is true for them too: 7 gives "7" here, and only
    // floating-point ids reach numberToText.
    if (id->is_number_integer())
        return std::to_string(id->get<std::int64_t>());
    if (id->is_number())
        return numberToText(id->get<double>());
    return "";
}

} // namespace quillo

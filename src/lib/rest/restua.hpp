#pragma once

#include "engine/core/scope.hpp"
#include "engine/ports/http.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quillo {

class Logger;

/// What every request ends with, once.
struct RestResult {
    /// The decoded reply on success; on failure the error hash, or for 202, 203 and 422 the decoded reply.
    nlohmann::json data = nlohmann::json::object();
    int status = 0;
    bool success = false;
};

using RestCallback = std::function<void(const RestResult&)>;

/// Fields of a query, in the order that they are written.
using Query = std::vector<std::pair<std::string, std::string>>;

/// A collection of the service: where it lies, and what it is called.
struct Resource {
    std::string entityName;
    std::string collectionName;        ///< When it is not the entity name and "s".
    std::function<std::string()> site; ///< When it is not the client's default site.

    std::string entityPath() const { return entityName; }
    std::string collectionPath() const { return collectionName.empty() ? entityName + "s" : collectionName; }
};

/// The REST client: JSON bodies with snake_case keys, replies with camelCase keys. No request throws and
/// none can be cancelled; each callback is called exactly once, later, from the event loop.
class Restua {
public:
    static constexpr std::string_view urlSuffix = ".json";

    Restua(engine::Http& http, engine::Scheduler& scheduler, Logger& logger);

    /// The base of every URL, such as "https://family.example.org".
    std::string defaultSite;

    engine::Scheduler& scheduler() const { return scheduler_; }
    std::string site(const Resource& resource) const;
    std::string collectionUrl(const Resource& resource, const Query& query = {}) const;
    std::string entityUrl(const Resource& resource, std::string_view id, const Query& query = {}) const;

    // On a collection.
    void all(const Resource& resource, RestCallback callback) {
        allParams(resource, {}, std::move(callback));
    }
    void allParams(const Resource& resource, const Query& query, RestCallback callback);
    void find(const Resource& resource, std::string_view id, RestCallback callback);
    void get(const std::string& url, RestCallback callback);

    // On a record of it; the entity URL takes the record's `id`.
    void save(const Resource& resource, const nlohmann::json& record, RestCallback callback) {
        saveParams(resource, record, {}, std::move(callback));
    }
    void saveParams(const Resource& resource, const nlohmann::json& record, const Query& query,
                    RestCallback callback);
    void update(const Resource& resource, const nlohmann::json& record, RestCallback callback) {
        updateParams(resource, record, {}, std::move(callback));
    }
    void updateParams(const Resource& resource, const nlohmann::json& record, const Query& query,
                      RestCallback callback);
    void remove(const Resource& resource, const nlohmann::json& record, RestCallback callback) {
        deleteParams(resource, record, {}, std::move(callback));
    }
    void deleteParams(const Resource& resource, const nlohmann::json& record, const Query& query,
                      RestCallback callback);
    void post(const std::string& url, const nlohmann::json& record, RestCallback callback) {
        postData(url, record, "POST", std::move(callback));
    }
    void put(const std::string& url, const nlohmann::json& record, RestCallback callback) {
        postData(url, record, "PUT", std::move(callback));
    }

    /// Sends the data, its keys snake-cased, as the JSON body of a request by that method.
    void postData(const std::string& url, const nlohmann::json& data, const std::string& method,
                  RestCallback callback);

    /// "?" and the escaped fields joined by "&"; empty for no fields.
    static std::string encodeParams(const Query& query);

    /// Turns what the network brought into the result for the callback.
    RestResult networkListener(const engine::HttpResponse& response) const;

private:
    void send(engine::HttpRequest request, RestCallback callback);

    engine::Http& http_;
    engine::Scheduler& scheduler_;
    Logger& logger_;
    engine::Scope scope_;
};

/// The id of a record as the service gave it, a number or a text; empty when there is none.
std::string idOf(const nlohmann::json& record);

} // namespace quillo

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace quillo {

class Logger;
class SessionGenerator;

/// Texts and numbers by key, written whole to one JSON file after every change. When a write fails the
/// change stays in memory, and the next setter tries again.
class SaveData {
public:
    /// The values under `secretKeys` never reach the log.
    SaveData(Logger& logger, SessionGenerator& generator, std::set<std::string> secretKeys = {});
    ~SaveData();

    /// A file that is missing or holds no JSON object gives an empty store; one that is there is first moved
    /// aside, so that no write destroys what a person might still recover.
    void load(std::filesystem::path file);
    void save();

    /// Forgets everything but the install id.
    void clear();
    void output() const;

    /// Nothing, too, for a value of another type.
    std::optional<double> getNumber(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    std::optional<double> getNumberFromString(const std::string& key) const;

    /// No value deletes the key. A number that is not finite is refused; malformed UTF-8 is repaired.
    bool setNumber(const std::string& key, std::optional<double> value);
    void setString(const std::string& key, const std::optional<std::string>& value);
    void remove(const std::string& key);

    /// Makes several changes in one write, so that the file never holds only some of them.
    void together(const std::function<void()>& changes);

    /// The suffix goes into a key that has to be made. Each use of the session key extends the session.
    std::string getUuid(const std::optional<std::string>& suffix = std::nullopt);
    std::string getSessionKey(const std::optional<std::string>& suffix = std::nullopt);

private:
    void setAside() const;
    const nlohmann::json* find(const std::string& key, std::string_view type) const;
    void set(const std::string& key, nlohmann::json value);
    void saveChanges();
    nlohmann::json maskedData() const;
    void logWrongType(std::string_view heading, const std::string& key, const std::string& value,
                      std::string_view expectedType, std::string_view type) const;

    Logger& logger_;
    SessionGenerator& generator_;
    std::set<std::string> secretKeys_;
    std::filesystem::path file_;
    std::unique_ptr<nlohmann::json> data_; ///< Behind a pointer to keep the JSON header out of this one.
    bool changed_ = false;
    bool writesHeld_ = false;
};

} // namespace quillo

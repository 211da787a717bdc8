#include "lib/storage/save_data.hpp"

#include "lib/storage/session_generator.hpp"
#include "lib/utils/file_utils.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/utf8.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <utility>

namespace quillo {
namespace {

using nlohmann::json;

constexpr std::string_view channel = "saveData";
constexpr const char* mask = "********";
constexpr const char* uuidKey = "UUID";
constexpr const char* sessionKey = "SESSION_KEY";
constexpr const char* sessionTimeKey = "SESSION_TIME";

/// So that the file says 3, not 3.0.
json plainNumber(double number) {
    const bool whole = number == std::trunc(number) && std::abs(number) < 0x1p53;
    return whole ? json(static_cast<std::int64_t>(number)) : json(number);
}

} // namespace

SaveData::SaveData(Logger& logger, SessionGenerator& generator, std::set<std::string> secretKeys)
    : logger_(logger),
      generator_(generator),
      secretKeys_(std::move(secretKeys)),
      data_(std::make_unique<json>(json::object())) {}

SaveData::~SaveData() = default;

void SaveData::load(std::filesystem::path file) {
    file_ = std::move(file);
    *data_ = json::object();
    changed_ = false;
    removeUnfinished(file_);

    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        logger_.print(channel, "Save file", file_.filename(), "does not exist");
        return;
    }
    // Earlier versions wrote some bytes raw, which no JSON reader takes as they are.
    const auto text = readFile(file_);
    if (auto stored = text ? decodeJson(strayBytesAsCharacters(*text)) : std::nullopt;
        stored && stored->is_object()) {
        *data_ = std::move(*stored);
        logger_.print(channel, "Loaded save data " + file_.filename().string());
    } else {
        logger_.print(channel, "Empty data for save file", file_.filename());
        setAside();
    }
}

void SaveData::setAside() const {
    const std::string stem = file_.string() + ".unreadable-" + std::to_string(std::llround(generator_.now()));
    std::filesystem::path aside = stem;
    std::error_code error;
    for (int count = 2; std::filesystem::exists(aside, error); ++count)
        aside = stem + "-" + std::to_string(count);
    if (std::rename(file_.c_str(), aside.c_str()) == 0)
        logger_.print(channel, "Moved the unreadable save file to", aside.filename());
    else
        logger_.print(channel, "Could not move the unreadable save file", file_.filename());
}

void SaveData::save() {
    changed_ = !writeJsonFile(*data_, file_, logger_);
    if (!changed_ && logger_.prints(channel))
        logger_.print(channel, "Wrote saveData ", file_.parent_path(), file_.filename(), maskedData());
}

void SaveData::clear() {
    logger_.print(channel, "CLEAR");
    together([this] {
        const std::string uuid = getUuid();
        data_->clear();
        setString(uuidKey, uuid);
    });
}

void SaveData::output() const {
    logger_.print(channel, "SAVE DATA:");
    logger_.print(channel, maskedData());
    logger_.print(channel);
}

std::optional<double> SaveData::getNumber(const std::string& key) const {
    const json* value = find(key, "number");
    return value ? std::optional(value->get<double>()) : std::nullopt;
}

std::optional<std::string> SaveData::getString(const std::string& key) const {
    const json* value = find(key, "string");
    return value ? std::optional(value->get<std::string>()) : std::nullopt;
}

std::optional<double> SaveData::getNumberFromString(const std::string& key) const {
    if (const auto value = data_->find(key); value != data_->end() && value->is_string())
        return textToNumber(value->get<std::string>());
    return getNumber(key);
}

bool SaveData::setNumber(const std::string& key, std::optional<double> value) {
    if (value && !std::isfinite(*value)) {
        logWrongType("Attempting to set save data value with wrong type!", key, toText(value), "number",
                     "not a finite number");
        return false;
    }
    set(key, value ? plainNumber(*value) : json());
    return true;
}

void SaveData::setString(const std::string& key, const std::optional<std::string>& value) {
    set(key, value ? json(validUtf8(*value)) : json());
}

void SaveData::remove(const std::string& key) {
    set(key, nullptr);
}

void SaveData::together(const std::function<void()>& changes) {
    const bool wereHeld = std::exchange(writesHeld_, true);
    try {
        changes();
    } catch (...) {
        writesHeld_ = wereHeld;
        throw;
    }
    writesHeld_ = wereHeld;
    saveChanges();
}

std::string SaveData::getUuid(const std::optional<std::string>& suffix) {
    if (auto uuid = getString(uuidKey); uuid && uuid->find('_') != std::string::npos)
        return *uuid;
    std::string uuid = generator_.randomKey(suffix);
    setString(uuidKey, uuid);
    return uuid;
}

std::string SaveData::getSessionKey(const std::optional<std::string>& suffix) {
    auto session = getString(sessionKey);
    if (!session || generator_.isExpired(getNumber(sessionTimeKey)))
        session = generator_.randomKey(suffix);
    together([&] {
        setString(sessionKey, session);
        setNumber(sessionTimeKey, generator_.now());
    });
    return *session;
}

const json* SaveData::find(const std::string& key, std::string_view type) const {
    const auto value = data_->find(key);
    if (value == data_->end() || value->is_null())
        return nullptr;
    if (value->type_name() == type)
        return &*value;
    logWrongType("Getting save data value with wrong type!", key, toText(*value), type, value->type_name());
    return nullptr;
}

/// Null deletes the key.
void SaveData::set(const std::string& key, json value) {
    const std::string validKey = validUtf8(key);
    if (value.is_null()) {
        changed_ |= data_->erase(validKey) > 0;
    } else if (json& stored = (*data_)[validKey]; stored != value) {
        stored = std::move(value);
        changed_ = true;
    }
    saveChanges();
}

void SaveData::saveChanges() {
    if (changed_ && !writesHeld_)
        save();
}

json SaveData::maskedData() const {
    json masked = *data_;
    for (const std::string& key : secretKeys_)
        if (masked.contains(key))
            masked[key] = mask;
    return masked;
}

void SaveData::logWrongType(std::string_view heading, const std::string& key, const std::string& value,
                            std::string_view expectedType, std::string_view type) const {
    logger_.print(channel, heading);
    logger_.print(channel, "   key =", key);
    logger_.print(channel, "   value =", secretKeys_.contains(key) ? mask : value);
    logger_.print(channel, "   expected type =", expectedType);
    logger_.print(channel, "   got type =", type);
}

} // namespace quillo

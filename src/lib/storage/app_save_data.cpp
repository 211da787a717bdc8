#include "lib/storage/app_save_data.hpp"

#include "lib/storage/cryptor.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/utf8.hpp"

#include <array>

namespace quillo {
namespace {

namespace keys {

constexpr const char* installed = "INSTALLED";
constexpr const char* versionLastLaunch = "VERSION_LAST_LAUNCH";
constexpr const char* selectedKid = "SELECTED_KID_INDEX";
constexpr const char* password = "PARENT_CRYPTOR";

constexpr std::array parentFields{std::pair{"PARENT_ID", &Parent::id},
                                  std::pair{"PARENT_NAME", &Parent::name},
                                  std::pair{"PARENT_EMAIL", &Parent::email}};

// Each is followed by the slot.
constexpr const char* kidId = "KID_ID";
constexpr const char* nickname = "KID_NICKNAME";
constexpr const char* gender = "KID_GENDER";
constexpr const char* birthYear = "KID_BIRTH_YEAR";
constexpr const char* birthMonth = "KID_BIRTH_MONTH";

std::string level(const std::string& activityKey, int slot) {
    return "CURRENT_ACTIVITY_LEVEL" + std::to_string(slot) + activityKey;
}

std::string startCount(const std::string& activityKey, int slot) {
    return "ACTIVITY_START_COUNT" + std::to_string(slot) + "_" + activityKey;
}

std::string hasPlayed(const std::string& activityKey, int slot) {
    return "hasPlayed" + activityKey + std::to_string(slot);
}

} // namespace keys

/// The file may hold any number. The limit leaves callers room to count on without overflow.
std::optional<int> whole(std::optional<double> number) {
    constexpr double limit = 1e9;
    return number ? std::optional(static_cast<int>(std::clamp(*number, -limit, limit))) : std::nullopt;
}

} // namespace

AppSaveData::AppSaveData(Logger& logger, SessionGenerator& generator, const std::filesystem::path& documents,
                         std::string cryptorKey)
    : logger_(logger),
      file_(documents / "appSaveData.json"),
      cryptorKey_(std::move(cryptorKey)),
      store_(logger, generator, {keys::password}) {}

void AppSaveData::checkUpgrade(const std::string& appVersion, const std::string& hubKey,
                               const std::vector<std::string>& activityKeys) {
    logger_.print("zup", "checkUpgrade");
    // Old and current slots share keys: an upgrade that stopped halfway would lose a child when run again.
    store_.together([&] {
        setVersionLastLaunch(appVersion);
        upgradeKids();
        for (int slot = 1; slot <= kidSlots; ++slot)
            upgradeLevels(slot, hubKey, activityKeys);
    });
}

void AppSaveData::upgradeKids() {
    if (!legacyGetKid(1))
        return;
    for (int slot = kidSlots; slot >= 1; --slot) // Downwards, to read each slot before it is overwritten.
        setKid(legacyGetKid(slot), slot);
    removeKid(getKidIndexString(1));
}

void AppSaveData::upgradeLevels(int slot, const std::string& hubKey,
                                const std::vector<std::string>& activityKeys) {
    const std::string hasSeenHub = "hasSeenMetagame" + getKidIndexString(slot);
    if (store_.getNumber(hasSeenHub) != 1)
        return;

    for (const std::string& activityKey : activityKeys) {
        if (activityKey == hubKey)
            continue;
        const std::string lastLevel = "lastLevel" + activityKey + getKidIndexString(slot);
        setKidActivityLevel(activityKey, whole(store_.getNumber(lastLevel)).value_or(0), slot);
        store_.remove(lastLevel);
    }
    constexpr int tourSeen = 2;
    setKidActivityLevel(hubKey, tourSeen, slot);
    store_.setNumber(hasSeenHub, 0);
}

std::string AppSaveData::getKidIndexString(int slot) {
    return slot == 1 ? "" : std::to_string(slot - 1);
}

void AppSaveData::setInstalled() {
    store_.setString(keys::installed, "Y");
}

bool AppSaveData::isInstalled() const {
    return store_.getString(keys::installed).has_value();
}

void AppSaveData::setVersionLastLaunch(const std::string& version) {
    store_.setString(keys::versionLastLaunch, version);
}

std::optional<std::string> AppSaveData::getVersionLastLaunch() const {
    return store_.getString(keys::versionLastLaunch);
}

Parent AppSaveData::getParent() const {
    Parent parent;
    for (const auto& [key, field] : keys::parentFields)
        parent.*field = store_.getString(key);
    if (const auto stored = store_.getString(keys::password))
        parent.password = cryptor::decrypt(charactersAsBytes(*stored), cryptorKey_);
    return parent;
}

void AppSaveData::setParent(const Parent& parent) {
    store_.together([&] {
        for (const auto& [key, field] : keys::parentFields)
            if (parent.*field)
                store_.setString(key, parent.*field);
        const std::string enciphered = cryptor::encrypt(parent.password.value_or("nil"), cryptorKey_);
        store_.setString(keys::password, bytesAsCharacters(enciphered));
        if (parent.kids)
            setKids(*parent.kids);
    });
}

int AppSaveData::getSelectedKidIndex() const {
    const int slot = whole(store_.getNumber(keys::selectedKid)).value_or(1);
    return slot >= 1 && slot <= kidSlots ? slot : 1;
}

void AppSaveData::setSelectedKidIndex(int slot) {
    store_.setNumber(keys::selectedKid, slot);
}

std::optional<Kid> AppSaveData::getKid(int slot) const {
    return readKid(std::to_string(slot));
}

std::optional<Kid> AppSaveData::readKid(const std::string& suffix) const {
    const std::string id = store_.getString(keys::kidId + suffix).value_or("");
    if (id.empty())
        return std::nullopt;
    return Kid{.id = id,
               .nickname = store_.getString(keys::nickname + suffix).value_or(""),
               .gender = genderOfCode(store_.getString(keys::gender + suffix).value_or("")),
               .birthYear = saneBirthYear(whole(store_.getNumberFromString(keys::birthYear + suffix))),
               .birthMonth = whole(store_.getNumberFromString(keys::birthMonth + suffix))};
}

void AppSaveData::setKid(const std::optional<Kid>& kid, int slot) {
    const std::string suffix = std::to_string(slot);
    if (!kid || kid->id.empty()) {
        removeKid(suffix);
        return;
    }
    const auto gender = kid->gender ? std::optional(genderCode(*kid->gender)) : std::nullopt;
    store_.together([&] {
        store_.setString(keys::kidId + suffix, kid->id);
        store_.setString(keys::nickname + suffix, kid->nickname);
        store_.setString(keys::gender + suffix, gender);
        store_.setNumber(keys::birthYear + suffix, kid->birthYear);
        store_.setNumber(keys::birthMonth + suffix, kid->birthMonth);
    });
}

void AppSaveData::removeKid(const std::string& suffix) {
    store_.together([&] {
        for (const char* key : {keys::kidId, keys::nickname, keys::gender, keys::birthYear, keys::birthMonth})
            store_.remove(key + suffix);
    });
}

void AppSaveData::setKids(const std::vector<Kid>& kids) {
    store_.together([&] {
        for (int slot = 1; slot <= kidSlots; ++slot)
            setKid(slot <= std::ssize(kids) ? kids[slot - 1] : Kid{}, slot);
    });
}

std::vector<Kid> AppSaveData::getKids() const {
    std::vector<Kid> kids;
    for (int slot = 1; slot <= kidSlots; ++slot)
        if (auto kid = getKid(slot))
            kids.push_back(std::move(*kid));
    return kids;
}

std::optional<std::string> AppSaveData::activeKidId() const {
    const auto kid = getKid(getSelectedKidIndex());
    return kid ? std::optional(kid->id) : std::nullopt;
}

int AppSaveData::getKidActivityLevel(const std::string& activityKey, int slot) const {
    return whole(store_.getNumber(keys::level(activityKey, slot))).value_or(1);
}

void AppSaveData::setKidActivityLevel(const std::string& activityKey, std::optional<int> level, int slot) {
    store_.setNumber(keys::level(activityKey, slot), level);
}

void AppSaveData::deleteLocalKidSaveData(int slot, const std::vector<std::string>& activityKeys) {
    store_.together([&] {
        for (const std::string& activityKey : activityKeys)
            setKidActivityLevel(activityKey, 1, slot);
    });
}

void AppSaveData::deleteKidSlot(int slot, const std::vector<std::string>& activityKeys) {
    const auto progress = [&activityKeys](int of) {
        std::vector<std::string> keys;
        for (const std::string& activityKey : activityKeys)
            keys.insert(keys.end(), {keys::level(activityKey, of), keys::startCount(activityKey, of),
                                     keys::hasPlayed(activityKey, of)});
        return keys;
    };
    store_.together([&] {
        setKid(std::nullopt, slot);
        for (int from = slot + 1; from <= kidSlots; ++from) {
            setKid(getKid(from), from - 1);
            setKid(std::nullopt, from);
            const auto source = progress(from);
            const auto target = progress(from - 1);
            for (std::size_t i = 0; i < source.size(); ++i)
                store_.setNumber(target[i], store_.getNumber(source[i]));
            if (getSelectedKidIndex() == from)
                setSelectedKidIndex(from - 1);
        }
        for (int empty = 1; empty <= kidSlots; ++empty)
            if (!getKid(empty)) {
                for (const std::string& key : progress(empty))
                    store_.remove(key);
                deleteLocalKidSaveData(empty, activityKeys);
            }
    });
}

int AppSaveData::getCurrentActivityLevel(const std::string& activityKey) const {
    return getKidActivityLevel(activityKey, getSelectedKidIndex());
}

void AppSaveData::setCurrentActivityLevel(const std::string& activityKey, std::optional<int> level) {
    setKidActivityLevel(activityKey, level, getSelectedKidIndex());
}

void AppSaveData::incrementActivityStartCount(const std::string& activityKey) {
    store_.setNumber(getActivityStartCountKey(activityKey),
                     getActivityStartCount(activityKey).value_or(0) + 1);
}

std::optional<int> AppSaveData::getActivityStartCount(const std::string& activityKey) const {
    return whole(store_.getNumber(getActivityStartCountKey(activityKey)));
}

std::string AppSaveData::getActivityStartCountKey(const std::string& activityKey) const {
    return keys::startCount(activityKey, getSelectedKidIndex());
}

void AppSaveData::setHasPlayedActivity(const std::string& activityKey, bool hasPlayed) {
    store_.setNumber(hasPlayedKey(activityKey), hasPlayed ? 1 : 0);
}

bool AppSaveData::getHasPlayedActivity(const std::string& activityKey) const {
    return store_.getNumber(hasPlayedKey(activityKey)) == 1;
}

std::string AppSaveData::hasPlayedKey(const std::string& activityKey) const {
    return keys::hasPlayed(activityKey, getSelectedKidIndex());
}

} // namespace quillo

#pragma once

#include "lib/storage/family.hpp"
#include "lib/storage/save_data.hpp"

namespace quillo {

/// What the app remembers between starts: the family, each child's progress, and the install's ids.
class AppSaveData {
public:
    AppSaveData(Logger& logger, SessionGenerator& generator, const std::filesystem::path& documents,
                std::string cryptorKey);

    void load() { store_.load(file_); }

    /// Notes the version, and moves what older versions stored to the current keys. `activityKeys` may
    /// include the hub's.
    void checkUpgrade(const std::string& appVersion, const std::string& hubKey,
                      const std::vector<std::string>& activityKeys);

    /// Forgets everything but the install id.
    void clear() {
        store_.clear();
        ++clears_;
    }
    /// How often the store was emptied since the start: each time, the family that it held is gone.
    int clears() const { return clears_; }

    void setInstalled();
    bool isInstalled() const;
    void setVersionLastLaunch(const std::string& version);
    std::optional<std::string> getVersionLastLaunch() const;
    std::string getUuid() { return store_.getUuid(activeKidId()); }
    std::string getSessionKey() { return store_.getSessionKey(activeKidId()); }

    /// Without the kids; equal to `Parent{}` when none is stored.
    Parent getParent() const;

    /// The password is always replaced: a record without one stores "nil".
    void setParent(const Parent& parent);

    /// Always one of the slots, whatever the file says.
    int getSelectedKidIndex() const;
    void setSelectedKidIndex(int slot);

    /// No kid, or one without an id, clears the slot.
    void setKid(const std::optional<Kid>& kid, int slot);
    std::optional<Kid> getKid(int slot) const;

    /// Rewrites every slot, in order.
    void setKids(const std::vector<Kid>& kids);

    /// Empty slots are left out.
    std::vector<Kid> getKids() const;

    /// 1 when none is stored. The activities bring a level into their own range.
    int getKidActivityLevel(const std::string& activityKey, int slot) const;
    void setKidActivityLevel(const std::string& activityKey, std::optional<int> level, int slot);
    /// Sets the slot's levels back to 1.
    void deleteLocalKidSaveData(int slot, const std::vector<std::string>& activityKeys);

    /// Empties the slot and moves each child behind it up one slot, with its levels, start counts and played
    /// flags; the selection moves with its child. Every slot that ends empty starts afresh, so that a child
    /// added later inherits nothing. One write.
    void deleteKidSlot(int slot, const std::vector<std::string>& activityKeys);

    // These are about the child in the selected slot.
    int getCurrentActivityLevel(const std::string& activityKey) const;
    void setCurrentActivityLevel(const std::string& activityKey, std::optional<int> level);
    void incrementActivityStartCount(const std::string& activityKey);
    std::optional<int> getActivityStartCount(const std::string& activityKey) const;
    std::string getActivityStartCountKey(const std::string& activityKey) const;
    void setHasPlayedActivity(const std::string& activityKey, bool hasPlayed);
    bool getHasPlayedActivity(const std::string& activityKey) const;

    /// Older versions ended the keys of the slots 1, 2 and 3 in "", "1" and "2".
    static std::string getKidIndexString(int slot);
    std::optional<Kid> legacyGetKid(int slot) const { return readKid(getKidIndexString(slot)); }

private:
    std::optional<Kid> readKid(const std::string& suffix) const;
    void removeKid(const std::string& suffix);
    std::optional<std::string> activeKidId() const;
    std::string hasPlayedKey(const std::string& activityKey) const;
    void upgradeKids();
    void upgradeLevels(int slot, const std::string& hubKey, const std::vector<std::string>& activityKeys);

    Logger& logger_;
    std::filesystem::path file_;
    std::string cryptorKey_;
    SaveData store_;
    int clears_ = 0;
};

} // namespace quillo

#pragma once

#include "engine/core/signal.hpp"
#include "lib/storage/app_save_data.hpp"

namespace quillo {

/// The signed-in parent and the children's slots, over the save data.
class AppCredentials {
public:
    explicit AppCredentials(AppSaveData& saveData) : saveData_(saveData) {}

    /// These hear the referral channel of a record that the service marked as new, once it is stored.
    engine::Signal<const std::optional<std::string>&> parentCreated;
    engine::Signal<const std::optional<std::string>&> kidCreated;

    /// Without fields when none is stored.
    Parent getActiveParent() const { return saveData_.getParent(); }

    /// Stores the parent and the children it lists. Throws when it has no password: the service's replies
    /// carry none, so the caller merges in the one that was typed.
    void setActiveParent(const Parent& parent, const std::optional<std::string>& referralChannel);

    /// As `setActiveParent`, for a family without an account, whose record holds only a name.
    void setParentData(const Parent& parent) { saveData_.setParent(parent); }

    std::optional<Kid> getActiveKid() const { return getKid(getSelectedKidIndex()); }
    std::optional<Kid> getKid(int slot) const { return saveData_.getKid(slot); }
    std::vector<Kid> getKids() const { return saveData_.getKids(); }

    /// No kid clears the slot.
    void setKid(const std::optional<Kid>& kid, int slot, const std::optional<std::string>& referralChannel);

    /// Rewrites the slots in order; missing entries clear theirs.
    void setKids(const std::vector<Kid>& kids) { saveData_.setKids(kids); }

    int getSelectedKidIndex() const { return saveData_.getSelectedKidIndex(); }
    void setSelectedKidIndex(int slot) { saveData_.setSelectedKidIndex(slot); }

    void deleteLocalKidSaveData(int slot, const std::vector<std::string>& activityKeys) {
        saveData_.deleteLocalKidSaveData(slot, activityKeys);
    }

    /// After the service has deleted the child of this slot.
    void deleteKidSlot(int slot, const std::vector<std::string>& activityKeys) {
        saveData_.deleteKidSlot(slot, activityKeys);
    }

private:
    AppSaveData& saveData_;
};

} // namespace quillo

#include "lib/storage/app_credentials.hpp"

#include <stdexcept>

namespace quillo {

void AppCredentials::setActiveParent(const Parent& parent,
                                     const std::optional<std::string>& referralChannel) {
    if (!parent.password)
        throw std::logic_error("Parent must have a password");
    saveData_.setParent(parent);
    if (parent.newlyCreated)
        parentCreated.emit(referralChannel);
    if (parent.kids)
        for (const Kid& kid : *parent.kids)
            if (kid.newlyCreated)
                kidCreated.emit(referralChannel);
}

void AppCredentials::setKid(const std::optional<Kid>& kid, int slot,
                            const std::optional<std::string>& referralChannel) {
    saveData_.setKid(kid, slot);
    if (kid && kid->newlyCreated)
        kidCreated.emit(referralChannel);
}

} // namespace quillo

#include "service/credentials.hpp"

#include "service/passwords.hpp"
#include "service/validation.hpp"

namespace service {

std::optional<Parent> signedIn(FamilyStore& store, std::string_view email, std::string_view password) {
    if (password.empty())
        return std::nullopt;
    auto account = store.account(normalEmail(email));
    if (!account || !passwordMatches(account->passwordHash, password))
        return std::nullopt;
    return std::move(account->parent);
}

} // namespace service

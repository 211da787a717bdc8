#pragma once

#include "lib/rest/family_records.hpp"
#include "lib/rest/restua.hpp"

namespace quillo {

/// The account protocol, as a parent asks it of the service. Each operation ends with one result; a reply
/// that holds a text far longer than any form allows ends as one that could not be read.
class ParentModel {
public:
    static inline const Resource parents{.entityName = "parent"};
    static inline const Resource kids{.entityName = "kid"};

    explicit ParentModel(Restua& restua) : restua_(restua) {}

    /// The reply is the parent with its `kids`; 401 for a wrong password.
    void signIn(const Parent& parent, RestCallback callback);

    /// Mails a reset token to the parent's e-mail.
    void resetPassword(const Parent& parent, RestCallback callback);

    /// Sets `newPassword` with the mailed `resetPasswordToken`.
    void updatePassword(const Parent& parent, RestCallback callback);

    /// Creates the account with its `kids`.
    void save(const Parent& parent, RestCallback callback);
    /// As `save`, with these children in place of the parent's `kids`.
    void save(const Parent& parent, const std::vector<TypedKid>& kids, RestCallback callback);

    /// Changes the name, and the e-mail to `newEmail`.
    void update(const Parent& parent, RestCallback callback);

    void findKids(const Parent& parent, RestCallback callback);
    void createKid(const Parent& parent, const TypedKid& kid, RestCallback callback);
    void updateKid(const Parent& parent, const TypedKid& kid, RestCallback callback);
    void deleteKid(const Parent& parent, const Kid& kid, RestCallback callback);

    /// The parent's `email` and `password`, those that it has.
    static Query authenticationParams(const Parent& parent);

private:
    std::string memberUrl(std::string_view member) const;

    Restua& restua_;
};

/// A child of a family without an account. Its replies are refused as the parent's are.
class KidModel {
public:
    explicit KidModel(Restua& restua) : restua_(restua) {}

    void save(const Kid& kid, RestCallback callback);
    void save(const TypedKid& kid, RestCallback callback);

private:
    Restua& restua_;
};

} // namespace quillo

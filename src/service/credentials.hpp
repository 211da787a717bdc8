#pragma once

#include "service/clock.hpp"
#include "service/family_store.hpp"
#include "service/passwords.hpp"
#include "service/router.hpp"
#include "service/throttle.hpp"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace service {

/// What a check of an e-mail and a password found.
struct SignIn {
    std::optional<Parent> parent; ///< Nothing for wrong credentials, or for an attempt that must wait.
    std::chrono::seconds wait{0}; ///< Above zero for an attempt that came too soon and was not checked.
};

/// Whether a password fits its stored hash.
using PasswordCheck = std::function<bool(const std::string& hash, std::string_view password)>;

/// Checks parents' credentials, and slows down whoever keeps getting them wrong: each e-mail, and each client
/// address, waits longer after every failure past a few. An unknown e-mail costs as much time as a known
/// one, so that the time of a reply does not tell whether an account exists. Safe on any thread.
class SignIns {
public:
    SignIns(FamilyStore& store, Clock clock, PasswordCheck check = passwordMatches);

    /// `client` is the address that the request came from.
    SignIn check(std::string_view email, std::string_view password, const std::string& client);

    /// Once a reset has set a new password: its owner has shown who they are.
    void forgetFailures(std::string_view email);

private:
    const std::string& unknownHash();

    FamilyStore& store_;
    Clock clock_;
    PasswordCheck check_;
    Throttle emails_;
    Throttle clients_;
    std::once_flag unknownHashMade_;
    std::string unknownHash_;
};

/// 429 with a Retry-After for an attempt that must wait, else 401.
Reply refusal(const SignIn& attempt);

/// Under which key a client's failures count: its address, but the whole of loopback as one machine and an
/// IPv6 address by its network of 64 bits, since each of them is in the hands of one.
std::string clientKey(const std::string& address);

} // namespace service

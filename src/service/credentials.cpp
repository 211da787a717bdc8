#include "service/credentials.hpp"

#include "service/reset_tokens.hpp"
#include "service/validation.hpp"

#include <arpa/inet.h>

#include <array>
#include <cstring>

namespace service {
namespace {

using std::chrono::seconds;

// One family's machine may be shared by several parents, and on loopback it is everyone's, so a client
// gets more free failures than an e-mail; a success clears only the e-mail's count, or one account that
// an attacker holds would clear the client's.
constexpr ThrottleRules emailRules{.freeFailures = 5};
constexpr ThrottleRules clientRules{.freeFailures = 20, .successClears = false};

/// No account has a longer e-mail, so longer ones need not be told apart, nor kept whole.
std::string emailKey(std::string_view email) {
    std::string key = normalEmail(email);
    key.resize(std::min(key.size(), longestEmail));
    return key;
}

} // namespace

SignIns::SignIns(FamilyStore& store, Clock clock, PasswordCheck check)
    : store_(store),
      clock_(std::move(clock)),
      check_(std::move(check)),
      emails_(emailRules),
      clients_(clientRules) {}

SignIn SignIns::check(std::string_view email, std::string_view password, const std::string& client) {
    const auto now = clock_();
    const std::string emailAt = emailKey(email);
    const std::string clientAt = clientKey(client);
    if (const auto wait = emails_.admit(emailAt, now))
        return {std::nullopt, *wait};
    if (const auto wait = clients_.admit(clientAt, now)) {
        emails_.settle(emailAt, now, Outcome::withdrawn);
        return {std::nullopt, *wait};
    }
    Outcome outcome = Outcome::withdrawn;
    std::optional<Parent> parent;
    try {
        // An empty password is never a parent's, and is refused as fast for every e-mail.
        if (!password.empty()) {
            // Made before the e-mail is looked up, so that making it slows the first attempt of any kind.
            const std::string& unknown = unknownHash();
            auto account = store_.account(normalEmail(email));
            // The password is checked outside the store's lock, since that is slow on purpose.
            const bool fits = check_(account ? account->passwordHash : unknown, password);
            if (account && fits)
                parent = std::move(account->parent);
            outcome = parent ? Outcome::succeeded : Outcome::failed;
        }
    } catch (...) {
        emails_.settle(emailAt, now, Outcome::withdrawn);
        clients_.settle(clientAt, now, Outcome::withdrawn);
        throw;
    }
    emails_.settle(emailAt, now, outcome);
    clients_.settle(clientAt, now, outcome);
    return {std::move(parent), seconds(0)};
}

void SignIns::forgetFailures(std::string_view email) {
    emails_.forget(emailKey(email));
}

const std::string& SignIns::unknownHash() {
    // Made at the first unknown e-mail rather than at the start, which the game waits for.
    std::call_once(unknownHashMade_,
                   [this] { unknownHash_ = hashPassword(newResetToken() + newResetToken()); });
    return unknownHash_;
}

Reply refusal(const SignIn& attempt) {
    if (attempt.wait <= seconds(0))
        return notAuthorized();
    Reply reply = failure(429, "too_many_attempts");
    reply.headers.emplace_back("Retry-After", std::to_string(attempt.wait.count()));
    return reply;
}

std::string clientKey(const std::string& address) {
    in_addr ipv4{};
    if (inet_pton(AF_INET, address.c_str(), &ipv4) == 1)
        return (ntohl(ipv4.s_addr) >> 24) == 127 ? "loopback" : address;
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, address.c_str(), &ipv6) != 1)
        return address;
    if (IN6_IS_ADDR_LOOPBACK(&ipv6))
        return "loopback";
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (IN6_IS_ADDR_V4MAPPED(&ipv6)) {
        std::memcpy(&ipv4, &ipv6.s6_addr[12], sizeof ipv4);
        return clientKey(inet_ntop(AF_INET, &ipv4, text.data(), text.size()));
    }
    std::memset(&ipv6.s6_addr[8], 0, 8);
    return std::string(inet_ntop(AF_INET6, &ipv6, text.data(), text.size())) + "/64";
}

} // namespace service

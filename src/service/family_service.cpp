/*
 * Puts the service together from one set of options: a private data folder, the stores inside it,
 * the router and the HTTP server. Construction does all the work, in the order in which Impl
 * declares its members, and each step relies on the ones before it. Afterwards the outer class
 * only reports the port and the URL.
 */
#include "service/family_service.hpp"

#include "service/analytics_routes.hpp"
#include "service/analytics_store.hpp"
#include "service/app_routes.hpp"
#include "service/credentials.hpp"
#include "service/family_store.hpp"
#include "service/http_server.hpp"
#include "service/kid_routes.hpp"
#include "service/outbox.hpp"
#include "service/parent_routes.hpp"
#include "service/passwords.hpp"
#include "service/private_folder.hpp"
#include "service/reset_tokens.hpp"
#include "service/validation.hpp"

#include <sodium.h>

#include <stdexcept>

namespace service {
namespace {

std::filesystem::path prepared(const std::filesystem::path& data) {
    // sodium_init gives 1 when the library was started before, so only a negative result is a
    // failure. This runs while data is initialised, ahead of the databases that need the folder.
    if (sodium_init() < 0)
        throw std::runtime_error("Cannot start libsodium");
    makePrivateFolder(data);
    return data;
}

} // namespace

struct FamilyService::Impl {
    explicit Impl(ServiceOptions given)
        : options(std::move(given)),
          data(prepared(options.data)),
          family(data / "family.db"),
          signIns(family, options.clock),
          analytics(data / "analytics.db", {options.analyticsLimit, options.analyticsBytes}),
          outbox(data / "outbox"),
          router((keepReady(), routes())),
          server(router, options.address, options.port, options.log) {}

    // Before the server starts, so that no request finds the parent missing.
    void keepReady() {
        if (!options.readyParent)
            return;
        // The store compares addresses as they are given, so the normal form is used for both the
        // lookup and the new record. A later start finds the address and leaves that account as it
        // is.
        const std::string email = normalEmail(options.readyParent->email);
        if (!family.hasEmail(email))
            family.createFamily({.name = options.readyParent->name,
                                 .email = email,
                                 .passwordHash = hashPassword(newResetToken() + newResetToken())},
                                {});
    }

    Router routes() {
        Router routes;
        addParentRoutes(routes, family, signIns, outbox, options.clock);
        addKidRoutes(routes, family, signIns, options.clock);
        addAnalyticsRoutes(routes, analytics, options.clock);
        addAppRoutes(routes);
        return routes;
    }

    // Members are built in this order, whatever the initialiser list says: options comes first
    // because the others read it, and router follows family because keepReady runs just before
    // routes.
    ServiceOptions options;
    std::filesystem::path data;
    FamilyStore family;
    SignIns signIns;
    AnalyticsStore analytics;
    Outbox outbox;
    Router router;
    HttpServer server; ///< Last, so that it stops before what it serves ends.
};

FamilyService::FamilyService(ServiceOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

FamilyService::~FamilyService() = default;

int FamilyService::port() const {
    return impl_->server.port();
}

std::string FamilyService::url() const {
    const std::string& address = impl_->options.address;
    const bool ipv6 = address.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port());
}

} // namespace service

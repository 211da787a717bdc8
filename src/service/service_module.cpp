/*
 * Gives the program that loads this library a table of functions that start, stop and describe a
 * `FamilyService`, so that it is both created and deleted in here.
 */
#include "service/service_module.hpp"

namespace {

service::FamilyService* start(service::ServiceOptions options) {
    return new service::FamilyService(std::move(options));
}

void stop(service::FamilyService* service) {
    delete service;
}

std::string url(const service::FamilyService& service) {
    return service.url();
}

} // namespace

extern "C" __attribute__((visibility("default"))) const service::Module* quilloServiceModule() {
    // Static, so the pointer handed out outlives the call.
    static constexpr service::Module module{.start = start, .stop = stop, .url = url};
    return &module;
}

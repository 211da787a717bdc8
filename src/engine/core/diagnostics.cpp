#include "engine/core/diagnostics.hpp"

namespace engine {
namespace {

std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown exception";
    }
}

} // namespace

void Diagnostics::reportCurrentException() const {
    const auto neverThrow = [](const auto& call) {
        try {
            call();
        } catch (...) { // A reporter that fails has nowhere left to report to.
        }
    };
    crash.emitThrough(neverThrow, describeCurrentException());
}

} // namespace engine

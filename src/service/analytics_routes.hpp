/*
 * Declares the analytics upload route and the body limit it is registered with, 16 MiB.
 */
#pragma once

#include "service/analytics_store.hpp"
#include "service/clock.hpp"
#include "service/router.hpp"

namespace service {

inline constexpr std::size_t largestAnalyticsBody = std::size_t{16} * 1024 * 1024;

void addAnalyticsRoutes(Router& router, AnalyticsStore& store, Clock clock);

} // namespace service

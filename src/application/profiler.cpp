/*
 * Measures frame times over a fixed window and logs their median, 99th percentile and maximum. The
 * window opens 5 s after the call and closes 10 s later.
 */
#include "application/profiler.hpp"

#include "lib/utils/logger.hpp"

namespace quillo {
namespace {

using namespace engine;

constexpr Duration delay = 5000ms;
constexpr Duration duration = 10000ms;

void logFrames(std::vector<Duration> frames, Logger& logger) {
    std::sort(frames.begin(), frames.end());
    const auto percentile = [&](std::size_t percent) {
        // With 100 frames the 99th percentile is index 99 * 99 / 100 = 98. A step of 16.67 ms
        // becomes 167 tenths, then 16.7.
        return std::round(frames[(frames.size() - 1) * percent / 100] / 0.1ms) / 10;
    };
    logger.print("profiler", "test:", frames.size(), "frames, median", percentile(50), "ms, 99th percentile",
                 percentile(99), "ms, longest", percentile(100), "ms");
}

} // namespace

void runProfiler(Scope& scope, Scheduler& scheduler, Logger& logger) {
    logger.print("profiler",
                 "running profiler for " + toText(duration) + "ms after " + toText(delay) + "ms delay...");
    scope.after(delay, [&] {
        // Shared, because both callbacks use the list after this one has returned.
        const auto frames = std::make_shared<std::vector<Duration>>();
        const Ticket watching =
            scope.on(scheduler.enterFrame, [frames](const Frame& frame) { frames->push_back(frame.step); });
        scope.after(duration, [&logger, frames, watching] {
            // Cancelled before the list is moved away, so no later frame is added to it.
            watching.cancel();
            logFrames(std::move(*frames), logger);
        });
    });
}

} // namespace quillo

#pragma once

#include "support/driver.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace bench {

/// One tick, drawn, and waited for until its last pixel is there.
void finishedFrame(support::Driver& driver);

/// A picture with a soft pattern that is nowhere opaque.
engine::Bitmap translucentPicture(engine::PixelSize size);

/// Times `work` once an iteration, and reports its median and 99th percentile in floors.
///
/// The floor is a finished 1024x768 frame that holds one full-screen blended picture. It is measured
/// between the iterations, on the same renderer, so that a busy machine slows both alike.
/// `prepare`, when given, runs untimed before each iteration.
void measureInFloors(benchmark::State& state, support::Driver& driver, const engine::Callback& work,
                     const engine::Callback& prepare = {});

/// Registers, while the program starts, a benchmark that uses `measureInFloors`.
template <class Function, class... Arguments>
void registerInFloors(const std::string& name, int iterations, Function function, Arguments&&... arguments) {
    benchmark::RegisterBenchmark(name.c_str(), function, std::forward<Arguments>(arguments)...)
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench

/// Registers a benchmark that uses `measureInFloors`.
#define BENCHMARK_IN_FLOORS(function)                                                                        \
    BENCHMARK(function)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond)

#!/usr/bin/env bash
# Runs clang-tidy over the game, its tools, tests and benchmarks, or over the files given. Needs a configured build/.
set -euo pipefail
cd "$(dirname "$0")/.."

(($#)) || set -- src tools tests bench
find "$@" -name '*.cpp' -print0 | xargs -0 -P "$(nproc)" -n 1 clang-tidy -p build --quiet --extra-arg=-Wno-unknown-warning-option 2> >(grep -v 'warnings\? generated' >&2)

#!/usr/bin/env bash
# Builds everything and runs the tests. Arguments go to ctest: "./test.sh -R Scene".
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh release
ctest --preset release --parallel "$(nproc)" "$@"

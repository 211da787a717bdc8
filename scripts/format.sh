#!/usr/bin/env bash
# Formats every C++ file in place; with --check, only says which ones are not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

[[ ${1:-} == --check ]] && mode=(--dry-run --Werror) || mode=(-i)
find src tools tests bench -name '*.[ch]pp' -print0 | xargs -0 -P "$(nproc)" -n 16 clang-format "${mode[@]}"

#!/usr/bin/env bash
# Builds Quillo if need be and starts it. "./run.sh --help" lists the arguments.
set -euo pipefail
root=$(dirname "$0")

"$root/scripts/build.sh" release quillo
exec "$root/build/quillo" "$@"

#!/usr/bin/env bash
# Installs the packages that are missing, then builds a preset: build.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

install_missing_packages() {
    command -v dpkg-query >/dev/null || return 0 # Not Debian: CMake will name what it lacks.
    local wanted installed missing sudo=()
    wanted=$(grep -Ev '^(#|$)' scripts/packages.txt | sort)
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

preset=$1
shift
[[ $preset == release ]] && folder=build || folder=build/$preset

install_missing_packages
[[ -f $folder/build.ninja ]] || cmake --preset "$preset" >&2
cmake --build --preset "$preset" ${1:+--target "$@"} >&2

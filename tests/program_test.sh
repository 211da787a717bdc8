#!/usr/bin/env bash
# Starts the real program: program_test.sh CASE PROGRAM ASSETS
set -euo pipefail
case=$1 program=$2 assets=$3

scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
cd "$scratch"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER LANGUAGE LC_ALL LC_MESSAGES
export XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch SDL_AUDIODRIVER=none-at-all

fail() {
    echo "FAILED: $1"
    cat log
    exit 1
}

eventually() {
    for _ in {1..600}; do
        "$@" >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail "never true: $*"
}

# refused WORDS ARGUMENT...: the program stops with one line that holds the words.
refused() {
    local words=$1 status=0
    shift
    timeout 60 "$program" "$@" >/dev/null 2>log || status=$?
    ((status == 1)) && [[ $(wc -l <log) == 1 ]] && grep -qF -- "$words" log || fail "$* (exit $status)"
}

refusals() {
    echo '{"debugHud": true,}' >broken.json
    echo '{"remoteHost": null}' >hostless.json
    mkdir -p other/lang
    echo '{"general": ' >other/lang/nimbraStrings_en.json

    refused "No display" --assets "$assets"
    refused --frobnicate --frobnicate
    refused --size --size 1024x-3
    refused nowhere.json --settings nowhere.json
    refused broken.json --settings broken.json
    refused "$scratch/nowhere" --assets nowhere
    SDL_VIDEODRIVER=offscreen refused "No remote host." --assets "$assets" --settings hostless.json
    SDL_VIDEODRIVER=offscreen refused nimbraStrings_en.json --assets other
}

window() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>display 2>/dev/null &
    eventually test -s display
    export DISPLAY=:$(<display)

    echo '{"logChannels": ["all"]}' >settings.json
    LANG=de_DE.UTF-8 "$program" quillo://activity/castle --assets "$assets" --settings settings.json --size 800x600 >log 2>&1 &
    local game=$!
    eventually grep -F "launchUrl quillo://activity/castle" log
    grep -qF nimbraStrings_de.json log || fail "the desktop's language"
    [[ $(stat -c %a data/quillo data/quillo/appSaveData.json | xargs) == "700 600" ]] || fail "private files"

    local id
    id=$(xdotool search --name '^Quillo$')
    xdotool windowfocus --sync "$id" mousemove --window "$id" 400 150 click 1
    eventually grep -E 'introTouchAction: +began 1025\.[0-9]* 385\.' log

    xdotool key Escape
    eventually bash -c "! kill -0 $game"
    wait "$game" || fail "exit status"
    [[ ! -e data/quillo/crashLog.txt ]] || fail "a crash"
}

# signup: a new family signs up a child without an account, typing with the real keyboard.
signup() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>display 2>/dev/null &
    eventually test -s display
    export DISPLAY=:$(<display)

    echo '{"skipIntroVideo": true, "logChannels": ["analytics"]}' >settings.json
    "$program" --assets "$assets" --settings settings.json --size 1024x768 >log 2>&1 &
    local game=$! id
    shown() { eventually grep -qF "screen_view {\"previousScreen\":\"$1\",\"screen\":\"$2\"}" log; }
    shown sceneIntro sceneWelcome
    id=$(xdotool search --name '^Quillo$')
    xdotool windowfocus --sync "$id"
    click() { xdotool mousemove --window "$id" "$1" "$2" click 1; }

    click 512 397 # Get started
    shown sceneWelcome sceneCreateAccount
    click 820 443 # Skip
    shown sceneCreateAccount sceneAddKid
    click 640 105 # The nickname
    xdotool type --delay 50 "Mixa"
    xdotool key Left BackSpace End Return # Deletes the x; the month takes the keyboard.
    xdotool type --delay 50 "04"
    xdotool key Return
    xdotool type --delay 50 "2021"
    xdotool key Return
    click 712 459 # Get started
    shown sceneAddKid sceneTitle
    grep -qF '"KID_NICKNAME1":"Mia"' data/quillo/appSaveData.json || fail "the nickname as typed and mended"
    grep -q '"KID_BIRTH_YEAR1":2021' data/quillo/appSaveData.json || fail "the birth year"

    kill "$game"
    wait "$game" || true
    [[ ! -e data/quillo/crashLog.txt ]] || fail "a crash"
}

"$case"

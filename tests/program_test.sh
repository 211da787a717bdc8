#!/usr/bin/env bash
# Starts the real program: program_test.sh CASE PROGRAM ASSETS
set -euo pipefail
source "$(dirname "$0")/program_support.sh"
case=$1 program=$2 assets=$3

scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
cd "$scratch"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER LANGUAGE LC_ALL LC_MESSAGES
export XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch SDL_AUDIODRIVER=none-at-all

fail() {
    echo "FAILED: $1"
    cat log
    stacksOf "${game:-}"
    exit 1
}

# refused WORDS ARGUMENT...: the program stops with one line that holds the words.
refused() {
    local words=$1 status=0
    shift
    timeout 60 "$program" "$@" >/dev/null 2>log || status=$?
    ((status == 1)) && [[ $(wc -l <log) == 1 ]] && grep -qF -- "$words" log || fail "$* (exit $status)"
}

# crashLogged WORDS: the crash log in the family's folder holds the words.
crashLogged() { grep -qF -- "$1" data/quillo/crashLog.txt 2>/dev/null || fail "not in the crash log: $1"; }

refusals() {
    echo '{"debugHud": true,}' >broken.json
    echo '{"remoteHost": null}' >hostless.json
    mkdir -p other/lang
    echo '{"general": ' >other/lang/nimbraStrings_en.json

    refused "No display" --assets "$assets"
    crashLogged "No display"
    refused --frobnicate --frobnicate
    refused --size --size 1024x-3
    refused nowhere.json --settings nowhere.json
    refused broken.json --settings broken.json
    refused "$scratch/nowhere" --assets nowhere
    SDL_VIDEODRIVER=offscreen refused "No remote host." --assets "$assets" --settings hostless.json
    crashLogged "No remote host."
    SDL_VIDEODRIVER=offscreen refused nimbraStrings_en.json --assets other
    crashLogged nimbraStrings_en.json
}

# twoGames: a second game on a documents folder in use says so and ends at once; a game killed outright holds
# the folder no longer.
twoGames() {
    mkdir -m 700 docs
    signedUpFamily docs
    echo '{"skipIntroVideo": true, "logChannels": ["saveData"]}' >settings.json # The lock comes before the load.
    export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    local game status=0
    "$program" --documents docs --assets "$assets" --settings settings.json >log 2>&1 &
    game=$!
    eventually grep -qF 'Loaded save data' log

    timeout 20 "$program" --documents docs --assets "$assets" --settings settings.json >second.log 2>&1 ||
        status=$?
    ((status == 1)) && [[ $(<second.log) == "quillo: Quillo is already running with the documents folder "*/docs ]] ||
        fail "a second game (exit $status): $(head -c 300 second.log)"
    kill -0 "$game" || fail "the first game ended"

    kill -KILL "$game"
    wait "$game" || true
    "$program" --documents docs --assets "$assets" --settings settings.json >log 2>&1 &
    game=$!
    eventually grep -qF 'Loaded save data' log
    kill -KILL "$game" # It has shown that the folder was free; how a game ends is not this test's business.
    wait "$game" || true
}

# xserver: a screen of its own for the program's windows.
xserver() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>display 2>/dev/null &
    eventually test -s display
    export DISPLAY=:$(<display)
}

window() {
    xserver
    echo '{"logChannels": ["all"]}' >settings.json
    LANG=de_DE.UTF-8 "$program" quillo://activity/castle --assets "$assets" --settings settings.json --size 800x600 >log 2>&1 &
    local game=$!
    eventually grep -F "launchUrl quillo://activity/castle" log
    grep -qF nimbraStrings_de.json log || fail "the desktop's language"
    [[ $(stat -c %a data/quillo | xargs) == 700 && -z $(find data/quillo -maxdepth 1 -type f ! -perm 600) ]] ||
        fail "private files: $(stat -c '%a %n' data/quillo data/quillo/* | xargs)"

    local id
    id=$(xdotool search --name '^Quillo$')
    xdotool windowfocus --sync "$id" mousemove --window "$id" 400 150 click 1
    eventually grep -E 'introTouchAction: +began 1025\.[0-9]* 385\.' log

    xdotool key Escape
    eventually bash -c "! kill -0 $game"
    wait "$game" || fail "exit status"
    [[ ! -e data/quillo/crashLog.txt ]] || fail "a crash"
}

# start FIRST: the program in a window of 1024 by 768 that holds the keyboard, once FIRST is on the screen.
start() {
    "$program" --assets "$assets" --settings settings.json --size 1024x768 >log 2>&1 &
    game=$!
    shown sceneIntro "$1"
    id=$(xdotool search --name '^Quillo$')
    xdotool windowfocus --sync "$id"
}

shown() { eventually grep -qF "screen_view {\"previousScreen\":\"$1\",\"screen\":\"$2\"}" log; }
click() { xdotool mousemove --window "$id" "$1" "$2" click 1; }
key() { xdotool windowfocus --sync "$id" key "$1"; }
emptyField() { xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace; }

# mark, then logged WORDS: the words come in the log after the mark.
mark() { from=$(($(wc -l <log) + 1)); }
newly() { tail -n +"$from" log | grep -qF -- "$1"; }
newlyOneOf() { tail -n +"$from" log | grep -qF -e "$1" -e "$2"; }
logged() { eventually newly "$1"; }

# quits: the program ends well, by the user's hand, and leaves no crash behind.
quits() {
    eventually bash -c "! kill -0 $game"
    wait "$game" || fail "exit status"
    [[ ! -e data/quillo/crashLog.txt ]] || fail "a crash"
}

# fillInTheChild: the nickname, typed with a slip that is mended, and the month and year of birth; each field
# is emptied first.
fillInTheChild() {
    click 640 105 # The nickname
    # The window turns keys into text only once the field has the keyboard, and a slow frame may not have
    # taken the click yet.
    sleep 1
    emptyField
    xdotool type --delay 50 "Mixa"
    xdotool key Left BackSpace End Return # Deletes the x; the month takes the keyboard.
    emptyField
    xdotool type --delay 50 "04"
    xdotool key Return
    emptyField
    xdotool type --delay 50 "2021"
    xdotool key Return
    sleep 1 # A field hands its text on a moment after its editing ends.
}

# signUp: a new family signs up a child without an account, typing with the real keyboard.
signUp() {
    echo '{"skipIntroVideo": true, "logChannels": ["analytics", "flurry"]}' >settings.json
    start sceneWelcome

    click 512 397 # Get started
    shown sceneWelcome sceneCreateAccount
    click 820 443 # Skip
    shown sceneCreateAccount sceneAddKid
    # On a busy machine a frame can come so late that keys reach a field before it has the keyboard. The
    # form then says what it misses, and the child's details are typed once more.
    for _ in 1 2 3; do
        fillInTheChild
        mark
        click 712 459 # Get started
        eventually newlyOneOf '"screen":"sceneTitle"}' '"screen":"popError"}'
        newly '"screen":"popError"}' || break
        mark
        click 512 503 # OK
        logged 'screen_leave {"nextScreen":"sceneAddKid","screen":"popError"}'
    done
    shown sceneAddKid sceneTitle
    grep -qF '"KID_NICKNAME1":"Mia"' data/quillo/appSaveData.json || fail "the nickname as typed and mended"
    grep -q '"KID_BIRTH_YEAR1":2021' data/quillo/appSaveData.json || fail "the birth year"
}

signup() {
    xserver
    signUp
    kill "$game"
    wait "$game" || true
    [[ ! -e data/quillo/crashLog.txt ]] || fail "a crash"
}

# hub: from the title screen onto the beach, once its arrival has faded out.
hub() {
    mark
    click 445 570 # The arrow
    logged 'screen_leave {"nextScreen":"metagame","screen":"popActivityTransition"}'
}

# fishy: two flicks to the left bring the colouring hut from the castle to the middle; a tap opens it.
fishy() {
    local x
    for _ in 1 2; do
        xdotool mousemove --window "$id" 800 400 mousedown 1
        for x in 740 680 620 560 500; do
            xdotool mousemove --window "$id" "$x" 400 sleep 0.02
        done
        xdotool mouseup 1 sleep 1.5
    done
    mark
    click 450 420 # The hut
    logged "event activity_level_start"
    logged 'screen_leave {"nextScreen":"metagame","screen":"popActivityTransition"}'
}

# levelStarts N: the colouring game has begun at level N.
levelStarts() {
    tail -n +"$from" log | grep -F "event activity_level_start" | grep -F '"activity":"fishy"' |
        grep -qF "\"level\":\"$1\"" || fail "the colouring game at level $1"
}

# white X Y: the window shows the page's white there.
white() { [[ $(import -window "$id" -crop 1x1+"$1"+"$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}') == "#FFFFFF" ]]; }

# dotted X Y: the page shows paint there before long.
dotted() {
    for _ in {1..30}; do
        white "$1" "$2" || return 0
        sleep 0.1
    done
    return 1
}

# paint X Y: a zigzag over the sleeping fish there, until it wakes. A dot above it, where no fish swims, shows
# the page taking paint first; a fish that wakes clears the page, and the dot with it.
paint() {
    local x=$1 y=$2 row moves
    for _ in 1 2 3; do
        xdotool mousemove --window "$id" "$x" $((y - 100)) mousedown 1 \
            mousemove --window "$id" $((x + 5)) $((y - 100)) mouseup 1
        dotted "$x" $((y - 100)) || continue
        moves=()
        for ((row = -50; row <= 50; row += 10)); do
            moves+=(mousemove --window "$id" $((x - 55)) $((y + row)) sleep 0.02)
            moves+=(mousemove --window "$id" $((x + 55)) $((y + row)) sleep 0.02)
        done
        xdotool mousemove --window "$id" $((x - 55)) $((y - 50)) mousedown 1 "${moves[@]}" mouseup 1
        for _ in {1..30}; do
            white "$x" $((y - 100)) && return
            sleep 0.1
        done
    done
    fail "the fish at $x $y never woke"
}

# leave: Escape takes the child from the game or the beach back to the title screen, and there ends the program.
leave() {
    mark
    key Escape
    logged 'screen_view {"previousScreen":"metagame","screen":"sceneTitle"}'
    key Escape
    quits
}

# play: the child wins the first level of the colouring game, leaves, and comes back to the second.
play() {
    xserver
    signUp
    # The first visit to the beach is a tour that takes no touches; the way back cuts it short.
    hub
    # The field typed in last is remembered after its editing has ended: the first Escape only forgets it.
    mark
    key Escape
    sleep 1
    ! newly '"screen":"sceneTitle"' || fail "the first Escape went back"
    key Escape
    logged 'screen_view {"previousScreen":"metagame","screen":"sceneTitle"}'
    hub
    fishy
    levelStarts 1
    paint 330 258 # The three sleeping fish of the first level
    paint 715 310
    paint 535 553
    logged "event activity_level_complete"
    eventually grep -qF '"CURRENT_ACTIVITY_LEVEL1fishy":2' data/quillo/appSaveData.json
    leave

    mv log first.log
    start sceneTitle
    hub
    fishy
    levelStarts 2
    leave
}

"$case"

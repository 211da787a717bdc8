# What the tests that start the real program share. Sourced; each test defines its own `fail MESSAGE`.

# eventually COMMAND...: waits up to a minute for the command to succeed, and fails if it never does.
eventually() {
    for _ in {1..600}; do
        "$@" >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail "never true: $*"
}

# stacksOf PID: where each thread of a program that is still running stands, for a failure that waited on it.
stacksOf() {
    [[ -n $1 ]] && kill -0 "$1" 2>/dev/null || return 0
    echo "The program still runs; its threads:"
    command -v gdb >/dev/null && timeout 60 gdb -p "$1" -batch -ex "thread apply all bt" 2>/dev/null |
        grep -E '^(Thread|#)' | head -300 || true
}

# offscreenIn FOLDER: runs the program there with nothing of the desktop's, drawing and sounding offscreen.
offscreenIn() {
    cd "$1"
    unset DISPLAY WAYLAND_DISPLAY LANGUAGE LC_ALL LC_MESSAGES
    export XDG_DATA_HOME=$1/data XDG_RUNTIME_DIR=$1 XDG_CACHE_HOME=$1/cache
    export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
}

# signedUpFamily FOLDER: the save data that a sign-up without an account leaves, with one child.
signedUpFamily() {
    cat >"$1/appSaveData.json" <<'JSON'
{"INSTALLED":"Y","PARENT_NAME":"Robin","SELECTED_KID_INDEX":1,"KID_ID1":"local_1","KID_NICKNAME1":"Mia",
 "KID_GENDER1":"F","KID_BIRTH_YEAR1":2021,"KID_BIRTH_MONTH1":4}
JSON
    chmod 600 "$1/appSaveData.json"
}

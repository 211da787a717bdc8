#!/usr/bin/env bash
# Kills the real program at random moments while a child plays, each start from what the last kill left:
# kill_test.sh PROGRAM ASSETS [KILLS]. QUILLO_KILLS sets the count too, QUILLO_KILL_SEED the moments.
set -euo pipefail
source "$(dirname "$0")/program_support.sh"
program=$(realpath "$1") assets=$(realpath "$2") kills=${3:-${QUILLO_KILLS:-20}}
seed=${QUILLO_KILL_SEED:-$(date +%s)}

scratch=$(mktemp -d)
trap 'kill -KILL $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
offscreenIn "$scratch"

fail() {
    echo "FAILED after kill $kill (seed $seed): $1"
    tail -n 20 log
    stacksOf "${game:-}"
    exit 1
}

# A family that signed up earlier, without an account, as the sign-up leaves it.
mkdir -m 700 docs check
signedUpFamily docs
echo '{"skipIntroVideo": true, "castleAutoBuild": true, "logChannels": ["db", "saveData"]}' >settings.json
touch stored confirmed

# The log shows the data with the password masked, so the file is compared so masked.
masked() { jq -S 'if has("PARENT_CRYPTOR") then .PARENT_CRYPTOR = "********" else . end' "$1"; }
sessionTime() { jq '.SESSION_TIME // 0' "$1"; }

RANDOM=$seed
unfinished='docs/appSaveData.json.??????'
old=0 new=0 cut=0 started=$SECONDS
for ((kill = 1; kill <= kills; kill++)); do
    cp docs/appSaveData.json before.json
    compgen -G "$unfinished" | sort >unfinished.before || true
    "$program" quillo://activity/castle --documents docs --assets "$assets" --settings settings.json >log 2>&1 &
    game=$!
    if ((kill % 2)); then
        # Any moment from the first of the start to well into play, to the millisecond.
        sleep "$((RANDOM % 7)).$(printf '%03d' $((RANDOM % 1000)))"
    else
        # Inside a save: once its unfinished file appears, which lives for the few ms of the write. What
        # earlier kills left goes as the save data is loaded.
        sleep "$((RANDOM % 4)).$(printf '%03d' $((RANDOM % 1000)))"
        until grep -qF 'Loaded save data' log || ! kill -0 "$game" 2>/dev/null; do sleep 0.01; done
        deadline=$((SECONDS + 20))
        until compgen -G "$unfinished" >/dev/null || ((SECONDS > deadline)); do :; done
    fi
    kill -0 "$game" 2>/dev/null || fail "the program ended by itself"
    kill -KILL "$game"
    wait "$game" 2>/dev/null || true

    compgen -G "$unfinished" | sort | comm -13 unfinished.before - | grep -q . && ((++cut))

    # The save file is one whole file: the last state written, or the one under way when the kill came.
    save=docs/appSaveData.json
    jq -e 'type == "object" and .KID_NICKNAME1 == "Mia" and .KID_ID1 == "local_1"' "$save" >/dev/null ||
        fail "the save file is not the family's: $(head -c 300 "$save")"
    grep -F '<saveData>: Wrote saveData' log | tail -n 1 | sed 's/^[^{]*//' >written.json || true
    [[ -s written.json ]] || cp before.json written.json
    if [[ $(masked "$save") == "$(masked written.json)" ]]; then
        ((++old))
    elif (($(sessionTime "$save") >= $(sessionTime written.json))); then
        ((++new))
    else
        fail "the save file is older than the last one written"
    fi

    # The queue, checked on a copy so that the next start finds what the kill left.
    rm -f check/*
    cp docs/data.db* check/ 2>/dev/null || true
    rm -f check/data.db-shm
    if [[ -e check/data.db ]]; then
        [[ $(sqlite3 check/data.db 'PRAGMA integrity_check') == ok ]] || fail "the queue is damaged"
        sqlite3 check/data.db 'SELECT id FROM analytics' | sort -u >present
    else
        : >present
    fi
    ! grep -F 'rows that hold no record' log || fail "records thrown away"
    sed -n 's/^<db>: Stored record \([0-9]*\)$/\1/p' log >>stored
    # Printed once the service has answered that it took them, before they leave the queue.
    sed -n 's/^<db>: DELETE FROM analytics WHERE id in (\(.*\))$/\1/p' log | tr , '\n' >>confirmed
    lost=$(sort -u stored | comm -23 - <(sort -u confirmed present))
    [[ -z $lost ]] || fail "stored records lost: $(echo $lost | head -c 300)"

    if [[ -e docs/service/analytics.db ]]; then
        cp docs/service/analytics.db check/service.db
        cp docs/service/analytics.db-wal check/service.db-wal 2>/dev/null || true
        [[ $(sqlite3 check/service.db 'PRAGMA integrity_check') == ok ]] || fail "the service's store is damaged"
        (($(sqlite3 check/service.db 'SELECT count(*) FROM records') >= $(sort -u confirmed | wc -l))) ||
            fail "the service lost records that it had taken"
    fi
done

[[ ! -e docs/crashLog.txt ]] || fail "a crash: $(head -c 300 docs/crashLog.txt)"
# A start clears what the writes that were cut short left.
kill=$kills
compgen -G "$unfinished" | sort >unfinished.before || true
"$program" --documents docs --assets "$assets" --settings settings.json >log 2>&1 &
game=$!
until grep -qF 'Loaded save data' log || ! kill -0 "$game" 2>/dev/null; do sleep 0.1; done
kill -KILL "$game"
wait "$game" 2>/dev/null || true
# A save that began after the load may have left a file of its own.
! compgen -G "$unfinished" | sort | comm -12 unfinished.before - | grep -q . || fail "unfinished save files left behind"
echo "$kills kills in $((SECONDS - started)) s (seed $seed), $cut of them inside a save: the save file was" \
    "the last one written $old times and the one under way $new times; $(sort -u stored | wc -l) records" \
    "stored, of which $(sort -u confirmed | wc -l) were sent and $(wc -l <present) wait in the queue."

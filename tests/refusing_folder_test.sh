#!/usr/bin/env bash
# A family that signed up earlier plays while its documents folder refuses every write, then gets it back:
# refusing_folder_test.sh readOnly|fullDisk PROGRAM ASSETS
set -euo pipefail
source "$(dirname "$0")/program_support.sh"
case=$1 program=$(realpath "$2") assets=$(realpath "$3")

if [[ $case == fullDisk && -z ${QUILLO_IN_NAMESPACE:-} ]] && unshare -rm true 2>/dev/null; then
    # A tiny file system of our own, without the rights of the machine's super-user.
    QUILLO_IN_NAMESPACE=1 exec unshare -rm "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'kill -KILL $(jobs -p) 2>/dev/null || true; wait; umount "$scratch/docs" 2>/dev/null || true; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
offscreenIn "$scratch"

fail() {
    echo "FAILED ($case): $1"
    tail -n 20 log
    stacksOf "${game:-}"
    exit 1
}

# The super-user writes whatever the modes say, so the program runs as nobody for a read-only folder.
as=()
if [[ $case == readOnly && $(id -u) == 0 ]]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$scratch"
fi

mkdir -m 700 docs data cache
signedUpFamily docs
echo '{"skipIntroVideo": true, "logChannels": ["saveData"]}' >before.json
echo '{"skipIntroVideo": true, "castleAutoBuild": true, "logChannels": ["saveData", "fileUtils"]}' >play.json
((${#as[@]} == 0)) || chown -R 65534:65534 docs data cache

# An earlier start, on the title screen: the queue and the service's data are there, the castle at level 1.
"${as[@]}" "$program" --documents docs --assets "$assets" --settings before.json >log 2>&1 &
game=$!
eventually grep -qF 'Wrote saveData' log
sleep 2
kill "$game"
wait "$game" || true
[[ -e docs/data.db && -e docs/service ]] || fail "the earlier start stored nothing"
! grep -q CURRENT_ACTIVITY_LEVEL1castle docs/appSaveData.json || fail "a level before the castle was played"

refuse() {
    case $case in
    readOnly) chmod -R a-w docs ;;
    fullDisk)
        if [[ -n ${QUILLO_IN_NAMESPACE:-} ]]; then
            mkdir stored
            cp -a docs/. stored/
            mount -t tmpfs -o size=2m tmpfs docs
            cp -a stored/. docs/
            dd if=/dev/zero of=docs/filler bs=4k 2>/dev/null || true
        fi
        ;;
    esac
}
giveBack() {
    case $case in
    readOnly) chmod -R u+w docs ;;
    fullDisk) if [[ -n ${QUILLO_IN_NAMESPACE:-} ]]; then rm docs/filler; else prlimit --pid "$game" --fsize=unlimited:; fi ;;
    esac
}

refuse
cp docs/appSaveData.json saved.json
if [[ $case == fullDisk && -z ${QUILLO_IN_NAMESPACE:-} ]]; then
    echo "No namespace of our own here: no file may grow instead of a full disk."
    (
        trap '' XFSZ
        ulimit -S -f 0
        exec "$program" quillo://activity/castle --documents docs --assets "$assets" --settings play.json
    ) > >(cat >log) 2>&1 & # The log is no file of the program's, so that it can grow.
else
    "${as[@]}" "$program" quillo://activity/castle --documents docs --assets "$assets" --settings play.json \
        >log 2>&1 &
fi
game=$!

# Long enough for the first level and more; the castle builds a block every 350 ms.
sleep 25
kill -0 "$game" || fail "the program ended"
grep -qF 'Could not write json file appSaveData.json' log || fail "the folder took the writes"
cmp -s saved.json docs/appSaveData.json || fail "the save file changed"
[[ ! -e docs/crashLog.txt ]] || fail "a crash log"

# With room again, the next change writes what the child won meanwhile.
giveBack
eventually grep -qF 'Wrote saveData' log
grep -F 'Wrote saveData' log | head -n 1 | sed 's/^[^{]*//' >first.json
level=$(jq '.CURRENT_ACTIVITY_LEVEL1castle // 1' first.json)
((level >= 2)) || fail "no level won while the folder refused (level $level)"
jq -e '.KID_NICKNAME1 == "Mia"' docs/appSaveData.json >/dev/null || fail "the family is gone"
kill "$game"
wait "$game" || true
[[ ! -e docs/crashLog.txt ]] || fail "a crash: $(head -c 300 docs/crashLog.txt)"
echo "$case: level $level reached while the folder refused, and saved once it took writes again."

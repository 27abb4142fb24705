#!/usr/bin/env bash
# End-to-end runs of the demonstration Zelvo.exe under Wine in the X display named by
# DISPLAY (an Xvfb), driven with real clicks and keys (xdotool) against a simulated keyboard
# whose memory is a state file in a temporary folder:
#   keys     - a changed profile written to the keyboard survives a restart of the program:
#              read back from the keyboard's memory, the changed key shows as changed and
#              saves as changed;
#   profiles - a saved profile, after the keyboard's (empty) keys were read over it, opens
#              again as it was saved, and saves to the same bytes; a click on help, whose
#              file is not there, opens nothing.
# Screenshots of each step go to the given folder.
# Usage: e2e_main_window.sh <keys|profiles> <win64 build folder> <screenshot folder>
set -u
scenario=$1
export ZELVO_WIN64_DIR=$2
shots=$3/e2e-$scenario
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"

e2e_begin "$shots"
model=4
# key_pixel <screenshot> <key number>: the colour at the key's centre.
key_pixel() {
    local point
    read -r -a point <<<"$(zelvo_point "key$2")"
    pixel "$1" "${point[0]}" "${point[1]}"
}
same() { [ "$1" = "$2" ]; }
differ() { [ "$1" != "$2" ]; }
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }

keys_survive_a_restart() {
    local state=$work/keyboard.state
    check "the program starts" zelvo_start $model "$state" "$work/wine1.log"
    sleep 0.5
    shot "$shots/01-start.png"
    local pressed
    pressed=$(key_pixel "$shots/01-start.png" 1)
    check "the defaults are saved" zelvo_file_dialog save "$work/defaults.pro"
    # Esc loses its assignment on the top layer.
    sed 's/<KEY ID="1" Level="0" Mode="1"/<KEY ID="1" Level="0" Mode="0"/' \
        "$work/defaults.pro" >"$work/changed.pro"
    check "the profile was changed" differ "$(cksum <"$work/defaults.pro")" "$(cksum <"$work/changed.pro")"
    check "the changed profile opens" zelvo_file_dialog open "$work/changed.pro"
    shot "$shots/02-changed-opened.png"
    local plain
    plain=$(key_pixel "$shots/02-changed-opened.png" 1)
    check "Esc is drawn without its assignment" differ "$plain" "$pressed"
    check "the keys are written" zelvo_job write "$shots/03-written.png"
    check "the program ends" zelvo_quit "$shots/04-exit-question.png"
    check "the keyboard keeps its memory" test -s "$state"

    check "the program starts again" zelvo_start $model "$state" "$work/wine2.log"
    sleep 0.5
    shot "$shots/05-restarted.png"
    check "a new start shows the defaults" same "$(key_pixel "$shots/05-restarted.png" 1)" "$pressed"
    check "everything is read back" zelvo_job readall "$shots/06-read-back.png"
    sleep 0.5
    shot "$shots/07-read-back.png"
    check "Esc comes back without its assignment" same "$(key_pixel "$shots/07-read-back.png" 1)" "$plain"
    check "the read profile is saved" zelvo_file_dialog save "$work/read-back.pro"
    check "it holds Esc unassigned" grep -q '<KEY ID="1" Level="0" Mode="0"' "$work/read-back.pro"
    check "and every other top-layer key assigned" \
        test "$(grep -c 'Level="0" Mode="0"' "$work/read-back.pro")" -eq 1
    check "the program ends" zelvo_quit
}

profiles_open_as_saved() {
    check "the program starts" zelvo_start $model "$work/keyboard.state" "$work/wine.log"
    sleep 0.5
    shot "$shots/01-start.png"
    local pressed
    pressed=$(key_pixel "$shots/01-start.png" 43)
    check "the profile is saved" zelvo_file_dialog save "$work/saved.pro" "$shots/02-save-dialog.png"
    local windows
    windows=$(visible_windows)
    zelvo_click help
    sleep 2
    check "help without its file opens nothing" same "$(visible_windows)" "$windows"
    check "the fresh keyboard's keys are read" zelvo_job readall
    sleep 0.5
    shot "$shots/03-read-empty-keyboard.png"
    check "the keys are drawn unassigned" differ "$(key_pixel "$shots/03-read-empty-keyboard.png" 43)" "$pressed"
    check "the saved profile opens" zelvo_file_dialog open "$work/saved.pro" "$shots/04-open-dialog.png"
    shot "$shots/05-opened.png"
    check "the keys are drawn as saved" same "$(key_pixel "$shots/05-opened.png" 43)" "$pressed"
    check "it is saved again" zelvo_file_dialog save "$work/again.pro"
    check "to the same bytes" cmp "$work/saved.pro" "$work/again.pro"
    check "the program ends" zelvo_quit
}

case $scenario in
keys) keys_survive_a_restart ;;
profiles) profiles_open_as_saved ;;
*) echo "unknown scenario $scenario"; exit 2 ;;
esac
echo "PASS"

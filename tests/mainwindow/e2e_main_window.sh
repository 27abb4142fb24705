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
same() { [ "$1" = "$2" ]; }
differ() { [ "$1" != "$2" ]; }
window_count() { visible_windows | wc -l; }

# key_looks <key> <plain|pressed>: the colour of the key's centre as the skin draws it
# without an assignment (plain) or with one (pressed).
key_looks() {
    local looks
    read -r -a looks <<<"$(zelvo_point "looks-key$1")"
    case $2 in
    plain) echo "${looks[0]}" ;;
    pressed) echo "${looks[1]}" ;;
    esac
}
# key_drawn <screenshot> <key> <plain|pressed>: the screenshot shows the key so.
key_drawn() {
    local point
    read -r -a point <<<"$(zelvo_point "key$2")"
    same "$(pixel "$1" "${point[0]}" "${point[1]}" | tr A-F a-f)" "$(key_looks "$2" "$3")"
}
# The two looks of a key must differ for its checks to tell anything.
looks_differ() { differ "$(key_looks "$1" plain)" "$(key_looks "$1" pressed)"; }

keys_survive_a_restart() {
    local state=$work/keyboard.state
    check "the program starts" zelvo_start $model "$state" "$work/wine1.log"
    check "Esc looks different with and without an assignment" looks_differ 1
    check "Esc is drawn assigned" shot_until 10 "$shots/01-start.png" key_drawn 1 pressed
    check "the defaults are saved" zelvo_file_dialog save "$work/defaults.pro"
    # Esc loses its assignment on the top layer.
    sed 's/<KEY ID="1" Level="0" Mode="1"/<KEY ID="1" Level="0" Mode="0"/' \
        "$work/defaults.pro" >"$work/changed.pro"
    check "the profile was changed" differ "$(cksum <"$work/defaults.pro")" "$(cksum <"$work/changed.pro")"
    check "the changed profile opens" zelvo_file_dialog open "$work/changed.pro"
    check "Esc is drawn without its assignment" \
        shot_until 10 "$shots/02-changed-opened.png" key_drawn 1 plain
    check "the keys are written" zelvo_job write "$shots/03-written.png"
    check "the program ends" zelvo_quit "$shots/04-exit-question.png"
    check "the keyboard keeps its memory" test -s "$state"

    check "the program starts again" zelvo_start $model "$state" "$work/wine2.log"
    check "a new start shows the defaults" shot_until 10 "$shots/05-restarted.png" key_drawn 1 pressed
    check "everything is read back" zelvo_job readall "$shots/06-read-back.png"
    check "Esc comes back without its assignment" \
        shot_until 10 "$shots/07-read-back.png" key_drawn 1 plain
    check "the read profile is saved" zelvo_file_dialog save "$work/read-back.pro"
    check "it holds Esc unassigned" grep -q '<KEY ID="1" Level="0" Mode="0"' "$work/read-back.pro"
    check "and every other top-layer key assigned" \
        test "$(grep -c 'Level="0" Mode="0"' "$work/read-back.pro")" -eq 1
    check "the program ends" zelvo_quit
}

profiles_open_as_saved() {
    check "the program starts" zelvo_start $model "$work/keyboard.state" "$work/wine.log"
    check "A looks different with and without an assignment" looks_differ 43
    check "A is drawn assigned" shot_until 10 "$shots/01-start.png" key_drawn 43 pressed
    check "the profile is saved" zelvo_file_dialog save "$work/saved.pro" "$shots/02-save-dialog.png"
    local windows
    windows=$(window_count)
    zelvo_click help
    # An absence cannot be polled for: a window that help opened would show within this.
    sleep 2
    check "help without its file opens nothing" same "$(window_count)" "$windows"
    check "the fresh keyboard's keys are read" zelvo_job readall
    check "the keys are drawn unassigned" \
        shot_until 10 "$shots/03-read-empty-keyboard.png" key_drawn 43 plain
    check "the saved profile opens" zelvo_file_dialog open "$work/saved.pro" "$shots/04-open-dialog.png"
    check "the keys are drawn as saved" shot_until 10 "$shots/05-opened.png" key_drawn 43 pressed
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

#!/usr/bin/env bash
# End-to-end run of the key settings dialog in the demonstration Zelvo.exe under Wine in the X
# display named by DISPLAY (an Xvfb), driven with real clicks and keys (xdotool): a click on
# a key opens the dialog on the tab of that slot's mode (a single key on the top layer, and
# keys whose Fn-layer defaults are a multimedia, function or power code; no model has a
# mouse code among its defaults); every tab is shown by its button and photographed;
# Escape, Cancel and the close box close it; the profile saved afterwards is the profile
# saved before, and nothing was written to the simulated keyboard.
# Usage: e2e_key_settings.sh <win64 build folder> <screenshot folder>
set -u
export ZELVO_WIN64_DIR=$1
shots=$2/e2e-key-settings
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"

e2e_begin "$shots"
model=4

# The first key whose default on the layer (0 top, 1 Fn) has the mode; empty when none.
key_with_mode() {
    local layer=$1 mode=$2 key
    for key in $(seq 1 87); do
        local modes
        read -r -a modes <<<"$(zelvo_point "modes$key")"
        [ "${modes[$layer]}" = "$mode" ] && { echo "$key"; return 0; }
    done
    return 1
}

# The first tab whose button looks chosen in a screenshot.
shown_tab() {
    local tab
    for tab in 1 2 3 4 5 6 7; do
        keymap_tab_chosen "$1" $tab && { echo "$tab"; return 0; }
    done
    return 1
}

# Photographs the dialog as it shows tab <n>; fails unless that tab's button is chosen and
# the picture has content. The screen is kept for the tab's points, the dialog cut out of it.
# Checks poll it, as the dialog paints a while after it shows or changes.
photograph_tab() {
    local name=$1 tab=$2 window shown spread
    shot "$work/screen.png"
    read -r -a window <<<"$(zelvo_point keymap-window)"
    convert "$work/screen.png" -crop "${window[2]}x${window[3]}+${window[0]}+${window[1]}" \
        +repage "$shots/$name.png"
    shown=$(shown_tab "$work/screen.png") || { echo "no tab looks chosen"; return 1; }
    spread=$(convert "$shots/$name.png" -format '%[fx:standard_deviation]' info:)
    echo "$name: tab $shown shown, spread $spread"
    [ "$shown" = "$tab" ] && awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }'
}

# Every report between the program and the simulated keyboard, one line each.
export ZELVO_SIM_CAPTURE
ZELVO_SIM_CAPTURE=$(windows_path "$work/reports.txt")
check "the program starts" zelvo_start $model "$work/keyboard.state" "$work/wine.log"
zelvo_rest_pointer
check "the profile is saved before" zelvo_file_dialog save "$work/before.pro"
reports_before=$(wc -l <"$work/reports.txt" 2>/dev/null || echo 0)

single=$(key_with_mode 0 1) || fail "no key with a single key on the top layer"
check "key $single opens the dialog" zelvo_keymap_open "$single"
check "a single key opens the first tab" until_true 10 photograph_tab "key$single-opened" 1
for tab in 1 2 3 4 5 6 7; do
    check "tab $tab's button is clicked" zelvo_keymap_tab "$tab"
    check "tab $tab is shown" until_true 10 photograph_tab "tab$tab" "$tab"
done
check "Escape closes the dialog" zelvo_keymap_close escape

check "the Fn layer is shown" zelvo_click layer
zelvo_rest_pointer
ways=(cancel close escape)
way=0
for mode_tab in "5 4" "7 6" "8 7"; do
    read -r mode tab <<<"$mode_tab"
    key=$(key_with_mode 1 "$mode") || fail "no key's Fn default has mode $mode"
    check "key $key on the Fn layer opens the dialog" zelvo_keymap_open "$key"
    check "mode $mode opens tab $tab" until_true 10 photograph_tab "fn-key$key-mode$mode" "$tab"
    check "${ways[$way]} closes the dialog" zelvo_keymap_close "${ways[$way]}"
    way=$((way + 1))
done

check "the profile is saved after" zelvo_file_dialog save "$work/after.pro"
check "the profile is unchanged" cmp "$work/before.pro" "$work/after.pro"
reports_after=$(wc -l <"$work/reports.txt" 2>/dev/null || echo 0)
check "nothing went to the keyboard" [ "$reports_before" -eq "$reports_after" ]
check "the program ends" zelvo_quit "$shots/exit-question.png"
echo "PASS"

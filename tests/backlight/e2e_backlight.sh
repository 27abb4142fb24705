#!/usr/bin/env bash
# End-to-end run of the backlight editor in the demonstration Zelvo.exe under Wine in the X
# display named by DISPLAY (an Xvfb), driven with real clicks and keys (xdotool) against a
# simulated keyboard whose memory is a state file in a temporary folder: one key gets a
# colour typed into the system's colour dialog, a chosen set of keys another through the
# multi-key panel, and Write sends them; the keyboard then holds exactly those colours.
# After a restart (whose profile starts black) Read brings them back, and the painted
# frames show the keyboard's colours. Screenshots of each step go to the given folder.
# Usage: e2e_backlight.sh <win64 build folder> <screenshot folder>
set -u
export ZELVO_WIN64_DIR=$1
shots=$2/e2e-backlight
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"

e2e_begin "$shots"
state=$work/keyboard.state
model=4
# The colours: one key typed in, a set of keys through the panel, and the rest as the
# profile starts (black).
single_key=5
single_color=(12 200 99)
single_hex=0cc863
chosen_keys=(20 30 70 87)
chosen_color=(250 40 30)
chosen_hex=fa281e
unchosen_key=40 # chosen and unchosen again in the panel
black=000000

same() { [ "$1" = "$2" ]; }
# frame_shows <screenshot> <element> <colour>
frame_shows() { same "$(key_frame_pixel "$1" "$2")" "$3"; }

# frames_show <screenshot> <prefix> <expected colour of the single key> <of the chosen keys>
frames_show() {
    local key
    same "$(key_frame_pixel "$1" "$2-key$single_key")" "$3" || return 1
    for key in "${chosen_keys[@]}"; do
        same "$(key_frame_pixel "$1" "$2-key$key")" "$4" || return 1
    done
    same "$(key_frame_pixel "$1" "$2-key$unchosen_key")" $black
}

# keyboard_holds <colour of the single key> <of the chosen keys>: the simulated keyboard's
# memory, every key.
keyboard_holds() {
    local key expected
    for key in $(seq 1 87); do
        expected=$black
        [ "$key" -eq $single_key ] && expected=$1
        [[ " ${chosen_keys[*]} " == *" $key "* ]] && expected=$2
        same "$(keyboard_color "$state" "$key")" "$expected" || {
            echo "key $key: $(keyboard_color "$state" "$key"), expected $expected"
            return 1
        }
    done
}

check "the program starts" zelvo_start $model "$state" "$work/wine1.log"
check "the backlight dialog opens" zelvo_backlight_open
check "the keys start black" shot_until 10 "$shots/01-backlight-dialog.png" frames_show bk $black $black

zelvo_click bk-key$single_key
check "a key's colour is typed into the colour dialog" \
    zelvo_color_dialog "${single_color[@]}" "$shots/02-colour-dialog.png"
check "its frame shows the colour" \
    shot_until 10 "$shots/03-key-coloured.png" frame_shows bk-key$single_key $single_hex

check "the multi-key panel opens" zelvo_multikey_open
for key in "${chosen_keys[@]}" $unchosen_key $unchosen_key; do
    zelvo_click ms-key$key
done
check "the panel frames the keys in their colours" \
    shot_until 10 "$shots/04-keys-chosen.png" frames_show ms $single_hex $black
zelvo_click ms-setcolor
check "the chosen keys' colour is typed in" \
    zelvo_color_dialog "${chosen_color[@]}" "$shots/05-panel-colour-dialog.png"
check "the panel ends" until_true 10 eval '! window_at ${ZELVO_POINTS[ms-window]}'
check "the chosen keys' frames show their colour" \
    shot_until 10 "$shots/06-keys-coloured.png" frames_show bk $single_hex $chosen_hex

check "Write ends with OK!" zelvo_backlight_job bk-write "$shots/07-written.png"
check "the backlight dialog ends" until_true 10 eval '! window_at ${ZELVO_POINTS[bk-window]}'
check "the keyboard holds the colours" keyboard_holds $single_hex $chosen_hex
check "the program ends" zelvo_quit "$shots/08-exit-question.png"

check "the program starts again" zelvo_start $model "$state" "$work/wine2.log"
check "the backlight dialog opens" zelvo_backlight_open
check "a new start shows every key black" \
    shot_until 10 "$shots/09-restarted.png" frames_show bk $black $black
check "Read ends with OK!" zelvo_backlight_job bk-read "$shots/10-read.png"
check "the frames show the keyboard's colours" \
    shot_until 10 "$shots/11-read-back.png" frames_show bk $single_hex $chosen_hex
check "the keyboard still holds them" keyboard_holds $single_hex $chosen_hex
zelvo_click bk-ok
check "OK ends the dialog" until_true 10 eval '! window_at ${ZELVO_POINTS[bk-window]}'
check "the program ends" zelvo_quit
echo "PASS"

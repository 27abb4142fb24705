#!/usr/bin/env bash
# End-to-end run of the firmware update in the demonstration Zelvo.exe under Wine in the X
# display named by DISPLAY (an Xvfb), driven with real clicks and keys (xdotool) against a
# simulated keyboard that logs every report it takes:
#   - the firmware button opens the dialog, which shows the keyboard's version;
#   - the model's sample firmware file, chosen through the standard open dialog, goes to the
#     keyboard with Update: the bar reaches the end of its track, the success text shows,
#     and the keyboard received every line of the file, byte for byte as an encoding of the
#     file made here says;
#   - a file for another model is refused with the model's message, and Update then sends
#     nothing more.
# Screenshots of each step go to the given folder.
# Usage: e2e_firmware.sh <win64 build folder> <screenshot folder> <window_probe.exe>
set -u
export ZELVO_WIN64_DIR=$1
shots=$2/e2e-firmware
probe=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"

e2e_begin "$shots"
model=4
sample="$ZELVO_WIN64_DIR/demo/T6DA(ULVO)RM_sample.bin"
other_model="$ZELVO_WIN64_DIR/demo/T6DA(S)RM_sample.bin"
capture=$work/capture.txt

shows() { "$WINE" "$probe" "$1" "${2:-20}" >/dev/null; }

# bar_end_drawn <screenshot> <empty|full>: the end of the bar's track is drawn as the skin
# draws it with no bar there (empty) or with the bar over it (full).
bar_end_drawn() {
    local looks expected
    read -r -a looks <<<"$(zelvo_point looks-firmware-bar-end)"
    expected=${looks[0]}
    [ "$2" = full ] && expected=${looks[1]}
    [ "$(pixel "$1" $(zelvo_point firmware-bar-end) | tr A-F a-f)" = "$expected" ]
}
bar_looks_differ() {
    local looks
    read -r -a looks <<<"$(zelvo_point looks-firmware-bar-end)"
    [ "${looks[0]}" != "${looks[1]}" ]
}

# The reports that carry the lines of an Intel HEX file, as the capture logs them: report
# id 0, data bytes 00 3a, then the bytes of the line's digits after its ':', zeros to the
# end of the 65 bytes.
expected_reports() {
    local line digits out count i
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        [ -n "$line" ] || break
        digits=${line#:}
        digits=${digits,,}
        out="> 00 00 3a"
        count=3
        for ((i = 0; i < ${#digits} && count < 65; i += 2)); do
            out+=" ${digits:i:2}"
            count=$((count + 1))
        done
        for ((; count < 65; count++)); do
            out+=" 00"
        done
        echo "$out"
    done <"$1"
}
received_reports() { grep '^> 00 00 3a' "$capture" 2>/dev/null; }
received_count() { received_reports | wc -l; }

check "the sample files are there" test -s "$sample" -a -s "$other_model"
export ZELVO_SIM_CAPTURE
ZELVO_SIM_CAPTURE=$(windows_path "$capture")
check "the program starts" zelvo_start $model "$work/keyboard.state" "$work/wine.log"
check "it speaks English" zelvo_click language
sleep 0.5
shot "$shots/01-main-window.png"

check "the firmware button opens the dialog" zelvo_firmware_open
check "the bar's track looks different empty and full" bar_looks_differ
check "the bar's track is drawn empty" shot_until 10 "$shots/02-dialog.png" bar_end_drawn empty
check "the dialog shows the keyboard's version" shows "T6DA(ULVO)RM V1.16"

next_file() { zelvo_file_dialog firmware-open "$1" "$shots/$2"; }
check "the model's sample file is chosen" next_file "$sample" 03-open-dialog.png
shot "$shots/04-file-chosen.png"
check "its path shows" shows "$(windows_path "$sample")" 5

zelvo_click firmware-update
check "the download succeeds" shows "The Firmware is downloaded successfully." 60
sleep 0.3
shot "$shots/05-downloaded.png"
check "the success box closes" answer_window "^Zelvo$" key Return
zelvo_hover firmware-version
check "the bar reaches the end of its track" \
    shot_until 10 "$shots/06-full-bar.png" bar_end_drawn full
expected_reports "$sample" >"$work/expected.txt"
received_reports >"$work/received.txt"
check "the file has lines" test "$(wc -l <"$work/expected.txt")" -gt 90
check "the keyboard received every line of the file, byte for byte" \
    cmp "$work/expected.txt" "$work/received.txt"

sent=$(received_count)
check "a file for another model is chosen" next_file "$other_model" 07-other-open-dialog.png
check "it is refused with the model's message" \
    shows "The firmware does not match,please select T6DA(ULVO)RM" 10
shot "$shots/08-other-model-refused.png"
check "the refusal closes" answer_window "$BOX_TITLE" key Return
check "the accepted path stays" shows "$(windows_path "$sample")" 5
zelvo_click firmware-update
check "Update refuses the other model's file" shows "The firmware does not match" 10
shot "$shots/09-update-refused.png"
check "the refusal closes" answer_window "$BOX_TITLE" key Return
sleep 1
check "nothing more reached the keyboard" test "$(received_count)" -eq "$sent"

zelvo_click firmware-cancel
check "Cancel closes the dialog" until_true 10 eval '! zelvo_firmware_shown'
shot "$shots/10-closed.png"
check "the program ends" zelvo_quit
echo "PASS"

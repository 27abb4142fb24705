#!/usr/bin/env bash
# End-to-end run of a stray button release in the firmware update dialog of the
# demonstration Zelvo.exe under Wine in the X display named by DISPLAY (an Xvfb), with real
# pointer moves and button presses (xdotool), against a simulated keyboard that logs every
# report it takes. In the open dialog, moved so that the row of the model's sample file lies
# over Update, a double click on the row chooses the file and closes the dialog on its
# second press; the button then comes up over Update. That is no click on Update: no line of
# the file reaches the keyboard (a version read asked for afterwards comes first). A whole
# click on Update then downloads the file, every line once.
# Usage: e2e_firmware_stray_release.sh <win64 build folder> <screenshot folder> <window_probe.exe>
set -u
export ZELVO_WIN64_DIR=$1
shots=$2/e2e-firmware-stray-release
probe=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"

e2e_begin "$shots"
model=4
sample=$(zelvo_sample_firmware $model)
capture=$work/capture.txt

shows() { "$WINE" "$probe" "$1" "${2:-20}" >/dev/null; }
# Requests as the capture logs them: report id 0, then the data bytes, the command second.
sent_count() { grep -c "^> 00 00 $1" "$capture" 2>/dev/null; }
line_count() { sent_count 3a; }
version_reads() { sent_count f9; }
more_version_reads_than() { [ "$(version_reads)" -gt "$1" ]; }

# The longest run of white pixels along a line of a screenshot (geometry WxH+X+Y, one pixel
# thick), as "first last" offsets along the line.
white_run() {
    convert "$1" -crop "$2" +repage txt:- | awk -v vertical="$3" '
        BEGIN { start = -1; best = -1 }
        NR > 1 {
            split($1, xy, "[,:]")
            at = vertical ? xy[2] : xy[1]
            if ($3 != "#FFFFFF") { start = -1; next }
            if (start < 0) start = at
            if (at - start > best) { best = at - start; first = start; last = at }
        }
        END { if (best >= 0) print first, last }'
}

# The screen point of the only file the open dialog lists: the middle of what is drawn in
# its list, the largest white area of the dialog.
listed_file_point() {
    local a b left right top bottom box bw bh bx by
    shot "$work/open-dialog.png"
    eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
    read -r a b <<<"$(white_run "$work/open-dialog.png" "${WIDTH}x1+$X+$((Y + HEIGHT / 2))" 0)"
    [ -n "${b:-}" ] || return 1
    left=$((X + a)) right=$((X + b))
    read -r a b <<<"$(white_run "$work/open-dialog.png" "1x$HEIGHT+$((right - 3))+$Y" 1)"
    [ -n "${b:-}" ] || return 1
    top=$((Y + a)) bottom=$((Y + b))
    box=$(convert "$work/open-dialog.png" -crop "$((right - left + 1))x$((bottom - top + 1))+$left+$top" \
        +repage -trim -format '%@' info:)
    IFS='x+' read -r bw bh bx by <<<"$box"
    [ "$bw" -gt 20 ] && [ "$bw" -lt $((right - left)) ] || return 1
    echo "$((left + bx + bw / 2)) $((top + by + bh / 2))"
}

export ZELVO_SIM_CAPTURE
ZELVO_SIM_CAPTURE=$(windows_path "$capture")
check "the program starts" zelvo_start $model "$work/keyboard.state" "$work/wine.log"
check "it speaks English" zelvo_click language
check "the firmware button opens the dialog" zelvo_firmware_open

# The sample alone in a folder, shown in the open dialog.
mkdir -p "$work/firmware"
cp "$sample" "$work/firmware/"
chosen=$work/firmware/$(basename "$sample")
zelvo_click firmware-open
check "the open dialog shows" point_at_window "$FILE_DIALOG_TITLE"
xdotool key ctrl+a type --delay 20 "$(windows_path "$work/firmware")\\"
xdotool key Return
find_row() { row=$(listed_file_point); }
check "the open dialog lists the sample" until_true 10 find_row
read -r row_x row_y <<<"$row"
read -r update_x update_y <<<"$(zelvo_point firmware-update)"
row_over_update() { [ "$(listed_file_point)" = "$update_x $update_y" ]; }
# The dialog dragged by its title so that the row lies over Update.
eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove $((X + WIDTH / 2 + update_x - row_x)) $((Y + 8 + update_y - row_y))
sleep 0.3
xdotool mouseup 1
check "the row lies over Update" until_true 5 row_over_update
shot "$shots/01-row-over-update.png"
# A double click as a hand makes it: the second press is held a moment.
xdotool mousemove "$update_x" "$update_y"
sleep 0.3
xdotool click 1
sleep 0.1
xdotool mousedown 1
sleep 0.5
xdotool mouseup 1
check "the double click chooses the file" shows "$(windows_path "$chosen")" 10
shot "$shots/02-after-double-click.png"

reads=$(version_reads)
zelvo_click firmware-version
version_read_or_line() { more_version_reads_than "$reads" || [ "$(line_count)" -gt 0 ]; }
check "the keyboard takes a request after the release" until_true 10 version_read_or_line
check "no line of the file reached the keyboard" test "$(line_count)" -eq 0
check "the version read asked for after the release did" more_version_reads_than "$reads"
check "no result is shown" window_gone '^Zelvo$'

zelvo_click firmware-update
check "a whole click on Update downloads the file" \
    shows "The Firmware is downloaded successfully." 60
shot "$shots/03-downloaded.png"
check "the success box closes" answer_window '^Zelvo$' key Return
lines=$(grep -c '^:' "$sample")
check "the keyboard received every line of the file once" test "$(line_count)" -eq "$lines"
zelvo_click firmware-cancel
check "Cancel closes the dialog" until_true 10 eval '! zelvo_firmware_shown'
check "the program ends" zelvo_quit
echo "PASS"

#!/usr/bin/env bash
# End-to-end run of a thumb drag in the key settings dialog's macro library, in the
# demonstration Zelvo.exe under Wine in the X display named by DISPLAY (an Xvfb), with real
# pointer moves and button presses (xdotool): a profile with a library of 20 macros is
# opened; the library's thumb is dragged down to entry 12, the pointer goes sideways off the
# bar and the button comes up there. The library must stay where the drag put it: the
# second row shown is then entry 13, whose macro a click takes and OK gives the key; the
# profile saved afterwards holds that macro for the key.
# Usage: e2e_library_drag.sh <win64 build folder> <screenshot folder>
set -u
export ZELVO_WIN64_DIR=$1
shots=$2/e2e-library-drag
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"

e2e_begin "$shots"
model=4
key=1
entries=20
letters=(A B C D E F G H I J K L M N O P Q R S T)
target=12 # the entry the drag goes to: past the first page, so the rows move

# The model's default profile with a macro library of 20 entries; entry i presses and
# releases the i-th letter.
list_attributes() { echo "SizeOfView=\"9\" ViewStartAt=\"0\" CursorPos=\"0\" Cycles=\"1\" IsAutoInterval=\"0\" Delay=\"30\" PlayMode=\"0\""; }
macro_library() {
    local i letter row
    echo "<List $(list_attributes)>"
    for ((i = 0; i < entries; i++)); do
        letter=${letters[i]}
        echo "<x ID=\"$i\" t1=\"Macro $letter\">"
        echo "<List $(list_attributes)>"
        row=0
        for event in "$letter Down" "$letter UP"; do
            echo "<x ID=\"$row\" t1=\"$event\">"
            echo "<List $(list_attributes)/>"
            echo "</x>"
            row=$((row + 1))
        done
        echo "</List>"
        echo "</x>"
    done
    echo "</List>"
}
library_profile() {
    local golden=$ZELVO_ROOT/tests/profile/golden/reset-model-$model.pro
    macro_library | sed 's/$/\r/' >"$work/library.txt"
    awk -v library="$work/library.txt" '
        /<PredefinedMacro>/ { print; while ((getline line < library) > 0) print line; skip = 1; next }
        /<\/PredefinedMacro>/ { skip = 0 }
        !skip { print }' "$golden" >"$1"
}

# The rows of the key's assignment on the top layer in a saved profile, one per line.
key_rows() {
    tr -d '\r' <"$1" | awk -v key="$key" '
        $0 ~ "<KEY ID=\"" key "\" Level=\"0\"" { inside = 1; print; next }
        inside && /<\/KEY>/ { exit }
        inside && /t1=/ { sub(/.*t1="/, ""); sub(/".*/, ""); print }'
}

check "the program starts" zelvo_start $model "$work/keyboard.state" "$work/wine.log"
zelvo_rest_pointer
library_profile "$work/library.pro"
check "the profile with a library of $entries macros opens" \
    zelvo_file_dialog open "$work/library.pro"
check "key $key opens its settings" zelvo_keymap_open $key
zelvo_keymap_tab 2
shot "$shots/01-macro-tab.png"

# The thumb of the library bar: range 0 .. entries + 8 with a page of 9 (the dialog's), so
# the movable range is the entry count.
read -r left top width height cell <<<"$(zelvo_point keymap-library-bar)"
track=$((height - 2 * cell))
thumb=$((9 * track / (entries + 9)))
free=$((track - thumb))
x=$((left + width / 2))
y=$((top + cell + thumb / 2))
drag=$(((target * free + entries - 1) / entries))
xdotool mousemove $x $y
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove $x $((y + drag))
sleep 0.3
shot "$shots/02-dragged.png"
# Sideways off the bar, with the button still down, and up there.
xdotool mousemove $((x + 6 * width)) $((y + drag))
sleep 0.5
shot "$shots/03-off-the-bar.png"
xdotool mouseup 1
sleep 0.3
shot "$shots/04-released.png"

zelvo_keymap_click $((221 + 1))
shot "$shots/05-row-chosen.png"
check "OK gives the key the row's macro" zelvo_keymap_ok
check "the profile is saved" zelvo_file_dialog save "$work/after.pro"
key_rows "$work/after.pro" >"$work/rows.txt"
expected=${letters[target + 1]}
printf '%s\n' "<KEY ID=\"$key\" Level=\"0\" Mode=\"3\" HWCode=\"0\">" "$expected Down" "$expected UP" \
    >"$work/expected.txt"
echo "key $key holds: $(tr '\n' '|' <"$work/rows.txt")"
check "the key holds the macro of entry $((target + 1)), the second row after the drag" \
    cmp "$work/expected.txt" "$work/rows.txt"
# The program, whose keys were not written, is stopped as the script ends.
echo "PASS"

#!/usr/bin/env bash
# End-to-end runs of key capture in the demonstration Zelvo.exe under Wine in the X display
# named by DISPLAY (an Xvfb), driven with real clicks and real key presses (xdotool) that
# reach the program through the keystroke hook, against a simulated keyboard whose memory is
# a state file in a temporary folder:
#   single - a key's settings, Record, a key pressed, Record again (stop), OK, write keys;
#            after a restart and a read of everything the key's slot holds the pressed key,
#            and the keyboard's memory holds its record byte for byte;
#   macro  - a new macro entry, Record, two keys typed, Record again (stop), a left click
#            added from the context menu of the last row, OK, write keys; the keyboard's
#            memory holds the macro record byte for byte (the measured delays taken from
#            the saved profile, everything else fixed here).
# Screenshots of each step go to the given folder.
# Usage: e2e_key_capture.sh <single|macro> <win64 build folder> <screenshot folder>
set -u
scenario=$1
export ZELVO_WIN64_DIR=$2
shots=$3/e2e-capture-$scenario
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"

e2e_begin "$shots"
model=4
state=$work/keyboard.state
step=0

# next_file <name>: the next numbered screenshot's file, in FILE.
next_file() {
    step=$((step + 1))
    FILE=$(printf '%s/%02d-%s.png' "$shots" $step "$1")
}
# snap <name>: a numbered screenshot of the whole screen.
snap() {
    next_file "$1"
    shot "$FILE"
}

# The first key whose default on the top layer is a single key.
single_key() {
    local key modes
    for key in $(seq 1 87); do
        read -r -a modes <<<"$(zelvo_point "modes$key")"
        [ "${modes[0]}" = 1 ] && { echo "$key"; return 0; }
    done
    return 1
}

# u32_at <file> <offset>: a little-endian 32-bit value of the state file.
u32_at() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }

# stored_record <state file> <slot>: the slot's record as the keyboard keeps it, in hex.
# The state: 8 bytes of magic, the format version, 261 colour bytes, 87 counters of 4
# bytes, then per slot a 4-byte length and the record's 64-byte bodies.
stored_record() {
    local offset=$((8 + 4 + 261 + 4 * 87)) slot size
    for ((slot = 0; slot < $2; slot++)); do
        size=$(u32_at "$1" $offset)
        offset=$((offset + 4 + size))
    done
    size=$(u32_at "$1" $offset)
    [ "$size" -gt 0 ] || return 0
    od -An -v -t x1 -j $((offset + 4)) -N "$size" "$1" | tr -d ' \n'
}

# hex_body <values...>: the values as bytes in hex, padded with zeros to a 64-byte body.
hex_body() {
    local out="" value
    for value in "$@"; do out+=$(printf '%02x' "$value"); done
    while [ ${#out} -lt 128 ]; do out+="00"; done
    echo "$out"
}

# The texts of the rows that a saved profile holds for a key's top-layer slot.
slot_rows() {
    sed -n "/<KEY ID=\"$2\" Level=\"0\"/,/<\/KEY>/p" "$1" | grep -o 't1="[^"]*"' |
        sed 's/^t1="//; s/"$//; s/&lt;/</g; s/&gt;/>/g'
}

capture_a_single_key() {
    check "the program starts" zelvo_start $model "$state" "$work/wine1.log"
    zelvo_rest_pointer
    local key
    key=$(single_key) || fail "no key with a single key on the top layer"
    check "key $key opens its settings" zelvo_keymap_open "$key"
    zelvo_keymap_tab 1
    snap opened
    check "Record starts the capture" zelvo_keymap_click 104
    snap recording
    zelvo_type_keys d
    snap key-pressed
    check "Record again stops it" zelvo_keymap_click 104
    snap stopped
    check "OK closes the dialog" zelvo_keymap_ok
    snap ok
    next_file written
    check "the keys are written" zelvo_job write "$FILE"
    check "the program ends" zelvo_quit

    # D is hardware code 45: one normal record of one code on the top layer.
    local expected actual
    expected=$(hex_body 0 0xF0 1 "$key" 0 1 45)
    actual=$(stored_record "$state" $((key - 1)))
    echo "stored:   $actual"
    echo "expected: $expected"
    check "the keyboard holds the key's record" [ "$actual" = "$expected" ]

    check "the program starts again" zelvo_start $model "$state" "$work/wine2.log"
    zelvo_rest_pointer
    next_file read
    check "everything is read back" zelvo_job readall "$FILE"
    check "key $key opens its settings" zelvo_keymap_open "$key"
    snap read-back-settings
    check "its settings close" zelvo_keymap_close cancel
    check "the read profile is saved" zelvo_file_dialog save "$work/read.pro"
    check "the slot holds the single key D" \
        grep -q "<KEY ID=\"$key\" Level=\"0\" Mode=\"1\" HWCode=\"45\"" "$work/read.pro"
    check "the program ends" zelvo_quit
}

record_a_macro() {
    check "the program starts" zelvo_start $model "$state" "$work/wine.log"
    zelvo_rest_pointer
    local key
    key=$(single_key) || fail "no key with a single key on the top layer"
    check "key $key opens its settings" zelvo_keymap_open "$key"
    zelvo_keymap_tab 2
    snap macro-tab
    check "New adds a macro entry" zelvo_keymap_click 205
    snap new-entry
    # The first click only commits the entry's name.
    zelvo_keymap_click 207
    check "Record starts the recording" zelvo_keymap_click 207
    snap recording
    zelvo_type_keys a s
    snap keys-typed
    check "Record again stops it" zelvo_keymap_click 207
    snap stopped
    # The last of the eight rows (A and S pressed and released, the delays, the stop delay).
    check "a right click opens the row's menu" zelvo_keymap_row_menu 248
    snap context-menu
    # Left Click, then its third entry, Click.
    zelvo_menu_choose Down Right Down Down
    snap context-submenu
    zelvo_menu_choose Return
    snap left-click-added
    check "OK closes the dialog" zelvo_keymap_ok
    next_file written
    check "the keys are written" zelvo_job write "$FILE"
    check "the profile is saved" zelvo_file_dialog save "$work/macro.pro"
    check "the program ends" zelvo_quit

    local rows
    mapfile -t rows < <(slot_rows "$work/macro.pro" "$key")
    echo "rows: ${rows[*]}"
    check "the slot is a macro" grep -q "<KEY ID=\"$key\" Level=\"0\" Mode=\"3\"" "$work/macro.pro"
    check "it has twelve rows" [ ${#rows[@]} -eq 12 ]
    local i delay delays=()
    for i in 1 3 5; do
        delay=$(sed -n 's/^<\([0-9]*\) ms>$/\1/p' <<<"${rows[$i]}")
        [ -n "$delay" ] || fail "row $i is no delay: ${rows[$i]}"
        delays+=("$delay")
    done
    local fixed=("A Down" "" "A UP" "" "S Down" "" "S UP" "<0 ms>" "Mouse Key Left" "<0 ms>"
        "Mouse Key Left" "<50 ms>")
    for i in 0 2 4 6 7 8 9 10 11; do
        check "row $i reads ${fixed[$i]}" [ "${rows[$i]}" = "${fixed[$i]}" ]
    done

    # Loop once, delays per step; six steps of code, 0xC8 and a 16-bit delay: A 43, S 44,
    # the left mouse button 130.
    local step_bytes=() code
    local codes=(43 43 44 44 130 130) step_delays=("${delays[@]}" 0 0 50)
    for i in 0 1 2 3 4 5; do
        code=${codes[$i]}
        delay=${step_delays[$i]}
        step_bytes+=("$code" 0xC8 $((delay >> 8)) $((delay & 255)))
    done
    local expected actual
    expected=$(hex_body 0 0xF0 1 "$key" 2 1 1 0 0 0 24 "${step_bytes[@]}")
    actual=$(stored_record "$state" $((key - 1)))
    echo "stored:   $actual"
    echo "expected: $expected"
    check "the keyboard holds the macro's record" [ "$actual" = "$expected" ]
}

case $scenario in
single) capture_a_single_key ;;
macro) record_a_macro ;;
*)
    echo "usage: e2e_key_capture.sh <single|macro> <win64 build folder> <screenshot folder>"
    exit 2
    ;;
esac
echo "PASS"

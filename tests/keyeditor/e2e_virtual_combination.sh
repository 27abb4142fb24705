#!/usr/bin/env bash
# End-to-end run in the demonstration Zelvo.exe under Wine in the X display named by DISPLAY
# (an Xvfb), with real clicks (xdotool): a key's settings dialog, combination mode, a new
# combination entry, three keys picked on the virtual keyboard (left Ctrl, left Shift, Esc),
# OK, and the keys written. After a restart of the program and a read of everything, the
# simulated keyboard's memory holds the key's record exactly as the combination encodes,
# and the read profile holds the combination.
# Usage: e2e_virtual_combination.sh <win64 build folder> <screenshot folder>
set -u
export ZELVO_WIN64_DIR=$1
shots=$2/e2e-virtual-combination
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"
. "$ZELVO_ROOT/scripts/zelvo-virtual.sh"

e2e_begin "$shots"
model=4
key=2 # F1, on the top layer
# Hardware codes: left Ctrl, left Shift, Esc.
codes=(67 55 1)
state=$work/keyboard.state

# The record that the keyboard must hold for the key: a normal key record of the three codes
# (00 F0, layer 1, key, kind 0, count, codes), zero-padded to 64 bytes.
expected_record() {
    python3 - "$key" "${codes[@]}" <<'PY'
import sys
key, codes = int(sys.argv[1]), [int(c) for c in sys.argv[2:]]
body = bytes([0x00, 0xF0, 1, key, 0, len(codes)] + codes)
sys.stdout.write((body + bytes(64 - len(body))).hex())
PY
}

# The record of a slot in the simulated keyboard's state file: magic, version, 261 colour
# bytes, 87 press counts, then per slot (layer - 1) x 87 + key - 1 its length and bytes.
stored_record() {
    python3 - "$state" "$key" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"ZELVOSIM", "not a state file"
at = 8 + 4 + 261 + 4 * 87
slot = int(sys.argv[2]) - 1
for s in range(174):
    (size,) = struct.unpack_from("<I", data, at)
    at += 4
    if s == slot:
        sys.stdout.write(data[at:at + size].hex())
        break
    at += size
PY
}

photograph() {
    sleep 0.3
    shot "$shots/$1.png"
}

check "the program starts" zelvo_start $model "$state" "$work/wine1.log"
zelvo_rest_pointer
check "key $key opens its settings" zelvo_keymap_open "$key"
photograph 01-settings
check "combination mode" zelvo_keymap_click 102
photograph 02-combination-mode
check "a new combination" zelvo_keymap_click 105
photograph 03-new-combination
check "its name is taken" zelvo_keymap_click 103
check "the virtual keyboard opens" zelvo_keymap_click 109
check "the virtual keyboard is shown" until_true 10 zelvo_virtual_shown
photograph 04-virtual-keyboard
n=5
for code in "${codes[@]}"; do
    check "key $code is picked" zelvo_virtual_click "$code"
    photograph "0$n-picked-$code"
    n=$((n + 1))
done
check "the virtual keyboard's OK" zelvo_virtual_ok
photograph 08-combination-shown
check "the settings' OK" zelvo_keymap_ok
photograph 09-main-window
check "the keys are written" zelvo_job write "$shots/10-written.png"
check "the keyboard holds the record" [ "$(stored_record)" = "$(expected_record)" ]
check "the program ends" zelvo_quit

check "the program starts again" zelvo_start $model "$state" "$work/wine2.log"
zelvo_rest_pointer
check "everything is read back" zelvo_job readall "$shots/11-read-back.png"
photograph 12-read-back
check "the keyboard still holds the record" [ "$(stored_record)" = "$(expected_record)" ]
check "the read profile is saved" zelvo_file_dialog save "$work/read-back.pro"
check "it holds the combination" python3 - "$work/read-back.pro" "$key" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
found = re.search(r'<KEY ID="%s" Level="0" Mode="2".*?</KEY>' % sys.argv[2], text, re.S)
assert found, "no combination for the key"
items = re.findall(r'"(LCTRL|LSHIFT|ESC)"', found.group(0))
assert items == ["LCTRL", "LSHIFT", "ESC"], items
PY
check "key $key opens its settings again" zelvo_keymap_open "$key"
photograph 13-settings-after-read
check "Escape closes the dialog" zelvo_keymap_close escape
check "the program ends" zelvo_quit
echo "PASS"

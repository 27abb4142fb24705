#!/usr/bin/env bash
# End-to-end run of editing in the key settings dialog of the demonstration Zelvo.exe under
# Wine in the X display named by DISPLAY (an Xvfb), with real clicks and keys (xdotool),
# against a simulated keyboard whose memory is a state file in a temporary folder. A profile
# with twelve macros is opened; on a key's macro tab:
#   - the delay row of "B Down / <120 ms> / B UP" is edited to 5 while the rows' bar moves
#     the cursor two rows down: OK and Write give the keyboard B pressed for 5 ms, then B
#     released;
#   - the first macro is renamed while the library's bar pages down: the saved profile holds
#     the new name on the first macro and the tenth keeps its own;
#   - with the dialog opened again, the Cycles edit clicked, another macro (2 cycles) chosen
#     and a 0 typed after the number: the keyboard gets 20 cycles, as the edit shows;
#   - with a third macro "B Down / <120 ms> / B UP" chosen, its delay row edited to 5 and,
#     while the edit is open, a left press put in above B from the row menu: the keyboard
#     gets the press with 0 ms and B pressed for 5 ms.
# Usage: e2e_key_edits.sh <win64 build folder> <screenshot folder>
set -u
export ZELVO_WIN64_DIR=$1
shots=$2/e2e-key-edits
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
. "$ZELVO_ROOT/scripts/zelvo-drive.sh"

e2e_begin "$shots"
model=4
key=2 # F1, on the top layer
state=$work/keyboard.state

# with_macros <saved profile> <new profile>: the profile with twelve macros "m1" .. "m12":
# m1 is B pressed, 120 ms, B released, 7 cycles; m2 is C pressed, 30 ms, C released,
# 2 cycles; m3 is B pressed, 120 ms, B released, once; the others are empty.
with_macros() {
    python3 - "$1" "$2" <<'PY'
import re, sys
def rows(items, cycles):
    head = ('<List SizeOfView="9" ViewStartAt="0" CursorPos="0" Cycles="%d" '
            'IsAutoInterval="0" Delay="10" PlayMode="0">' % cycles)
    body = "".join('<x ID="%d" t1="%s"><List SizeOfView="9" ViewStartAt="0" CursorPos="0" '
                   'Cycles="1" IsAutoInterval="0" Delay="0" PlayMode="0"></List></x>'
                   % (i, text.replace("<", "&lt;").replace(">", "&gt;"))
                   for i, text in enumerate(items))
    return head + body + "</List>"
entries = [("m1", rows(["B Down", "<120 ms>", "B UP"], 7)),
           ("m2", rows(["C Down", "<30 ms>", "C UP"], 2)),
           ("m3", rows(["B Down", "<120 ms>", "B UP"], 1))]
entries += [("m%d" % n, rows([], 1)) for n in range(4, 13)]
library = ('<PredefinedMacro><List SizeOfView="9" ViewStartAt="0" CursorPos="0" Cycles="1" '
           'IsAutoInterval="0" Delay="0" PlayMode="0">'
           + "".join('<x ID="%d" t1="%s">%s</x>' % (i, name, content)
                     for i, (name, content) in enumerate(entries))
           + "</List></PredefinedMacro>")
text = open(sys.argv[1], encoding="utf-8").read()
text, count = re.subn(r"<PredefinedMacro>.*?</PredefinedMacro>", library, text, flags=re.S)
assert count == 1, "no macro library in the saved profile"
open(sys.argv[2], "w", encoding="utf-8").write(text)
PY
}

# macro_record: the key's record in the keyboard's memory as "cycles code:delay ...", from
# the state file (magic, version, 261 colour bytes, 87 press counts, then per slot its length
# and bytes; a macro record holds its cycles at byte 5, its step bytes' count at bytes 9 and
# 10, and from byte 11 steps of code, 0xC8, and a 16-bit delay).
macro_record() {
    python3 - "$state" "$key" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 8 + 4 + 261 + 4 * 87
for slot in range(int(sys.argv[2]) - 1):
    (size,) = struct.unpack_from("<I", data, at)
    at += 4 + size
(size,) = struct.unpack_from("<I", data, at)
record = data[at + 4:at + 4 + size]
length = record[9] << 8 | record[10]
steps = ["%d:%d" % (record[i], record[i + 2] << 8 | record[i + 3])
         for i in range(11, 11 + length, 4)]
print(record[5], *steps)
PY
}

# The hardware codes of B, C and the left mouse button, as the keyboard gets them.
code_b=60
code_c=58
code_left=130

# record_is <expected>: the keyboard's record of the key, once the write has reached it.
record_is() {
    local actual
    actual=$(macro_record 2>/dev/null)
    [ "$actual" = "$1" ] || { echo "keyboard: $actual" >&2; return 1; }
}

# edit_to <text>: the focused edit's text replaced by typing.
edit_to() {
    xdotool key End && xdotool key --repeat 8 --delay 30 BackSpace && xdotool type --delay 50 "$1"
}

check "the program starts" zelvo_start $model "$state" "$work/wine.log"
zelvo_rest_pointer
check "the profile is saved" zelvo_file_dialog save "$work/saved.pro"
with_macros "$work/saved.pro" "$work/macros.pro"
check "the profile with twelve macros is opened" zelvo_file_dialog open "$work/macros.pro"

check "key $key opens its settings" zelvo_keymap_open "$key"
zelvo_keymap_tab 2
shot "$shots/01-macro-tab.png"
# The delay row of m1: selected, then opened; 5 typed while the rows' bar moves the cursor.
check "the delay row is selected" zelvo_keymap_click 242
check "its edit opens" zelvo_keymap_click 242
edit_to 5
zelvo_hover keymap-rows-down && xdotool click --repeat 2 --delay 700 1
shot "$shots/02-delay-typed-rows-scrolled.png"
xdotool key Return
# m1 renamed while the library's bar pages down.
check "the rename of m1 opens" zelvo_keymap_click 221
edit_to renamed
zelvo_click keymap-library-track-end
shot "$shots/03-renamed-library-paged.png"
xdotool key Return
check "OK closes the dialog" zelvo_keymap_ok
check "the keys are written" zelvo_job write "$shots/04-written.png"
check "the keyboard presses B for 5 ms, then releases it" \
    until_true 10 record_is "7 $code_b:5 $code_b:0"

check "key $key opens its settings again" zelvo_keymap_open "$key"
check "the Cycles edit takes the focus" zelvo_click keymap-cycles-edit
check "m2 is chosen" zelvo_keymap_click 222
xdotool key End && xdotool type --delay 50 0
shot "$shots/05-cycles-typed.png"
check "OK closes the dialog" zelvo_keymap_ok
check "the keys are written" zelvo_job write "$shots/06-written.png"
check "the keyboard plays m2 20 times" until_true 10 record_is "20 $code_c:30 $code_c:0"

check "key $key opens its settings a third time" zelvo_keymap_open "$key"
check "m3 is chosen" zelvo_keymap_click 223
check "its delay row is selected" zelvo_keymap_click 242
check "its edit opens" zelvo_keymap_click 242
edit_to 5
check "a right click on B Down opens the row's menu" zelvo_keymap_row_menu 241
zelvo_menu_choose Down Right
shot "$shots/07-menu-over-open-edit.png"
zelvo_menu_choose Return
xdotool key Return
shot "$shots/08-press-inserted.png"
check "OK closes the dialog" zelvo_keymap_ok
check "the keys are written" zelvo_job write "$shots/09-written.png"
check "the keyboard presses the left button, then B for 5 ms" \
    until_true 10 record_is "1 $code_left:0 $code_b:5 $code_b:0"

check "the profile is saved" zelvo_file_dialog save "$work/after.pro"
check "the first macro is renamed and the tenth keeps its name" python3 - "$work/after.pro" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
library = re.search(r"<PredefinedMacro>(.*?)</PredefinedMacro>", text, re.S).group(1)
# The names of the library's entries: its items one list deep.
depth, names = 0, []
for tag in re.finditer(r"<(/?)(List|x)\b([^>]*?)(/?)>", library):
    closing, name, attributes, empty = tag.groups()
    if closing:
        depth -= 1
        continue
    if name == "x" and depth == 1:
        names.append(re.search(r't1="([^"]*)"', attributes).group(1))
    if not empty:
        depth += 1
print("macros:", names)
assert len(names) == 12 and names[0] == "renamed" and names[9] == "m10", names
PY
check "the program ends" zelvo_quit
echo "PASS"

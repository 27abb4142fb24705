# Drives the demonstration Zelvo.exe (build/win64/demo) under Wine in the X display named by
# DISPLAY: real mouse clicks and key presses with xdotool at the centres of the main
# window's elements, and screenshots with ImageMagick. Used by scripts/demo and by the
# end-to-end tests. Source it after scripts/lib.sh; it defines functions and changes nothing
# by itself. Every wait has a limit; a function that runs out of time returns 1.

ZELVO_WIN64_DIR=${ZELVO_WIN64_DIR:-$ZELVO_BUILD_DIR/win64}
ZELVO_PID=""
declare -A ZELVO_POINTS=()

# The Windows form of a path of this machine (Wine maps drive Z: to /).
windows_path() {
    local path
    path=$(realpath -m "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# until_true <seconds> <command...>: runs the command every 0.2 s until it succeeds.
until_true() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.2
    done
}

# zelvo_load_points <model>: where the model's main window puts its elements on this screen.
zelvo_load_points() {
    local name x y rest
    ZELVO_POINTS=()
    while read -r name x y rest; do
        [ -n "$name" ] && ZELVO_POINTS[$name]="$x $y${rest:+ $rest}"
    done < <("$WINE" "$ZELVO_WIN64_DIR/bin/main_window_points.exe" \
        "$(windows_path "$ZELVO_WIN64_DIR/demo/ZelvoRES.dll")" "$1" 2>/dev/null | tr -d '\r')
    [ -n "${ZELVO_POINTS[window]:-}" ]
}

# zelvo_start <model> <state file> <log file>: starts the program against a simulated
# keyboard of the model whose memory is the state file, and waits for its main window.
zelvo_start() {
    zelvo_load_points "$1" || { echo "cannot place the main window's elements" >&2; return 1; }
    ZELVO_SIM_MODEL=$1 ZELVO_SIM_STATE=$(windows_path "$2") \
        "$WINE" "$ZELVO_WIN64_DIR/demo/Zelvo.exe" >"$3" 2>&1 &
    ZELVO_PID=$!
    # The first start of Wine in a fresh prefix takes a while.
    until_true 90 zelvo_main_window_shown
}

zelvo_running() { [ -n "$ZELVO_PID" ] && kill -0 "$ZELVO_PID" 2>/dev/null; }

# visible_window_with <fields> <values...>: a visible window whose geometry, in the named
# fields of "X Y WIDTH HEIGHT", is exactly the values.
visible_window_with() {
    local fields=$1 id field actual
    shift
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
        actual=""
        for field in $fields; do
            actual+="${!field:-} "
        done
        [ "${actual% }" = "$*" ] && return 0
    done
    return 1
}

# A visible window of exactly this place and size: x y width height.
window_at() { visible_window_with "X Y WIDTH HEIGHT" "$@"; }

zelvo_main_window_shown() { window_at ${ZELVO_POINTS[window]}; }

# The id of a visible window whose title matches the pattern (grep -E), in WINDOW_ID.
window_titled() {
    WINDOW_ID=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
    [ -n "$WINDOW_ID" ]
}
window_gone() { ! window_titled "$1"; }

# zelvo_point <name>: the screen point of an element ("key1" .. "key87", "write", ...).
zelvo_point() { echo "${ZELVO_POINTS[$1]}"; }

zelvo_hover() {
    local point
    read -r -a point <<<"${ZELVO_POINTS[$1]}"
    xdotool mousemove "${point[0]}" "${point[1]}"
}

# zelvo_click <name>: a left click at the element's centre.
zelvo_click() {
    zelvo_hover "$1" && sleep 0.1 && xdotool click 1
}

# point_at_window <title pattern>: waits for the window (a message box or a file dialog),
# puts the pointer on it and gives it the keyboard.
point_at_window() {
    until_true 30 window_titled "$1" || return 1
    eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) windowfocus --sync "$WINDOW_ID"
    sleep 0.3
}

# answer_window <title pattern> <xdotool commands...>: the commands typed into the window,
# which then goes.
# Without a window manager the focus can miss a window that has just appeared, so the
# answer is given again, a few times, until the window goes.
answer_window() {
    local title=$1 attempt
    shift
    for attempt in 1 2 3 4; do
        point_at_window "$title" || return 1
        xdotool "$@"
        if until_true 5 window_gone "$title"; then
            zelvo_rest_pointer
            return 0
        fi
    done
    return 1
}

# Puts the pointer on the panel left of the keys, where the main window has no element, so
# that nothing stays lit.
zelvo_rest_pointer() {
    local window
    read -r -a window <<<"${ZELVO_POINTS[window]}"
    xdotool mousemove $((window[0] + window[2] / 12)) $((window[1] + window[3] * 45 / 100))
}

# The program's message boxes carry the model's name as their title.
BOX_TITLE='^T6DA'
FILE_DIALOG_TITLE='^(Save|Open)$'

# click_to_box <box title> <button> [screenshot]: clicks the button, waits for the box that
# ends what it started, photographs it if asked and closes it with Enter.
click_to_box() {
    zelvo_click "$2" && until_true 30 window_titled "$1" || return 1
    if [ -n "${3:-}" ]; then
        sleep 0.3
        shot "$3"
    fi
    answer_window "$1" key Return
}

# zelvo_job <button> [screenshot]: a device job; its "OK!!" box is photographed and closed.
zelvo_job() { click_to_box "$BOX_TITLE" "$@"; }

# zelvo_file_dialog <button> <file> [screenshot]: Save or Open through the standard file
# dialog, answered with the file.
zelvo_file_dialog() {
    zelvo_click "$1" && until_true 30 window_titled "$FILE_DIALOG_TITLE" || return 1
    local attempt done=1
    for attempt in 1 2 3 4; do
        point_at_window "$FILE_DIALOG_TITLE" || return 1
        # Whatever an earlier attempt left in the name field is replaced.
        xdotool key ctrl+a
        xdotool type --delay 20 "$(windows_path "$2")"
        if [ -n "${3:-}" ] && [ $attempt -eq 1 ]; then
            shot "$3"
        fi
        xdotool key Return
        if until_true 5 window_gone "$FILE_DIALOG_TITLE"; then
            done=0
            break
        fi
    done
    [ $done -eq 0 ] || return 1
    zelvo_rest_pointer
    # After the open dialog the window drops clicks for half a second.
    sleep 0.7
}

# zelvo_quit [screenshot]: the exit button; the question about saving is answered No.
zelvo_quit() {
    zelvo_click exit && until_true 10 window_titled "$BOX_TITLE" || return 1
    if [ -n "${1:-}" ]; then
        sleep 0.3
        shot "$1"
    fi
    answer_window "$BOX_TITLE" key n && zelvo_wait_end 30
}

# shot <file>: a screenshot of the whole screen as PNG.
shot() { import -window root "$1"; }

# pixel <file> <x> <y>: the colour of a screenshot's pixel as hex.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null; }

# zelvo_wait_end <seconds>: waits for the program to end.
zelvo_wait_end() {
    until_true "$1" eval '! zelvo_running' || return 1
    wait "$ZELVO_PID" 2>/dev/null
    ZELVO_PID=""
}

# Ends the program if it still runs.
zelvo_stop() {
    zelvo_running && kill "$ZELVO_PID" 2>/dev/null
    [ -n "$ZELVO_PID" ] && wait "$ZELVO_PID" 2>/dev/null
    ZELVO_PID=""
}

# The key settings dialog (its points come from zelvo_load_points: "keymap-window",
# "keymap-tab1" .. "keymap-tab7", "keymap-close", "keymap-cancel").
zelvo_keymap_shown() { window_at $(zelvo_point keymap-window); }
zelvo_keymap_gone() { ! zelvo_keymap_shown; }

# zelvo_keymap_open <key>: clicks the key and waits for its settings; the pointer then rests
# on the dialog's title, where it lights nothing.
zelvo_keymap_open() {
    zelvo_click "key$1" && until_true 20 zelvo_keymap_shown || return 1
    local window
    read -r -a window <<<"$(zelvo_point keymap-window)"
    xdotool mousemove $((window[0] + 60)) $((window[1] + 30))
    sleep 0.5
}

# zelvo_keymap_tab <n>: the button of tab n.
zelvo_keymap_tab() { zelvo_click "keymap-tab$1" && sleep 0.4; }

# zelvo_keymap_close <escape|cancel|close>: the dialog goes and the main window stays.
zelvo_keymap_close() {
    case $1 in
    escape)
        local id
        id=$(xdotool search --onlyvisible --name '' 2>/dev/null | while read -r w; do
            eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
            [ "${X:-} ${Y:-} ${WIDTH:-} ${HEIGHT:-}" = "$(zelvo_point keymap-window)" ] && echo "$w"
        done | head -n 1)
        [ -n "$id" ] || return 1
        xdotool windowfocus --sync "$id" key Escape
        ;;
    cancel) zelvo_click keymap-cancel ;;
    close) zelvo_click keymap-close ;;
    *) return 1 ;;
    esac
    until_true 10 zelvo_keymap_gone && zelvo_main_window_shown
}

# zelvo_keymap_click <id>: a click on the dialog's element of that id ("keymap-id<id>"),
# then the dialog's settle time.
zelvo_keymap_click() { zelvo_click "keymap-id$1" && sleep 0.5; }

# zelvo_keymap_ok: the dialog's OK; it goes and the main window stays.
zelvo_keymap_ok() {
    zelvo_click keymap-id88 && until_true 10 zelvo_keymap_gone && zelvo_main_window_shown
}

# zelvo_type_keys <key...>: real key presses (xdotool key names), each pressed and released,
# as a running capture takes them through the keystroke hook.
zelvo_type_keys() {
    local key
    for key in "$@"; do
        xdotool key --delay 150 "$key" || return 1
        sleep 0.3
    done
}

# zelvo_keymap_row_menu <id>: a right click on a row of the dialog; its menu opens.
zelvo_keymap_row_menu() {
    zelvo_hover "keymap-id$1" && sleep 0.2 && xdotool click 3 && sleep 0.8
}

# zelvo_menu_choose <xdotool key names...>: keys that walk the open menu; Return chooses.
zelvo_menu_choose() { xdotool key "$@" && sleep 0.3; }

# End-to-end scripts. e2e_begin <screenshot folder>: needs the X display, empties the folder,
# and makes a scratch folder in $work that goes, with the program, when the script ends.
e2e_begin() {
    if [ -z "${DISPLAY:-}" ]; then
        echo "needs an X display: run it from scripts/test, or after '. scripts/lib.sh; start_xvfb'"
        exit 1
    fi
    E2E_SHOTS=$1
    rm -rf "$E2E_SHOTS"
    mkdir -p "$E2E_SHOTS"
    work=$(mktemp -d)
    trap 'zelvo_stop; rm -rf "$work"' EXIT
}

# fail <text>: ends the script with the text and a screenshot of the moment.
fail() {
    echo "FAIL: $*"
    shot "$E2E_SHOTS/failure.png"
    exit 1
}

# check <what> <command...>: the command must succeed, or the script fails.
check() {
    local what=$1
    shift
    "$@" || fail "$what"
    echo "ok: $what"
}

# The model names by model number; each names its sample firmware file in the demonstration
# folder, "<name>_sample.bin".
ZELVO_MODEL_NAMES=("" "T6DA(ULVO)RM.BLe" "T6DA(S)RM.BLe" "T6DA(S)RM" "T6DA(ULVO)RM")
zelvo_sample_firmware() { echo "$ZELVO_WIN64_DIR/demo/${ZELVO_MODEL_NAMES[$1]}_sample.bin"; }

# The firmware update dialog, where the points put it.
zelvo_firmware_shown() { window_at ${ZELVO_POINTS[firmware-window]}; }

# zelvo_firmware_open: the firmware button; waits for its dialog.
zelvo_firmware_open() {
    zelvo_click firmware && until_true 30 zelvo_firmware_shown
}

# zelvo_firmware_update <file> [open dialog shot] [file chosen shot] [result shot]: in the
# open firmware dialog, the file chosen through the standard open dialog, then Update; waits
# for the box that tells the result (captioned with the application's name) and closes it.
# Each moment whose screenshot file is given is photographed into it.
zelvo_firmware_update() {
    zelvo_file_dialog firmware-open "$1" ${2:+"$2"} || return 1
    [ -z "${3:-}" ] || shot "$3"
    zelvo_click firmware-update && until_true 120 window_titled '^Zelvo$' || return 1
    if [ -n "${4:-}" ]; then
        sleep 0.3
        shot "$4"
    fi
    answer_window '^Zelvo$' key Return
}

# The backlight editor (models with a backlight button). Its elements are named "bk-..."
# and the multi-key panel's "ms-..." (main_window_points.exe prints them).

# zelvo_backlight_open: the backlight button; waits for the backlight settings dialog.
zelvo_backlight_open() {
    zelvo_click backlight && until_true 15 window_at ${ZELVO_POINTS[bk-window]}
}

# zelvo_multikey_open: the Multi Key button; waits for the multi-key panel.
zelvo_multikey_open() {
    zelvo_click bk-multikey && until_true 15 window_at ${ZELVO_POINTS[ms-window]}
}

COLOR_DIALOG_TITLE='^Color$'

# zelvo_color_dialog <red> <green> <blue> [screenshot]: the system's colour dialog, which an
# element has just opened, answered by typing the three values into its fields and OK.
zelvo_color_dialog() {
    local attempt
    for attempt in 1 2 3 4; do
        point_at_window "$COLOR_DIALOG_TITLE" || return 1
        # Each field's label mnemonic moves the focus into the field with its text selected.
        xdotool key alt+r type --delay 20 "$1"
        xdotool key alt+g type --delay 20 "$2"
        xdotool key alt+b type --delay 20 "$3"
        if [ -n "${4:-}" ] && [ $attempt -eq 1 ]; then
            sleep 0.3
            shot "$4"
        fi
        xdotool key Return
        if until_true 5 window_gone "$COLOR_DIALOG_TITLE"; then
            return 0
        fi
    done
    return 1
}

# The "OK!" of the backlight editor's jobs carries the program's name as its title.
PROGRAM_BOX_TITLE='^Zelvo$'

# zelvo_backlight_job <button> [screenshot]: Read or Write ("bk-read", "bk-write"); the "OK!"
# box that ends the job is photographed and closed.
zelvo_backlight_job() { click_to_box "$PROGRAM_BOX_TITLE" "$@"; }

# key_frame_pixel <screenshot> <element>: the colour of a key's frame, two pixels left of
# the key at its middle height ("bk-key5", "ms-key20").
key_frame_pixel() {
    local point
    read -r -a point <<<"${ZELVO_POINTS[$2]}"
    pixel "$1" $((point[2] - 2)) "${point[1]}" | tr A-F a-f
}

# keyboard_color <state file> <key>: the simulated keyboard's colour of the key, as hex
# "rrggbb" (the colours follow the 12-byte header of its state file, three bytes a key).
keyboard_color() {
    od -An -tx1 -j $((12 + 3 * ($2 - 1))) -N3 "$1" | tr -d ' \n'
}

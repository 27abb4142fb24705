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

# The time in milliseconds, from bash's clock in microseconds.
now_ms() {
    local micro=${EPOCHREALTIME//[!0-9]/}
    echo $((micro / 1000))
}

# seconds_ms <seconds>: seconds, with up to three decimals, in milliseconds.
seconds_ms() {
    local whole=${1%%.*} fraction=${1#*.}
    [ "$fraction" != "$1" ] || fraction=""
    fraction=${fraction}000
    echo $((${whole:-0} * 1000 + 10#${fraction:0:3}))
}

# until_true <seconds> <command...>: runs the command every 0.2 s until it succeeds, for at
# most the seconds (decimals allowed).
until_true() {
    local end=$(($(now_ms) + $(seconds_ms "$1")))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt $end ] || return 1
        sleep 0.2
    done
}

# shot_until <seconds> <file> <test> [args...]: photographs the screen into the file until
# "test <file> args..." succeeds; the file keeps the last photograph. Checks of what is
# drawn poll this way, since a window paints a while after it shows or changes.
shot_until() {
    local limit=$1
    shift
    until_true "$limit" shot_passes "$@"
}
# screen_until <seconds> <test> [args...]: the same, with the photographs thrown away.
screen_until() {
    local limit=$1 file result
    shift
    file=$(mktemp --suffix=.png)
    shot_until "$limit" "$file" "$@"
    result=$?
    rm -f "$file"
    return $result
}
shot_passes() {
    local file=$1 test=$2
    shift 2
    shot "$file" && "$test" "$file" "$@"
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
window_id_gone() { ! xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1"; }

# zelvo_point <name>: the screen point of an element ("key1" .. "key87", "write", ...).
zelvo_point() { echo "${ZELVO_POINTS[$1]}"; }

zelvo_hover() {
    local point
    read -r -a point <<<"${ZELVO_POINTS[$1]}"
    xdotool mousemove "${point[0]}" "${point[1]}"
}

# press_element <name>: a left click at the element's centre.
press_element() {
    zelvo_hover "$1" && sleep 0.1 && xdotool click 1
}

# After the open-profile dialog the main window drops clicks for half a second, and nothing
# tells when it takes them again. Until a click on it has been seen to take effect,
# ZELVO_CLICK_GUARD holds the windows that were visible when the dialog went, and a click
# that opens a window (click_for) is given again while no new window has come of it.
ZELVO_CLICK_GUARD=""
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
new_window_shown() {
    [ -n "$(comm -13 <(echo "$ZELVO_CLICK_GUARD") <(visible_windows))" ]
}
holds_or_new_window() { "$@" || new_window_shown; }

# click_for <name> <seconds> <condition...>: a click on the element, which must make the
# condition (the window that the click opens shows) come true within the seconds.
click_for() {
    local name=$1 limit=$2 attempt
    shift 2
    press_element "$name" || return 1
    if [ -n "$ZELVO_CLICK_GUARD" ]; then
        # A second click comes well after the system's double-click time.
        for attempt in 1 2 3; do
            until_true 1.5 holds_or_new_window "$@" && break
            press_element "$name" || return 1
        done
        ZELVO_CLICK_GUARD=""
    fi
    until_true "$limit" "$@"
}

# Waits until the main window takes clicks again after the open-profile dialog: a key's
# settings, which change nothing, are opened (given again until they show) and closed.
zelvo_pass_click_guard() {
    click_for key1 20 zelvo_keymap_shown && zelvo_keymap_close escape
}

# zelvo_click <name>: a left click at the element's centre. A click on the main window
# (its elements' names have no "-") right after the open-profile dialog waits until the
# window takes clicks.
zelvo_click() {
    if [ -n "$ZELVO_CLICK_GUARD" ] && [[ $1 != *-* ]]; then
        zelvo_pass_click_guard || return 1
    fi
    press_element "$1"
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
# answer is given again, a few times, until the window goes. It is that window which must
# go: the answer may bring the next box of the same title at once.
answer_window() {
    local title=$1 attempt id
    shift
    for attempt in 1 2 3 4; do
        point_at_window "$title" || return 1
        id=$WINDOW_ID
        xdotool "$@"
        if until_true 5 window_id_gone "$id"; then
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
    click_for "$2" 30 window_titled "$1" || return 1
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
    click_for "$1" 30 window_titled "$FILE_DIALOG_TITLE" || return 1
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
    case $1 in
    # The program writes the profile once the dialog has gone (to a new file, in the scripts;
    # it appears whole, by a rename).
    save) until_true 10 test -s "$2" ;;
    open) ZELVO_CLICK_GUARD=$(visible_windows) ;;
    esac
}

# zelvo_quit [screenshot]: the exit button; the question about saving is answered No.
zelvo_quit() {
    click_for exit 10 window_titled "$BOX_TITLE" || return 1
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
    click_for "key$1" 20 zelvo_keymap_shown || return 1
    local window
    read -r -a window <<<"$(zelvo_point keymap-window)"
    xdotool mousemove $((window[0] + 60)) $((window[1] + 30))
    sleep 0.5
}

# keymap_tab_chosen <screenshot> <n>: the button of tab n looks chosen: drawn in the accent
# blue above its caption.
keymap_tab_chosen() {
    local point colour
    read -r -a point <<<"$(zelvo_point "keymap-tab$2")"
    colour=$(pixel "$1" "${point[0]}" $((point[1] - 12)))
    [ -n "$colour" ] || return 1
    [ $((16#${colour:4:2} - 16#${colour:0:2})) -gt 80 ]
}

# zelvo_keymap_tab <n>: the button of tab n; waits until the dialog shows the tab.
zelvo_keymap_tab() {
    zelvo_click "keymap-tab$1" && screen_until 10 keymap_tab_chosen "$1"
}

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
    click_for firmware 30 zelvo_firmware_shown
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
    click_for backlight 15 window_at ${ZELVO_POINTS[bk-window]}
}

# zelvo_multikey_open: the Multi Key button; waits for the multi-key panel.
zelvo_multikey_open() {
    click_for bk-multikey 15 window_at ${ZELVO_POINTS[ms-window]}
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

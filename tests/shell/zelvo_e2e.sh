#!/usr/bin/env bash
# End-to-end runs of Zelvo.exe under Wine in the X display named by DISPLAY (an Xvfb):
#  - the demonstration build against the simulated keyboard, model 4 (layout U) and model 3
#    (layout S): its window appears, a screenshot of it is not blank, its text box shows the
#    model's banner, and the program ends when the window is closed and the question about
#    saving the profile is answered No;
#  - the shipped build with no keyboard: after its retries (about 11 s) it says "Keyboard is
#    not connected!" and ends when the box is closed.
# Screenshots go to the given folder as PNG files.
# Usage: zelvo_e2e.sh <wine-run> <demo Zelvo.exe> <shipped Zelvo.exe> <window_probe.exe> <folder>
set -u
wine_run=$1
demo_exe=$2
shipped_exe=$3
probe=$4
shots=$5

if [ -z "${DISPLAY:-}" ]; then
    echo "needs an X display: run it from scripts/test, or after '. scripts/lib.sh; start_xvfb'"
    exit 1
fi
mkdir -p "$shots"
work=$(mktemp -d)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# The program draws its texts in the system's default face; Wine takes the host's default
# sans face for it, which must reach the Chinese font as the other faces do.
"$wine_run" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v "DejaVu Sans" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1

# Starts a program in the background; its folder is the working folder.
start_program() {
    (cd "$(dirname "$1")" && exec "$wine_run" "$(basename "$1")") >"$work/program.log" 2>&1 &
    app_pid=$!
}

# Waits for the program's process to end (at most $1 seconds).
wait_for_end() {
    for _ in $(seq $(($1 * 2))); do
        kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; app_pid=""; return 0; }
        sleep 0.5
    done
    return 1
}

# Waits for a visible window of the program (xdotool); prints "id x y width height".
wait_for_window() {
    for _ in $(seq 120); do
        for id in $(xdotool search --onlyvisible --class "zelvo.exe" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            if [ "$WIDTH" -gt 100 ] && [ "$HEIGHT" -gt 100 ]; then
                echo "$id $X $Y $WIDTH $HEIGHT"
                return 0
            fi
        done
        sleep 0.5
    done
    return 1
}

# Screenshot of the screen, and of the window's area; false when the window's area is blank.
screenshot() {
    local name=$1 x=$2 y=$3 w=$4 h=$5
    import -window root "$shots/$name-screen.png" || fail "no screenshot"
    convert "$shots/$name-screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$name.png"
    local spread
    spread=$(convert "$shots/$name.png" -format '%[fx:standard_deviation]' info:)
    echo "$name: ${w}x${h} at $x,$y, spread $spread"
    awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }'
}

# Photographs the window until it has painted (at most 10 s).
photograph_window() {
    local tries=0
    until screenshot "$@"; do
        tries=$((tries + 1))
        [ $tries -lt 20 ] || fail "$1 is blank"
        sleep 0.5
    done
}

demo_run() {
    local model=$1 name=$2 banner=$3
    echo "== demonstration build, model $model"
    ZELVO_SIM_MODEL=$model ZELVO_SIM_STATE="$work/keyboard-$model.state" start_program "$demo_exe"
    local geometry
    geometry=$(wait_for_window) || fail "no window of the program"
    read -r _ x y w h <<<"$geometry"
    [ "$w" -eq 1240 ] && [ "$h" -eq 664 ] || fail "window is ${w}x${h}, not the skin's 1240x664"
    "$wine_run" "$probe" "$banner" 30 || fail "the text box does not show '$banner'"
    photograph_window "$name" "$x" "$y" "$w" "$h"
    "$wine_run" "$probe" "$banner" 10 close >/dev/null || fail "cannot close the window"
    # Both questions of the way out end in "??"; no other text of the program does.
    "$wine_run" "$probe" "??" 20 no >/dev/null || fail "closing asks nothing about saving"
    wait_for_end 20 || fail "the program does not end when its window closes"
}

# The banner starts with the model's name (then the Chinese text: the program starts in
# Chinese).
demo_run 4 e2e_demo_u "T6DA(ULVO)RM "
demo_run 3 e2e_demo_s "T6DA(S)RM "

echo "== shipped build without a keyboard"
started=$(date +%s)
start_program "$shipped_exe"
"$wine_run" "$probe" "Keyboard is not connected!" 90 >"$work/box.txt" ||
    fail "no 'Keyboard is not connected!'"
elapsed=$(($(date +%s) - started))
cat "$work/box.txt"
echo "the box came after ${elapsed} s"
[ "$elapsed" -ge 11 ] || fail "the box came before the 11 s of retries"
import -window root "$shots/e2e_no_keyboard-screen.png"
"$wine_run" "$probe" "Keyboard is not connected!" 10 close >/dev/null
wait_for_end 20 || fail "the program does not end after the box"
echo "PASS"

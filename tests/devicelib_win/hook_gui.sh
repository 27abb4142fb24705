#!/usr/bin/env bash
# Drives hook_probe.exe under Wine in the X display named by DISPLAY (an Xvfb): clicks its
# window until it has the keyboard focus, then types the keys each step asks for with
# xdotool. Passes when the probe ends with DONE.
# Usage: hook_gui.sh <hook_probe.exe> <wine-run>
set -u
probe=$1
wine_run=$2

if [ -z "${DISPLAY:-}" ]; then
    echo "needs an X display: run it from scripts/test, or after '. scripts/lib.sh; start_xvfb'"
    exit 1
fi

coproc PROBE { "$wine_run" "$probe" 2>&1; }
probe_pid=$PROBE_PID
probe_out=${PROBE[0]}
transcript=""

finish() {
    echo "$transcript"
    [ "$1" -eq 0 ] || kill "$probe_pid" 2>/dev/null
    wait "$probe_pid" 2>/dev/null
    exit "$1"
}

# The probe's next line into $line, waiting at most $1 seconds.
next_line() {
    IFS= read -r -t "$1" -u "$probe_out" line || return 1
    line=${line%$'\r'}
    transcript+="$line"$'\n'
}

# Reads lines until one starts with $1 (at most $2 seconds for each); a FAIL line ends the
# test.
expect_line() {
    while next_line "$2"; do
        case $line in
        FAIL*) finish 1 ;;
        "$1"*) return 0 ;;
        esac
    done
    transcript+="(no '$1' from the probe)"$'\n'
    finish 1
}

# The first start of Wine in a fresh prefix takes a while.
expect_line "WINDOW" 90
read -r _ x y <<<"$line"
expect_line "STEP focus" 10

focused=0
for _ in $(seq 10); do
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
    xdotool key a
    if next_line 3; then
        case $line in
        "OK focus") focused=1; break ;;
        FAIL*) finish 1 ;;
        esac
    fi
done
[ $focused -eq 1 ] || expect_line "OK focus" 10

while expect_line "" 30; do
    case $line in
    STEP*)
        read -r _ step keys <<<"$line"
        xdotool key $keys
        expect_line "OK $step" 20
        ;;
    DONE) break ;;
    esac
done

wait "$probe_pid"
rc=$?
echo "$transcript"
exit $rc

#!/bin/sh
# Game.exe in a real window under Wine, on a virtual X display with a window manager
# (openbox, which gives the new window the focus as a desktop does): it opens the
# largest 640 x 480 multiple that fits (640 x 480 on 1024 x 768), is played from the
# keyboard through the title, the attract screen and the intro into the first level,
# where Right walks the hero on, and Escape ends it with exit code 0.
# usage: window_under_wine.sh WINE_RUN WINE_PREFIX GAME_EXE WORK
set -eu
if [ "${1:-}" != --inside ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$@"
fi
shift
wine_run=$1 prefix=$2 game_exe=$3 work=$4

fail() {
    echo "$*"
    [ -f "$work/err.txt" ] && sed 's/^/  stderr: /' "$work/err.txt"
    exit 1
}
# Waits (at most about 60 s) for the command to succeed.
wait_for() {
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 1200 ] || return 1
        sleep 0.05
    done
}
entered() { grep -q "\"to\":$1," "$work/trace.jsonl"; }
# Presses the key until the game enters the state. A press the game did not see (on a
# loaded machine both halves can fall between two of its looks at the keyboard) is
# pressed again; the next screen waits for another key, so a second press is harmless.
press_until() {
    presses=0
    until entered "$2"; do
        presses=$((presses + 1))
        [ "$presses" -le 20 ] || return 1
        xdotool keydown --window "$window" "$1"
        sleep 0.2
        xdotool keyup --window "$window" "$1"
        tries=0
        while ! entered "$2" && [ "$tries" -lt 60 ]; do
            tries=$((tries + 1))
            sleep 0.05
        done
    done
}

rm -rf "$work"
mkdir -p "$work"
openbox >/dev/null 2>&1 &
wm=$!
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "the window manager did not start"
# Wine's own programs for this display start with its server; they end with it below.
sh "$wine_run" "$prefix"
cd "$work"
# The media beside Game.exe; the current folder has none.
sh "$wine_run" "$prefix" "$game_exe" --window --nosound --seed 1 --trace trace.jsonl \
    2>err.txt &
game=$!
window=$(xdotool search --sync --onlyvisible --name '^Brumbix$' | head -n 1)
[ -n "$window" ] || fail "no window named Brumbix"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "the window is ${WIDTH}x$HEIGHT, not 640x480"
wait_for sh -c "[ \"\$(xdotool getwindowfocus)\" = $window ]" || fail "the window has no focus"

wait_for entered 1 || fail "no title screen"
press_until Return 3 || fail "Enter did not leave the title"
press_until Escape 5 || fail "Escape did not leave the attract screen"
press_until Return 6 || fail "Enter did not start the level"
xdotool keydown --window "$window" Right
wait_for sh -c '[ $(grep -c "\"t\":\"play\"" trace.jsonl) -gt 60 ]' || fail "play stopped"
xdotool keyup --window "$window" Right
# Escape ends the game at once: its window may be gone before the key is let go.
xdotool keydown --window "$window" Escape
code=0
wait "$game" || code=$?
sh "$wine_run" --stop "$prefix"
kill "$wm" 2>/dev/null || true

[ "$code" -eq 0 ] || fail "Game.exe ended with $code, not 0"
tail -n 1 trace.jsonl | grep -q '"t":"exit".*"code":0' || fail "the trace does not end with exit 0"
first=$(grep '"t":"play"' trace.jsonl | head -n 1 | sed 's/.*"player":{"x":\([0-9.-]*\).*/\1/')
last=$(grep '"t":"play"' trace.jsonl | tail -n 1 | sed 's/.*"player":{"x":\([0-9.-]*\).*/\1/')
[ "$last" -gt "$first" ] || fail "the hero did not walk right: x $first, then $last"
frames=$(grep -c '"t":"play"' trace.jsonl)
echo "a 640x480 window with the focus; $frames play frames, x $first to $last; Escape ended it with 0"

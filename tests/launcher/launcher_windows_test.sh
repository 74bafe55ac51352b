#!/bin/sh
# Drives launcher.exe's dialog under Wine on a virtual X display, as a player does (run by
# tests/support/wine_display_run.sh). The launcher is copied into a folder beside a
# stand-in Game.exe that records its command line and current folder, and runs in
# another folder, which the game must inherit.
#   launcher_windows_test.sh LAUNCHER STAND_IN WINDOW_POINT SCENARIO [=TEXT LEVEL]
# start:        TEXT typed (after the "=", so that it may be empty), "Start!" clicked: the
#               game starts as "Game.exe LEVEL"
# enter:        Enter in the text box starts nothing; "Start!" afterwards does
# escape, close-box: the launcher ends and starts nothing
# missing-game: a message box says so; the dialog stays open behind it
# The launcher always ends with exit code 1.
set -u
launcher=$1 stand_in=$2 window_point=$3 scenario=$4
bin="$BRUMBIX_SCRATCH/bin" work="$BRUMBIX_SCRATCH/work"
mkdir "$bin" "$work"
cp "$launcher" "$bin/launcher.exe"
cp "$stand_in" "$bin/Game.exe"

fail() {
    printf 'FAIL (%s): %s\n' "$scenario" "$*" >&2
    exit 1
}

start_launcher() {
    (cd "$work" && exec "$BRUMBIX_WINE" "$bin/launcher.exe") &
    pid=$!
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Dialog$' | head -n 1)
    [ -n "$dialog" ] || fail "no window named Dialog appeared"
    focus "$dialog"
}

# No window manager gives a window the keyboard: the test does.
focus() {
    timeout 10 xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

type_text() {
    [ -z "$1" ] || timeout 10 xdotool type --delay 30 -- "$1" || fail "cannot type $1"
}

press() {
    timeout 10 xdotool key "$@" || fail "cannot press $*"
}

# Clicks what Windows says is there: a control by its text, or --close-box.
click() {
    point=$("$BRUMBIX_WINE" "$window_point" "$1" "$2" | tr -d '\r') || fail "no $2 in $1"
    # shellcheck disable=SC2086 # "X Y"
    timeout 10 xdotool mousemove --sync $point click 1 || fail "cannot click $2"
}

# The launcher ends with its exit code 1, then every program it started does.
expect_launcher_ends() {
    timeout 30 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done" ||
        fail "the launcher did not end"
    wait "$pid"
    status=$?
    [ "$status" -eq 1 ] || fail "the launcher ended with exit code $status, not 1"
    "$BRUMBIX_WINESERVER" -w
}

expect_launcher_runs() {
    kill -0 "$pid" 2>/dev/null || fail "the launcher ended"
}

# The one record of a start: the command line, the current folder as Wine names it, and
# the level as the game's one argument.
expect_started_as() {
    set -- "$1" "$bin"/started-*.txt
    [ -f "$2" ] || fail "the game was not started"
    [ $# -eq 2 ] || fail "the game was started $(($# - 1)) times"
    expected=$(printf '%s\nZ:%s' "$1" "$work" | tr / '\\')
    expected=$(printf '%s\n%s' "$expected" "${1#Game.exe }")
    actual=$(tr -d '\r' <"$2")
    [ "$actual" = "$expected" ] || fail "the game was started as: $actual (expected: $expected)"
}

expect_not_started() {
    for record in "$bin"/started-*.txt; do
        [ ! -f "$record" ] || fail "the game was started: $(cat "$record")"
    done
}

case $scenario in
start)
    start_launcher
    type_text "${5#=}"
    click Dialog "Start!"
    expect_launcher_ends
    expect_started_as "Game.exe $6"
    ;;
enter)
    start_launcher
    type_text 5
    press Return
    expect_launcher_runs
    click Dialog "Start!"
    expect_launcher_ends
    expect_started_as "Game.exe 5"
    ;;
escape)
    start_launcher
    type_text 3
    press Escape
    expect_launcher_ends
    expect_not_started
    ;;
close-box)
    start_launcher
    type_text 3
    click Dialog --close-box
    expect_launcher_ends
    expect_not_started
    ;;
missing-game)
    rm "$bin/Game.exe"
    start_launcher
    click Dialog "Start!"
    message=$(timeout 30 xdotool search --sync --onlyvisible --name '^ERROR$' | head -n 1)
    [ -n "$message" ] || fail "no message named ERROR appeared"
    expect_launcher_runs
    focus "$message"
    press Return
    timeout 10 sh -c "while xdotool search --onlyvisible --name '^ERROR$' >/dev/null; do
        sleep 0.1; done" || fail "the message stayed"
    expect_launcher_runs
    focus "$dialog"
    press Escape
    expect_launcher_ends
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"

#!/bin/sh
# Drives the real launcher window under a virtual X display (run inside xvfb-run).
# Usage: launcher_window_test.sh LAUNCHER CLOSE_WINDOW SCENARIO
# The launcher is copied into a scratch folder beside a stand-in Game that writes its argument
# count, arguments and current folder to started.txt; the launcher runs in another folder.
set -u
launcher=$1
close_window=$2
scenario=$3

scratch=$(mktemp -d /tmp/launcher-window-XXXXXX)
trap 'kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/work" "$scratch/empty"
cp "$launcher" "$scratch/bin/launcher"
cat > "$scratch/bin/Game" <<'STANDIN'
#!/bin/sh
{ echo "$#"; for a in "$@"; do echo "$a"; done; pwd; } > "${0%/*}/started.tmp"
mv "${0%/*}/started.tmp" "${0%/*}/started.txt"
STANDIN
chmod 755 "$scratch/bin/Game"
started="$scratch/bin/started.txt"
pid=
launcher_path=$PATH

fail() {
    echo "FAIL ($scenario): $*" >&2
    exit 1
}

start_launcher() {
    (cd "$scratch/work" && PATH=$launcher_path exec "$scratch/bin/launcher") &
    pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Dialog$' | head -n 1)
    [ -n "$window" ] || fail "no window named Dialog appeared"
    # Without a window manager nothing gives the dialog the keyboard, so give it here.
    timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the dialog"
}

# Waits up to ten seconds for the launcher to end; fails when it does not or ends with an error.
expect_launcher_ends() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the launcher did not end"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "the launcher ended with status $status"
}

expect_launcher_runs() {
    kill -0 "$pid" 2>/dev/null || fail "the launcher ended"
}

# Waits up to ten seconds for the stand-in's record and compares it with the expected argument.
expect_started_with() {
    for _ in $(seq 100); do
        [ -f "$started" ] && break
        sleep 0.1
    done
    [ -f "$started" ] || fail "the game was not started"
    expected=$(printf '1\n%s\n%s' "$1" "$scratch/work")
    actual=$(cat "$started")
    [ "$actual" = "$expected" ] || fail "the game was started as: $actual (expected: $expected)"
}

expect_not_started() {
    sleep 1
    [ -f "$started" ] && fail "the game was started: $(cat "$started")"
    return 0
}

# The "Start!" button's centre inside the dialog.
click_start() {
    timeout 10 xdotool mousemove --sync --window "$window" 96 91 click 1 || fail "cannot click"
}

case $scenario in
type-and-click)
    start_launcher
    # Its window class is its desktop entry's name, so docks show it under that entry.
    class=$(xprop -id "$window" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "de.brumbix.Brumbix.Launcher", "de.brumbix.Brumbix.Launcher"' ] ||
        fail "the window's class is $class"
    timeout 10 xdotool type --delay 50 "12abc" || fail "cannot type"
    click_start
    expect_started_with 12
    expect_launcher_ends
    ;;
enter-then-tab)
    # Enter in the text box starts nothing; Tab moves on to "Start!", and Space presses it.
    start_launcher
    timeout 10 xdotool type --delay 50 -- "-1" || fail "cannot type"
    timeout 10 xdotool key Return || fail "cannot press Enter"
    expect_not_started
    expect_launcher_runs
    timeout 10 xdotool key Tab space || fail "cannot press Tab and Space"
    expect_started_with -1
    expect_launcher_ends
    ;;
close-box)
    start_launcher
    timeout 10 xdotool type --delay 50 "3" || fail "cannot type"
    "$close_window" "$window" || fail "cannot close the window"
    expect_launcher_ends
    expect_not_started
    ;;
escape)
    start_launcher
    timeout 10 xdotool type --delay 50 "3" || fail "cannot type"
    timeout 10 xdotool key Escape || fail "cannot press Escape"
    expect_launcher_ends
    expect_not_started
    ;;
missing-game)
    # Nothing to start: the launcher says so in a message and stays open behind it.
    rm "$scratch/bin/Game"
    launcher_path="$scratch/empty"
    start_launcher
    click_start
    message=$(timeout 10 xdotool search --sync --onlyvisible --name '^ERROR$' | head -n 1)
    [ -n "$message" ] || fail "no message named ERROR appeared"
    expect_launcher_runs
    timeout 10 xdotool windowfocus --sync "$message" key Return || fail "cannot answer the message"
    sleep 0.5
    expect_launcher_runs
    timeout 10 xdotool search --onlyvisible --name '^ERROR$' >/dev/null && fail "the message stayed"
    timeout 10 xdotool search --onlyvisible --name '^Dialog$' >/dev/null || fail "the dialog went"
    "$close_window" "$window" || fail "cannot close the window"
    expect_launcher_ends
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"

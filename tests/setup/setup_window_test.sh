#!/bin/sh
# Drives the real brumbix-setup window under a virtual X display (run inside xvfb-run), with the
# keyboard as a user without a mouse would: Alt and the underlined letters.
# Usage: setup_window_test.sh SETUP CLOSE_WINDOW SCENARIO
# brumbix-setup is copied into a scratch folder beside a stand-in Game that writes its
# arguments to started.txt; XDG_CONFIG_HOME points into the scratch folder.
set -u
setup=$1
close_window=$2
scenario=$3

scratch=$(mktemp -d /tmp/setup-window-XXXXXX)
trap 'kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/config/brumbix"
cp "$setup" "$scratch/bin/brumbix-setup"
cat > "$scratch/bin/Game" <<'STANDIN'
#!/bin/sh
{ echo "$#"; for a in "$@"; do echo "$a"; done; } > "${0%/*}/started.tmp"
mv "${0%/*}/started.tmp" "${0%/*}/started.txt"
STANDIN
chmod 755 "$scratch/bin/Game"
started="$scratch/bin/started.txt"
config="$scratch/config/brumbix/brumbix.cfg"
pid=

# A file as its owner wrote it: comments, an unknown line, a bad value, a blank line.
cat > "$config" <<'FILE'
# my Brumbix settings
window = no      # full screen for me

colour = green
scale = huge
sound = on
FILE
cp "$config" "$scratch/original.cfg"

fail() {
    echo "FAIL ($scenario): $*" >&2
    exit 1
}

# Starts the dialog with the given options and waits for its window.
start_setup() {
    (cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" PATH=/usr/bin:/bin \
        exec "$scratch/bin/brumbix-setup" "$@" 2>"$scratch/stderr") &
    pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name 'Einstellungen$' | head -n 1)
    [ -n "$window" ] || fail "no window named Brumbix – Einstellungen appeared"
    # Without a window manager nothing gives the dialog the keyboard, so give it here.
    timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the dialog"
    sleep 0.3
}

# Presses each chord in turn; a button pressed by its letter is clicked only a moment later,
# when its press has been shown, so each chord waits for that.
keys() {
    for chord in "$@"; do
        timeout 10 xdotool key "$chord" || fail "cannot press $chord"
        sleep 0.5
    done
}

# Waits up to ten seconds for the dialog to end, then checks its exit code.
expect_setup_ends() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "brumbix-setup did not end"
    wait "$pid"
    status=$?
    [ "$status" -eq "$1" ] || fail "brumbix-setup ended with status $status, not $1"
}

expect_file() {
    actual=$(cat "$config")
    [ "$actual" = "$1" ] || fail "the file reads:
$actual
expected:
$1"
}

expect_untouched() {
    cmp -s "$config" "$scratch/original.cfg" || fail "the file changed: $(cat "$config")"
    [ "$(ls -A "$scratch/config/brumbix")" = "brumbix.cfg" ] || fail "a file was left beside it"
}

# Waits for the message window, answers it, and checks the dialog is still there.
answer_message() {
    message=$(timeout 10 xdotool search --sync --onlyvisible --name '^ERROR$' | head -n 1)
    [ -n "$message" ] || fail "no message named ERROR appeared"
    timeout 10 xdotool windowfocus --sync "$message" key Return || fail "cannot answer the message"
    sleep 0.5
}

case $scenario in
opens-and-saves)
    # Sound off and the window on, then "Speichern": only those two lines change.
    start_setup
    # Its window class is its desktop entry's name, so docks show it under that entry.
    class=$(xprop -id "$window" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "de.brumbix.Brumbix.Setup", "de.brumbix.Brumbix.Setup"' ] ||
        fail "the window's class is $class"
    grep -q 'brumbix.cfg:5: scale must be fit, integer or smooth' "$scratch/stderr" ||
        fail "the bad line was not reported: $(cat "$scratch/stderr")"
    keys alt+t alt+f alt+s
    expect_setup_ends 0
    expect_file "# my Brumbix settings
window = yes      # full screen for me

colour = green
scale = huge
sound = off"
    ;;
keys)
    # Left becomes D; D for Right and F12 for Pause are refused as they are taken; "+" gives
    # Pause a third key.
    start_setup
    keys alt+l d alt+r d alt+p F12 alt+s
    expect_setup_ends 0
    expect_file "$(cat "$scratch/original.cfg")
left = D"
    start_setup --config "$config"
    keys alt+p F12 Tab space F5 alt+s
    expect_setup_ends 0
    expect_file "$(cat "$scratch/original.cfg")
left = D
pause = P, Pause, F5"
    ;;
escape)
    start_setup
    keys alt+t alt+l d Escape
    expect_setup_ends 0
    expect_untouched
    ;;
close-box)
    start_setup
    keys alt+t
    "$close_window" "$window" || fail "cannot close the window"
    expect_setup_ends 0
    expect_untouched
    ;;
play)
    # "Spielen" saves, then starts the game beside the dialog with the same file.
    start_setup --config "$config"
    keys alt+t alt+i
    expect_setup_ends 0
    for _ in $(seq 100); do
        [ -f "$started" ] && break
        sleep 0.1
    done
    [ "$(cat "$started" 2>/dev/null)" = "$(printf '2\n--config\n%s' "$config")" ] ||
        fail "the game was started as: $(cat "$started" 2>/dev/null)"
    grep -q '^sound = off$' "$config" || fail "not saved before the game started"
    ;;
cannot-write)
    # The folder cannot be made: a message, and the dialog stays with nothing written.
    touch "$scratch/plain"
    start_setup --config "$scratch/plain/brumbix.cfg"
    keys alt+t alt+s
    answer_message
    kill -0 "$pid" 2>/dev/null || fail "the dialog ended"
    timeout 10 xdotool windowfocus --sync "$window" key Escape || fail "cannot press Escape"
    expect_setup_ends 0
    [ -s "$scratch/plain" ] && fail "something was written"
    ;;
ignored-line)
    # pause = Space is ignored while jump has Space, so the dialog shows P, Pause. Jump gets W:
    # the pause line must not come back to life with a key the dialog never showed.
    printf 'jump = Space\npause = Space\nmusic_volume = loud\n' > "$config"
    start_setup
    keys alt+g w alt+s
    expect_setup_ends 0
    expect_file "jump = W
pause = P, Pause
music_volume = loud"
    ;;
latin1-folder)
    # A folder named in Latin-1, which GTK cannot show as it is: saving another change keeps
    # its bytes.
    printf 'screenshots = /tmp/Sch\366ne\nsound = on\n' > "$config"
    start_setup
    keys alt+t alt+s
    expect_setup_ends 0
    printf 'screenshots = /tmp/Sch\366ne\nsound = off\n' > "$scratch/expected.cfg"
    cmp -s "$config" "$scratch/expected.cfg" || fail "the file reads: $(od -c "$config")"
    ;;
changed-meanwhile)
    # Another program adds a line and changes a value while the dialog is open: both stay
    # beside the player's change.
    start_setup
    printf 'colour = red\nmusic_volume = 50\n' >> "$config"
    keys alt+t alt+s
    expect_setup_ends 0
    expect_file "# my Brumbix settings
window = no      # full screen for me

colour = green
scale = huge
sound = off
colour = red
music_volume = 50"
    ;;
taken-meanwhile)
    # Another program gives D to Right while the player gives it to Jump: nothing is written,
    # a message says why, Jump is shown with its keys again, and the next save keeps both
    # programs' other changes.
    start_setup
    printf 'right = D\n' >> "$config"
    cp "$config" "$scratch/meanwhile.cfg"
    keys alt+g d alt+f alt+s
    answer_message
    cmp -s "$config" "$scratch/meanwhile.cfg" || fail "the file changed: $(cat "$config")"
    timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the dialog"
    keys alt+s
    expect_setup_ends 0
    expect_file "# my Brumbix settings
window = yes      # full screen for me

colour = green
scale = huge
sound = on
right = D"
    ;;
unreadable)
    # A folder in place of the file is not edited: a message, then exit 1.
    (cd "$scratch" && exec "$scratch/bin/brumbix-setup" --config "$scratch/config" \
        2>"$scratch/stderr") &
    pid=$!
    answer_message
    expect_setup_ends 1
    grep -q 'config: a directory' "$scratch/stderr" || fail "stderr: $(cat "$scratch/stderr")"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"

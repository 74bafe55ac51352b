#!/bin/sh
# Drives brumbix-setup.exe's dialog under Wine on a virtual X display (run by
# tests/support/wine_display_run.sh), with the keyboard as a player without a mouse would:
# Alt and the underlined letters. brumbix-setup.exe is copied into a folder beside a
# stand-in Game.exe that records how it was started; the file it edits is in a folder
# whose name has a space.
#   setup_windows_test.sh SETUP STAND_IN WINDOW_POINT SCENARIO
set -u
setup=$1 stand_in=$2 window_point=$3 scenario=$4
bin="$BRUMBIX_SCRATCH/bin"
folder="$BRUMBIX_SCRATCH/Meine Einstellungen"
mkdir -p "$bin" "$folder"
cp "$setup" "$bin/brumbix-setup.exe"
cp "$stand_in" "$bin/Game.exe"
config="$folder/brumbix.cfg"
# The file as Windows programs name it.
windows_path() {
    printf 'Z:%s' "$1" | tr / '\\'
}
config_argument=$(windows_path "$config")

# A file as its owner wrote it: comments, an unknown line, a bad value, a blank line.
printf '%s\n' '# my Brumbix settings' 'window = no      # full screen for me' '' \
    'colour = green' 'scale = huge' 'sound = on' >"$config"
cp "$config" "$BRUMBIX_SCRATCH/original.cfg"

fail() {
    printf 'FAIL (%s): %s\n' "$scenario" "$*" >&2
    exit 1
}

# Starts the dialog with the given options and waits for its window.
start_setup() {
    (cd "$BRUMBIX_SCRATCH" && exec "$BRUMBIX_WINE" "$bin/brumbix-setup.exe" "$@" \
        2>"$BRUMBIX_SCRATCH/stderr") &
    pid=$!
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name 'Einstellungen$' | head -n 1)
    [ -n "$dialog" ] || fail "no window named Brumbix – Einstellungen appeared"
    focus "$dialog"
}

# No window manager gives a window the keyboard: the test does.
focus() {
    timeout 10 xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

keys() {
    timeout 10 xdotool key "$@" || fail "cannot press $*"
}

click() {
    point=$("$BRUMBIX_WINE" "$window_point" "$1" "$2" | tr -d '\r') || fail "no $2 in $1"
    # shellcheck disable=SC2086 # "X Y"
    timeout 10 xdotool mousemove --sync $point click 1 || fail "cannot click $2"
}

# brumbix-setup ends with the exit code, then every program it started does.
expect_setup_ends() {
    timeout 30 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done" ||
        fail "brumbix-setup did not end"
    wait "$pid"
    status=$?
    [ "$status" -eq "$1" ] || fail "brumbix-setup ended with exit code $status, not $1"
    "$BRUMBIX_WINESERVER" -w
}

expect_file() {
    printf '%s\n' "$@" >"$BRUMBIX_SCRATCH/expected.cfg"
    cmp -s "$config" "$BRUMBIX_SCRATCH/expected.cfg" ||
        fail "the file reads:
$(cat "$config")
expected:
$(cat "$BRUMBIX_SCRATCH/expected.cfg")"
}

expect_untouched() {
    cmp -s "$config" "$BRUMBIX_SCRATCH/original.cfg" || fail "the file changed: $(cat "$config")"
    [ "$(ls -A "$folder")" = "brumbix.cfg" ] || fail "a file was left beside it: $(ls -A "$folder")"
}

expect_not_started() {
    for record in "$bin"/started-*.txt; do
        [ ! -f "$record" ] || fail "the game was started: $(cat "$record")"
    done
}

# Waits for the message box, answers it, and checks the dialog is still there.
answer_message() {
    message=$(timeout 30 xdotool search --sync --onlyvisible --name '^ERROR$' | head -n 1)
    [ -n "$message" ] || fail "no message named ERROR appeared"
    kill -0 "$pid" 2>/dev/null || fail "brumbix-setup ended"
    focus "$message"
    keys Return
    timeout 10 sh -c "while xdotool search --onlyvisible --name '^ERROR$' >/dev/null; do
        sleep 0.1; done" || fail "the message stayed"
    focus "$dialog"
}

case $scenario in
opens-and-saves)
    # Sound off and the window on, then "Speichern": only those two lines change, and the
    # bad line was told.
    start_setup --config "$config_argument"
    keys alt+t alt+f alt+s
    expect_setup_ends 0
    expect_file '# my Brumbix settings' 'window = yes      # full screen for me' '' \
        'colour = green' 'scale = huge' 'sound = off'
    grep -q 'brumbix.cfg:5: scale must be fit, integer or smooth' "$BRUMBIX_SCRATCH/stderr" ||
        fail "the bad line was not told: $(cat "$BRUMBIX_SCRATCH/stderr")"
    ;;
every-field)
    # Each field changes its own setting: the scale by the arrow key, the volumes by Home
    # (0) and Page Up (a step of 10 down), the folder typed in.
    start_setup --config "$config_argument"
    keys alt+f alt+k Down alt+t alt+m Home alt+e Prior alt+u alt+o
    timeout 10 xdotool type --delay 20 'C:\Bilder' || fail "cannot type"
    keys alt+s
    expect_setup_ends 0
    expect_file '# my Brumbix settings' 'window = yes      # full screen for me' '' \
        'colour = green' 'scale = integer' 'sound = off' 'music_volume = 0' \
        'effects_volume = 90' 'pause_on_focus_loss = no' 'screenshots = C:\Bilder'
    ;;
choose-folder)
    # "Wählen …" opens Windows' folder dialog; the folder named there is the one saved.
    mkdir "$BRUMBIX_SCRATCH/Meine Bilder"
    pictures=$(windows_path "$BRUMBIX_SCRATCH/Meine Bilder")
    start_setup --config "$config_argument"
    keys alt+w
    chooser=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ordner für Bildschirmfotos$' |
        head -n 1)
    [ -n "$chooser" ] || fail "no folder dialog appeared"
    focus "$chooser"
    timeout 10 xdotool type --delay 20 "$pictures" || fail "cannot type"
    keys Return
    timeout 10 sh -c "while xdotool search --onlyvisible --name '^Ordner für Bildschirmfotos$' \
        >/dev/null; do sleep 0.1; done" || fail "the folder dialog stayed"
    focus "$dialog"
    keys alt+s
    expect_setup_ends 0
    expect_file "$(cat "$BRUMBIX_SCRATCH/original.cfg")" "screenshots = $pictures"
    ;;
keys)
    # Left becomes D; D for Right and F12 for Pause are refused, as they are taken; Tab is
    # taken as a key, not as a move; "+" gives Pause a third key.
    start_setup --config "$config_argument"
    keys alt+l d alt+r d alt+p F12 alt+b Tab
    keys alt+p F12 Tab space F5 alt+s
    expect_setup_ends 0
    expect_file "$(cat "$BRUMBIX_SCRATCH/original.cfg")" 'left = D' 'enter = Tab' \
        'pause = P, Pause, F5'
    ;;
escape)
    start_setup --config "$config_argument"
    keys alt+t alt+l d Escape
    expect_setup_ends 0
    expect_untouched
    ;;
close-box)
    start_setup --config "$config_argument"
    keys alt+t
    click "Brumbix – Einstellungen" --close-box
    expect_setup_ends 0
    expect_untouched
    ;;
play)
    # "Spielen" saves, then starts the game beside the dialog with the same file.
    start_setup --config "$config_argument"
    keys alt+t alt+i
    expect_setup_ends 0
    set -- "$bin"/started-*.txt
    [ $# -eq 1 ] && [ -f "$1" ] || fail "the game was not started once"
    game=$(windows_path "$bin/Game.exe")
    # Quoted where it has a space, so that the game splits it back into its arguments.
    printf '%s --config "%s"\n%s\n--config\n%s\n' "$game" "$config_argument" \
        "$(windows_path "$BRUMBIX_SCRATCH")" "$config_argument" >"$BRUMBIX_SCRATCH/expected"
    tr -d '\r' <"$1" | cmp -s - "$BRUMBIX_SCRATCH/expected" ||
        fail "the game was started as: $(cat "$1")"
    grep -q '^sound = off$' "$config" || fail "not saved before the game started"
    ;;
default-file)
    # Without --config, the player's own file: %APPDATA%\Brumbix\brumbix.cfg, made with
    # its folder by the first save.
    start_setup
    keys alt+t alt+s
    expect_setup_ends 0
    own=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Brumbix/brumbix.cfg')
    [ -n "$own" ] || fail "no brumbix.cfg in %APPDATA%\\Brumbix"
    grep -q '^sound = off$' "$own" || fail "the file reads: $(cat "$own")"
    expect_untouched
    ;;
changed-meanwhile)
    # Another program adds a line and changes a value while the dialog is open: both stay
    # beside the player's change.
    start_setup --config "$config_argument"
    printf 'colour = red\nmusic_volume = 50\n' >>"$config"
    keys alt+t alt+s
    expect_setup_ends 0
    expect_file '# my Brumbix settings' 'window = no      # full screen for me' '' \
        'colour = green' 'scale = huge' 'sound = off' 'colour = red' 'music_volume = 50'
    ;;
cannot-write)
    # The folder cannot be made: a message, and the dialog stays with nothing written.
    touch "$BRUMBIX_SCRATCH/plain"
    start_setup --config "$(windows_path "$BRUMBIX_SCRATCH/plain/brumbix.cfg")"
    keys alt+t alt+s
    answer_message
    keys Escape
    expect_setup_ends 0
    [ -s "$BRUMBIX_SCRATCH/plain" ] && fail "something was written"
    expect_not_started
    ;;
unreadable)
    # A folder in place of the file is not edited: a message, then exit code 1.
    (cd "$BRUMBIX_SCRATCH" && exec "$BRUMBIX_WINE" "$bin/brumbix-setup.exe" \
        --config "$(windows_path "$folder")" 2>"$BRUMBIX_SCRATCH/stderr") &
    pid=$!
    message=$(timeout 30 xdotool search --sync --onlyvisible --name '^ERROR$' | head -n 1)
    [ -n "$message" ] || fail "no message named ERROR appeared"
    focus "$message"
    keys Return
    expect_setup_ends 1
    grep -q 'Meine Einstellungen' "$BRUMBIX_SCRATCH/stderr" ||
        fail "stderr: $(cat "$BRUMBIX_SCRATCH/stderr")"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"

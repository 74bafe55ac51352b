#!/bin/sh
# The Windows packages as a player uses them, under Wine in a fresh prefix (run by
# tests/support/wine_display_run.sh):
#   zip        unpacked into a new folder, it holds the three programs, media\, the
#              read-me and the licences, and the game runs from it
#   installer  /S installs into Program Files\Brumbix the same files and an uninstaller,
#              the Start-menu entries and the entry under the installed apps; the game
#              runs installed; the uninstaller's /S removes all of it and leaves the
#              player's settings and screenshots
# The game runs in another folder than its own, and plays the start of the whole game's
# script: its trace must be the host game's (but the settings line naming each system's
# own file), which plays it on the same media (MEDIA, the Windows build's) in its folder.
#   package_test.sh zip|installer ZIP INSTALLER HOST_GAME MEDIA INPUT
set -u
scenario=$1 zip=$2 installer=$3 host_game=$4 media=$5 input=$6
work="$BRUMBIX_SCRATCH/work"
mkdir -p "$work/linux/config" "$work/linux/data" "$work/windows"
cp -R "$media" "$work/linux/media"

fail() {
    printf 'FAIL (%s): %s\n' "$scenario" "$*" >&2
    exit 1
}

windows_path() {
    printf 'Z:%s' "$1" | tr / '\\'
}

# What the package holds, one path a line, sorted: from the zip's listing.
unpacked="$BRUMBIX_SCRATCH/Mein Spiel"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
set -- "$unpacked"/brumbix-*
[ $# -eq 1 ] && [ -d "$1" ] || fail "the zip has no one brumbix-VERSION folder"
package="$1"
(cd "$package" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$BRUMBIX_SCRATCH/package.txt"
for file in Game.exe launcher.exe brumbix-setup.exe README.txt LICENSE.txt media/txt0.txt \
    media/lvl9.map media/fonts/DejaVuSans.ttf licenses/SDL2.txt licenses/FreeType.txt; do
    grep -qx "$file" "$BRUMBIX_SCRATCH/package.txt" || fail "the package has no $file"
done

# The start of the game: title, attract screen, level 0 for a while.
args="--headless --nosound --seed 1 --input $input --max-updates 600 --trace trace.jsonl"
# shellcheck disable=SC2086 # the arguments, split
(cd "$work/linux" && XDG_CONFIG_HOME="$work/linux/config" XDG_DATA_DIRS="$work/linux/data" \
    "$host_game" $args >/dev/null 2>&1)
host_code=$?
grep -v '^{"t":"settings"' "$work/linux/trace.jsonl" >"$work/linux.trace"

# The game at path plays as the host's game does.
expect_game_runs() {
    rm -f "$work/windows/trace.jsonl"
    code=0
    # shellcheck disable=SC2086 # the arguments, split
    (cd "$work/windows" && "$BRUMBIX_WINE" "$1" $args) || code=$?
    [ "$code" -eq "$host_code" ] || fail "$1 ended with $code, the host game with $host_code"
    grep -v '^{"t":"settings"' "$work/windows/trace.jsonl" >"$work/windows.trace" ||
        fail "$1 wrote no trace"
    cmp -s "$work/linux.trace" "$work/windows.trace" ||
        fail "$1 did not play as the host game: $(diff "$work/linux.trace" "$work/windows.trace" |
            head -n 5)"
    printf '%s plays as the host game (%s trace lines)\n' "$1" "$(wc -l <"$work/windows.trace")"
}

user_folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public |
    head -n 1)
programs="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
installed="$WINEPREFIX/drive_c/Program Files/Brumbix"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brumbix'

case $scenario in
zip)
    expect_game_runs "$package/Game.exe"
    ;;
installer)
    "$BRUMBIX_WINE" "$installer" /S || fail "the installer ended with $?"
    "$BRUMBIX_WINESERVER" -w
    [ -d "$installed" ] || fail "nothing in Program Files\\Brumbix"
    (cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$BRUMBIX_SCRATCH/installed.txt"
    { cat "$BRUMBIX_SCRATCH/package.txt" && echo uninstall.exe; } | LC_ALL=C sort \
        >"$BRUMBIX_SCRATCH/expected.txt"
    cmp -s "$BRUMBIX_SCRATCH/installed.txt" "$BRUMBIX_SCRATCH/expected.txt" ||
        fail "Program Files\\Brumbix holds: $(diff "$BRUMBIX_SCRATCH/expected.txt" \
            "$BRUMBIX_SCRATCH/installed.txt")"
    printf '%s\n' 'installed, in C:\Program Files\Brumbix:'
    sed 's|^|  |' "$BRUMBIX_SCRATCH/installed.txt"
    for entry in "Brumbix:Game.exe" "Brumbix Levelwahl:launcher.exe" \
        "Brumbix Einstellungen:brumbix-setup.exe"; do
        link="$programs/${entry%%:*}.lnk"
        [ -f "$link" ] || fail "no Start-menu entry ${entry%%:*}"
        strings -e l "$link" | grep -qi "Program Files\\\\Brumbix\\\\${entry#*:}" ||
            fail "${entry%%:*} does not start ${entry#*:}"
        printf 'Start menu: %s.lnk -> C:\\Program Files\\Brumbix\\%s\n' "${entry%%:*}" "${entry#*:}"
    done
    "$BRUMBIX_WINE" reg query "$key" | tr -d '\r' >"$BRUMBIX_SCRATCH/key.txt" ||
        fail "no uninstall entry"
    for value in 'DisplayName REG_SZ Brumbix' 'DisplayVersion REG_SZ [0-9.]*' \
        'Publisher REG_SZ The Brumbix developers' \
        'DisplayIcon REG_SZ C:\\Program Files\\Brumbix\\Game.exe,0' \
        'InstallLocation REG_SZ C:\\Program Files\\Brumbix' \
        'UninstallString REG_SZ "C:\\Program Files\\Brumbix\\uninstall.exe"' \
        'QuietUninstallString REG_SZ "C:\\Program Files\\Brumbix\\uninstall.exe" /S' \
        'NoModify REG_DWORD 0x1' 'NoRepair REG_DWORD 0x1' 'EstimatedSize REG_DWORD 0x[0-9a-f]*'; do
        sed 's/^ *//; s/  */ /g' "$BRUMBIX_SCRATCH/key.txt" | grep -qx "$value" ||
            fail "the uninstall entry lacks $value: $(cat "$BRUMBIX_SCRATCH/key.txt")"
    done
    size=$(sed -n 's/.*EstimatedSize *REG_DWORD *//p' "$BRUMBIX_SCRATCH/key.txt")
    [ $((size)) -ge 10000 ] || fail "an estimated size of $((size)) KiB"
    echo "uninstall entry:"
    cat "$BRUMBIX_SCRATCH/key.txt"

    expect_game_runs "C:\\Program Files\\Brumbix\\Game.exe"

    # The player's own files, which the uninstaller must leave.
    mkdir -p "$user_folder/AppData/Roaming/Brumbix" "$user_folder/Pictures/Brumbix"
    echo "sound = off" >"$user_folder/AppData/Roaming/Brumbix/brumbix.cfg"
    echo "picture" >"$user_folder/Pictures/Brumbix/brumbix-0001.png"
    "$BRUMBIX_WINE" "$installed/uninstall.exe" /S || fail "the uninstaller ended with $?"
    # It goes on as a copy of itself: wait for that too.
    "$BRUMBIX_WINESERVER" -w
    [ ! -e "$installed" ] || fail "left in Program Files\\Brumbix: $(cd "$installed" && find .)"
    for entry in Brumbix "Brumbix Levelwahl" "Brumbix Einstellungen"; do
        [ ! -e "$programs/$entry.lnk" ] || fail "the Start-menu entry $entry stayed"
    done
    if "$BRUMBIX_WINE" reg query "$key" >/dev/null 2>&1; then
        fail "the uninstall entry stayed"
    fi
    [ "$(cat "$user_folder/AppData/Roaming/Brumbix/brumbix.cfg")" = "sound = off" ] ||
        fail "the settings file went"
    [ -f "$user_folder/Pictures/Brumbix/brumbix-0001.png" ] || fail "the screenshot went"
    printf '%s\n' 'uninstalled: the files, the Start-menu entries and the uninstall entry are' \
        'gone; %APPDATA%\Brumbix\brumbix.cfg and Pictures\Brumbix\brumbix-0001.png stay'
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"

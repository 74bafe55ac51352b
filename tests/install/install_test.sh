#!/bin/sh
# The installed game: installs the build into a scratch prefix (or unpacks its Debian
# package into a scratch root), then checks the installed files and runs the installed
# brumbix from another folder, headless through the whole game.
# Usage: install_test.sh prefix|deb BUILD_DIR GAME_INPUT VERSION
set -u
scenario=$1
build=$(cd "$2" && pwd)
game_input=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
version=$4
app_id=de.brumbix.Brumbix

scratch=$(mktemp -d /tmp/brumbix-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/elsewhere" "$scratch/reference"
# No data folder but the ones a check names: a game installed on this machine is not found.
XDG_DATA_DIRS=$scratch/no-data
export XDG_DATA_DIRS
# Nor a settings file of whoever runs the test.
XDG_CONFIG_HOME=$scratch/no-config
export XDG_CONFIG_HOME

fail() {
    echo "FAIL ($scenario): $*" >&2
    exit 1
}

# Runs a game program headless from FOLDER through the whole game; the trace goes to TRACE.
play() {
    (cd "$1" && "$2" --headless --seed 1 --input "$game_input" --trace "$3") \
        > "$3.out" 2>&1 || fail "$2 ended with status $? in $1: $(cat "$3.out")"
}

# The trace of build/Game, run with the build folder as its current folder.
play "$build" ./Game "$scratch/reference/trace.jsonl"

# The installed tree below ROOT (programs in BIN): its files, then its game.
check_tree() {
    root=$1
    bin=$2
    share=$root/share
    desktop-file-validate "$share/applications/$app_id.desktop" \
        "$share/applications/$app_id.Launcher.desktop" \
        "$share/applications/$app_id.Setup.desktop" || fail "desktop entries"
    for entry in "" .Launcher .Setup; do
        grep -qx "StartupWMClass=$app_id$entry" "$share/applications/$app_id$entry.desktop" ||
            fail "the entry $app_id$entry does not name its window class"
    done
    appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" || fail "metainfo"
    grep -q "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo does not name release $version"
    for size in 16 32 48 64 128 256; do
        icon=$share/icons/hicolor/${size}x$size/apps/$app_id.png
        file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
            fail "$icon: $(file -b "$icon")"
    done
    [ -x "$bin/brumbix-launcher" ] || fail "no $bin/brumbix-launcher"
    [ -x "$bin/brumbix-setup" ] || fail "no $bin/brumbix-setup"
    zcat "$share/man/man6/brumbix-setup.6.gz" | grep -qF 'config' || fail "brumbix-setup man page"
    grep -qx 'screenshot = F12, PrintScreen' "$share/doc/brumbix/brumbix.cfg" ||
        fail "no example settings file"
    zcat "$share/man/man6/brumbix.6.gz" | grep -qF 'max\-updates' || fail "man page"
    grep -q "Permission is hereby granted" "$share/doc/brumbix/copyright" || fail "licence"

    play "$scratch/elsewhere" "$bin/brumbix" "$scratch/installed.jsonl"
    cmp "$scratch/reference/trace.jsonl" "$scratch/installed.jsonl" ||
        fail "the installed game's trace differs from the one of build/Game"
}

case $scenario in
prefix)
    prefix=$scratch/prefix
    cmake --install "$build" --prefix "$prefix" > "$scratch/install.out" ||
        fail "cmake --install: $(cat "$scratch/install.out")"
    check_tree "$prefix" "$prefix/bin"

    # A media folder in the current folder wins, and every file then comes from it: with
    # only the text tables there, the first level cannot be loaded.
    mkdir "$scratch/modder" "$scratch/modder/media"
    cp "$prefix/share/brumbix/media"/txt*.txt "$scratch/modder/media/"
    (cd "$scratch/modder" && "$prefix/bin/brumbix" --headless --seed 1 \
        --input "$game_input" --trace "$scratch/modder.jsonl") > "$scratch/modder.out" 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "with its own media folder the game ended with $status"
    grep -q '"text":"Konnte den Level '"'"'media/lvl0.map'"'"' nicht laden!"' \
        "$scratch/modder.jsonl" || fail "the game did not read the current folder's media"

    # The tree moved elsewhere and without its media: no folder holds the tables.
    mv "$prefix" "$scratch/moved"
    rm -r "$scratch/moved/share/brumbix/media"
    (cd "$scratch/elsewhere" && "$scratch/moved/bin/brumbix" --headless) \
        > "$scratch/none.out" 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "without media the game ended with $status"
    grep -q "Konnte die Datei 'media/txt2.txt' nicht lesen!" "$scratch/none.out" ||
        fail "no message about media/txt2.txt: $(cat "$scratch/none.out")"
    for folder in ./media "$scratch/moved/bin/media" "$scratch/moved/share/brumbix/media" \
        "$scratch/no-data/brumbix/media"; do
        grep -qx "  $folder" "$scratch/none.out" ||
            fail "$folder is not listed: $(cat "$scratch/none.out")"
    done
    ;;
deb)
    (cd "$build" && cpack -G DEB -B "$scratch/package") > "$scratch/cpack.out" 2>&1 ||
        fail "cpack: $(cat "$scratch/cpack.out")"
    package=$(ls "$scratch/package"/brumbix_*.deb)
    [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "package version"
    dpkg-deb -f "$package" Depends | grep -q 'libsdl2-2.0-0 (>=' ||
        fail "Depends lacks the SDL2 library: $(dpkg-deb -f "$package" Depends)"
    lintian --fail-on error "$package" > "$scratch/lintian.out" 2>&1 ||
        fail "lintian: $(cat "$scratch/lintian.out")"
    dpkg-deb -x "$package" "$scratch/root"
    check_tree "$scratch/root/usr" "$scratch/root/usr/games"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"

#!/bin/sh
# Runs a test script that drives Windows programs under Wine on a virtual X display, in a
# Wine prefix of the test's own: a copy of a fresh prefix made once per build (making a
# prefix takes seconds and 700 MB). Its programs and libraries are hard links, which
# nothing writes; every other file is a copy of its own, since Wine writes some in place
# (the registry, when its file has more than one name). No test sees what another left,
# and its windows show on its display.
#   wine_display_run.sh TEMPLATE WIDTHxHEIGHT SCRIPT ARGS...
# TEMPLATE is the fresh prefix's folder, made when missing or made by another Wine.
# SCRIPT runs in a scratch folder of its own (BRUMBIX_SCRATCH, removed afterwards) with
# WINEPREFIX set, BRUMBIX_WINE naming Wine's loader and BRUMBIX_WINESERVER its server
# ("$BRUMBIX_WINESERVER" -w waits until every program Wine runs has ended), on a
# display of its own. Wine draws the windows' frames itself, caption and close box as on
# Windows: no window manager runs on the display. Every Wine process of the prefix and
# the display are ended afterwards.
set -eu
template=$1 screen=$2 script=$3
shift 3
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer is offered while a prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Windows' own dialog fonts (MS Sans Serif, Tahoma, Marlett for the caption's buttons) are
# Debian's fonts-wine, which this Wine does not look for by itself.
fonts='Z:\usr\share\wine\fonts'
made_by="$("$wine" --version), fonts from $fonts"

here=$(dirname "$0")
(
    flock 9
    if [ "$(cat "$template/.made-by" 2>/dev/null)" != "$made_by" ]; then
        rm -rf "$template"
        unset DISPLAY
        # A prefix as the other Windows tests have theirs: its users' folders its own,
        # never links to the host's home.
        sh "$here/wine_run.sh" "$template" 9>&-
        export WINEPREFIX="$template"
        "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f \
            </dev/null >/dev/null 2>&1 9>&-
        "$wine" reg add 'HKCU\Software\Wine\Fonts' /v Path /d "$fonts" /f \
            </dev/null >/dev/null 2>&1 9>&-
        sh "$here/wine_run.sh" --stop "$template" 9>&-
        printf '%s\n' "$made_by" >"$template/.made-by"
    fi
) 9>"$template.made.lock"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/wine-display-XXXXXX")
export BRUMBIX_SCRATCH="$scratch" BRUMBIX_WINE="$wine" BRUMBIX_WINESERVER="$server"
export WINEPREFIX="$scratch/prefix"
xvfb=
finish() {
    "$server" -k 2>/dev/null || true
    "$server" -w
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap finish EXIT
# Ended from outside (a test's time limit), it still cleans up.
trap 'exit 130' INT
trap 'exit 143' TERM
cp -al "$template" "$WINEPREFIX"
find "$WINEPREFIX" -type f ! \( -name '*.dll' -o -name '*.exe' -o -name '*.drv' -o -name '*.sys' \
    -o -name '*.ocx' -o -name '*.acm' -o -name '*.cpl' -o -name '*.tlb' -o -name '*.ax' \
    -o -name '*.ds' -o -name '*.nls' \) \
    -exec sh -c 'for f; do cp -p "$f" "$f.own" && mv -f "$f.own" "$f"; done' sh {} +
# The display takes the first free number and says which once it listens, so tests may
# start displays at the same time.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${screen}x24" 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
number=$(timeout 30 head -n 1 "$scratch/display") || number=
if [ -z "$number" ]; then
    echo "wine_display_run.sh: the virtual display did not start: $(cat "$scratch/xvfb.log")" >&2
    exit 1
fi
status=0
(cd "$scratch" && DISPLAY=":$number" sh "$script" "$@") || status=$?
exit "$status"

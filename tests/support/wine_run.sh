#!/bin/sh
# Runs a cross-built Windows program under Wine, in a Wine prefix of the build's own:
# CMake's CROSSCOMPILING_EMULATOR for ctest, gtest_discover_tests and custom commands.
#   wine_run.sh PREFIX PROGRAM ARGS...   runs PROGRAM; its exit code is the program's
#   wine_run.sh PREFIX                   makes the prefix and starts Wine, runs nothing
#   wine_run.sh --stop PREFIX            ends the prefix's Wine and waits until it has
# The prefix is made once (about 6 s). Its wineserver is started apart from any
# program, with no standard stream of a test, and stays up while programs come and go
# (a minute after the last): each start then takes a tenth of a second.
set -eu
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer is offered while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ "$1" = --stop ]; then
    export WINEPREFIX="$2"
    if [ -d "$WINEPREFIX" ]; then
        "$server" -k 2>/dev/null || true
        "$server" -w
    fi
    exit 0
fi

export WINEPREFIX="$1"
shift
mkdir -p "$WINEPREFIX"
(
    flock 9
    # It fails when the server already runs, which is as good. Neither the server nor
    # the services keep the lock's descriptor: they would hold the lock while they run.
    if "$server" -p60 </dev/null >/dev/null 2>&1 9>&-; then
        "$wine" wineboot --init </dev/null >/dev/null 2>&1 9>&-
    fi
    # Wine links the user's Desktop, Documents, Pictures ... to the host's home; a test
    # that saves a screenshot into Pictures must not write there. Each becomes a
    # folder of the prefix's own.
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm -f "$link" && mkdir -p "$link"
        fi
    done
) 9>"$WINEPREFIX.lock"
if [ $# -eq 0 ]; then
    exit 0
fi
# Wine starts its services again on demand once they have ended (a second after the last
# program), from whichever program needs them first, and they keep that program's
# standard streams open while they run: its output goes through files of its own and
# is handed on once it has ended, so that no caller waits for the streams to close.
out=$(mktemp) err=$(mktemp)
status=0
"$wine" "$@" >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit "$status"

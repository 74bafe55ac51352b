#!/bin/sh
# Runs a Windows test program under Wine inside tests/support/wine_display_run.sh (its
# own prefix, a virtual X display), and waits for every program it started to end.
#   wine_program.sh PROGRAM ARGS...
set -u
"$BRUMBIX_WINE" "$@"
status=$?
"$BRUMBIX_WINESERVER" -w
exit "$status"

#!/bin/sh
# Runs a test program on a virtual X display of the given size (xvfb-run) with a window
# manager (openbox) framing and placing its windows, as on a desktop; one case per
# process as ctest starts them. The listing of its cases for gtest_discover_tests needs
# neither and runs directly.
# usage: window_manager_run.sh WIDTHxHEIGHT PROGRAM ARGS...
if [ "$1" = --inside ]; then
    shift
    openbox --sm-disable >/dev/null 2>&1 &
    manager=$!
    # The window manager is there once it has named its check window on the root.
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    "$@"
    status=$?
    kill "$manager" 2>/dev/null
    wait "$manager" 2>/dev/null
    exit "$status"
fi
screen=$1
shift
for arg in "$@"; do
    if [ "$arg" = --gtest_list_tests ]; then
        exec "$@"
    fi
done
exec xvfb-run -a -s "-screen 0 ${screen}x24" sh "$0" --inside "$@"

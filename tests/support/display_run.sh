#!/bin/sh
# Runs a test program of the display tests on a virtual X display of the given size
# (xvfb-run), one case per process as ctest starts them; the listing of its cases for
# gtest_discover_tests needs no display and runs directly.
# usage: display_run.sh WIDTHxHEIGHT PROGRAM ARGS...
screen=$1
shift
for arg in "$@"; do
    if [ "$arg" = --gtest_list_tests ]; then
        exec "$@"
    fi
done
exec xvfb-run -a -s "-screen 0 ${screen}x24" "$@"

#!/bin/sh
# The Windows game under Wine against the host build's own game on the whole game's
# script: the same trace byte for byte but its settings line (which names each
# system's own settings file), the same exit code, and the same pictures at the
# same flips, as BMP (the pixels) and as PNG (our writer on both systems).
# usage: same_as_host.sh WINE_RUN WINE_PREFIX GAME_EXE HOST_GAME MEDIA INPUT WORK
set -eu
wine_run=$1 prefix=$2 game_exe=$3 host_game=$4 media=$5 input=$6 work=$7

args="--headless --seed 1 --input $input --trace trace.jsonl"
shots=""
for flip in 0 30 1500 4000 7000; do
    args="$args --shot $flip:shot$flip.bmp"
    shots="$shots shot$flip.bmp"
done
args="$args --shot 2500:shot2500.png"
shots="$shots shot2500.png"

rm -rf "$work"
for side in linux windows; do
    mkdir -p "$work/$side/config" "$work/$side/data"
    cp -R "$media" "$work/$side/media"
done
# Each finds the settings and data folders empty: the defaults on both.
linux_code=0
(cd "$work/linux" && XDG_CONFIG_HOME="$work/linux/config" XDG_DATA_DIRS="$work/linux/data" \
    "$host_game" $args) || linux_code=$?
windows_code=0
(cd "$work/windows" && sh "$wine_run" "$prefix" "$game_exe" $args) || windows_code=$?

faults=0
fault() {
    echo "$*"
    faults=$((faults + 1))
}
[ "$linux_code" -eq "$windows_code" ] ||
    fault "exit code: $windows_code on Windows, $linux_code on Linux"
for side in linux windows; do
    grep -v '^{"t":"settings"' "$work/$side/trace.jsonl" >"$work/$side.trace" ||
        fault "no trace from the $side game"
done
if ! cmp "$work/linux.trace" "$work/windows.trace"; then
    fault "the traces differ:"
    diff "$work/linux.trace" "$work/windows.trace" | head -n 20
fi
for shot in $shots; do
    if [ ! -f "$work/linux/$shot" ] || [ ! -f "$work/windows/$shot" ]; then
        fault "$shot is missing"
    elif ! cmp -s "$work/linux/$shot" "$work/windows/$shot"; then
        fault "$shot differs"
    fi
done
lines=$(wc -l <"$work/linux.trace")
if [ "$faults" -ne 0 ]; then
    echo "$faults faults; the runs are in $work"
    exit 1
fi
echo "the same $lines trace lines and the same pictures:$shots"

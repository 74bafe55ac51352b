#!/usr/bin/env bash
# Runs every fuzz target for the same time, all at once, and prints per target the
# executions, coverage (cov: edges, ft: features) and corpus size libFuzzer ends with.
# Fails when any target has a finding (its input is saved under <corpus-root>/findings).
#
#   fuzz/run_fuzzers.sh BUILD SECONDS CORPUS_ROOT [TARGET...]
#
# Each target starts from the seeds in fuzz/corpus/<target>/ (small hostile cases) and
# from the project's own files of its kind; new inputs go to CORPUS_ROOT/<target>/.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="$(cd "$1" && pwd)"
seconds="$2"
corpus_root="$3"
shift 3

# target | -max_len | -malloc_limit_mb | the project's own files it starts from
# A picture, sample or song that passes its check must not make SDL reserve more than
# a few hundred MiB; the level readers may take a 64 MiB level.
table=(
  "fuzz_load_level|1048576|1024|$build/media/lvl*.map"
  "fuzz_levelc_map|1048576|1024|$build/media/lvl*.map"
  "fuzz_levelc_tmx|1048576|1024|$root/media-src/levels/lvl*.tmx"
  "fuzz_text_tables|131072|256|$root/media-src/text/*.txt"
  "fuzz_input_script|1048576|512|$root/tests/levels/*.input"
  "fuzz_run_options|4096|256|"
  "fuzz_settings|65536|256|$build/dist/brumbix.cfg"
  "fuzz_bmp|4194304|256|$build/media/*.bmp"
  "fuzz_sample|6291456|256|$build/media/*.wav"
  "fuzz_song|1048576|256|$build/media/*.mod"
)

wanted=("$@")
chosen() {
  [[ ${#wanted[@]} -eq 0 ]] && return 0
  local w
  for w in "${wanted[@]}"; do [[ "$w" == "$1" ]] && return 0; done
  return 1
}

mkdir -p "$corpus_root/findings" "$corpus_root/logs"
corpus_root="$(cd "$corpus_root" && pwd)"
names=()
pids=()
for row in "${table[@]}"; do
  IFS='|' read -r name max_len malloc_mb own <<<"$row"
  binary="$build/fuzz/$name"
  chosen "$name" || continue
  if [[ ! -x "$binary" ]]; then
    echo "run_fuzzers: $binary is not built" >&2
    exit 1
  fi
  seeds="$build/fuzz-seeds/$name"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus_root/$name"
  if [[ -d "$here/corpus/$name" ]]; then
    cp "$here/corpus/$name"/* "$seeds"/ 2>/dev/null || true
  fi
  for file in $own; do
    [[ -f "$file" ]] && cp "$file" "$seeds/"
  done
  # Run from the build folder: the game's readers look for media/ there.
  (cd "$build" && exec "$binary" -max_total_time="$seconds" -max_len="$max_len" \
     -rss_limit_mb=2048 -malloc_limit_mb="$malloc_mb" -timeout=30 -print_final_stats=1 \
     -artifact_prefix="$corpus_root/findings/$name-" \
     "$corpus_root/$name" "$seeds") >"$corpus_root/logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done

failed=0
printf '%-18s %12s %7s %7s %8s %10s  %s\n' target executions cov ft corpus bytes result
for i in "${!names[@]}"; do
  name="${names[$i]}"
  log="$corpus_root/logs/$name.log"
  if wait "${pids[$i]}"; then result=ok; else result="FINDING (see $log)"; failed=1; fi
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)"
  # The last status line: "#N  DONE cov: C ft: F corp: U/Sb ..." (or the last pulse).
  status="$(grep -E '^#[0-9]+' "$log" | tail -n1)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")"
  corp="$(sed -n 's/.* corp: \([0-9]*\)\/\([0-9]*[a-zA-Z]*\).*/\1 \2/p' <<<"$status")"
  printf '%-18s %12s %7s %7s %8s %10s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" \
    "${corp% *}" "${corp#* }" "$result"
done
exit "$failed"

#!/usr/bin/env bash
# Runs every benchmark program of a release build folder, keeps their whole output in BUILD_DIR/bench/bench.log and
# prints one table of their results: job, floor, ratio (median and minimum over pairs run in turn), goal, verdict.
# Exits with 1 when a goal is missed. The window benchmarks run under Xvfb with openbox when both are there (the
# start-up goal is about X11 with a window manager), else on Qt's offscreen platform. Every program runs pinned to
# the processors in BENCH_CPUS (default 10,11), so that the two sides of each pair meet the same processors.
set -u
dir=${1:?usage: run-bench.sh BUILD_DIR}
cpus=${BENCH_CPUS:-10,11}
log="$dir/bench/bench.log"
: >"$log"
status=0

runtime=$(mktemp -d)  # Qt wants a private runtime folder; without one it warns on every start
export XDG_RUNTIME_DIR="$runtime"
display_pids=()
cleanup() {
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$runtime"
}
trap cleanup EXIT
if command -v Xvfb >/dev/null && command -v openbox >/dev/null && [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  display_pids+=($!)
  sleep 1
  DISPLAY=":$n" openbox >/dev/null 2>&1 &
  display_pids+=($!)
  sleep 1
  export DISPLAY=":$n"
fi

# program and its arguments: a few rounds each keep the whole run within a few minutes.
runs=(
  "bench_startup 21"
  "bench_list_startup 9"
  "bench_list_panel 5"
  "bench_segcode_gen 1000000 7"
  "bench_storage --benchmark_filter=none"
  "bench_core_emitters --benchmark_repetitions=3 --benchmark_report_aggregates_only=true"
)
for run in "${runs[@]}"; do
  program=${run%% *}
  [ -x "$dir/bench/$program" ] || continue
  echo "== $run" | tee -a "$log" >&2
  # shellcheck disable=SC2086 # the arguments are words
  if ! taskset -c "$cpus" "$dir/bench/$program" ${run#"$program"} >>"$log" 2>&1; then
    status=1
  fi
done

rows=$(grep -h $'^@row\t' "$log" | cut -f2-)
{
  printf 'job\tfloor\tratio median\tmin\tgoal\tverdict\n'
  printf '%s\n' "$rows"
} | column -t -s $'\t'
if grep -q $'\tFAIL$' <<<"$rows"; then
  status=1
fi
echo "(whole output: $log; display ${DISPLAY:-offscreen})"
exit $status

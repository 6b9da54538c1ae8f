#!/usr/bin/env bash
# Runs every libFuzzer target in DIR (executables named fuzz_*) for SECONDS each, all at once,
# seeded from fuzz/corpus/<target>. A crash in any target fails the run.
# With KEEP (a folder), each target's corpus, log and crash inputs stay in KEEP/<target> and a later run
# goes on from that corpus: the way to fuzz for hours, in several sittings.
set -u
dir=${1:?usage: run-fuzz.sh DIR SECONDS [KEEP]}
seconds=${2:-30}
keep=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work=$(cd "$keep" && pwd)
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

targets=$(find "$dir" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ -z "$targets" ]; then
  echo "run-fuzz: no fuzz targets in $dir"
  exit 1
fi

pids=()
names=()
for t in $targets; do
  name=$(basename "$t")
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  if [ -d "$root/fuzz/corpus/$name" ]; then cp -rn "$root/fuzz/corpus/$name/." "$work/$name/corpus/"; fi
  "$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/$name/artifacts/" \
    "$work/$name/corpus" >"$work/$name/log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -E '^stat::number_of_executed_units' "$work/$name/log" | awk '{print $2}')
    echo "fuzz $name: ok, ${runs:-?} runs in ${seconds}s, $(( ${runs:-0} / seconds )) exec/s"
  else
    echo "fuzz $name: FAILED"
    tail -40 "$work/$name/log"
    status=1
  fi
done
exit $status

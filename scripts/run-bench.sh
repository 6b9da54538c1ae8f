#!/usr/bin/env bash
# Runs every benchmark program in a release build folder.
set -eu
dir=${1:?usage: run-bench.sh BUILD_DIR}
for b in $(find "$dir/bench" -maxdepth 1 -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $(basename "$b")"
  "$b"
done

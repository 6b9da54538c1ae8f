#!/usr/bin/env bash
# Fails when a C++ source of ours differs from what clang-format (the root .clang-format) would write. The files are
# the ones `make format` rewrites: every .cpp and .h under src, tests, bench, fuzz and tools.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(find src tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no sources found"
  exit 1
fi

if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  printf '%s\n' "$report"
  count=$(printf '%s\n' "$report" | grep -oE '^[^:]+:[0-9]+:[0-9]+: error:' | cut -d: -f1 | sort -u | wc -l)
  echo "format: $count of ${#files[@]} file(s) differ from clang-format's layout; make format rewrites them"
  exit 1
fi
echo "format: ok (${#files[@]} files)"

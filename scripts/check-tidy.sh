#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the sources of src/, tools/ and tests/ as the debug build compiles
# them (its compile_commands.json), in parallel, and fails on any finding. A finding in a header is shown once, not
# once for each file that includes it.
# Usage: scripts/check-tidy.sh [build folder, build/debug by default]; TIDY_JOBS sets the parallelism (all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
jobs=${TIDY_JOBS:-$(nproc)}
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "tidy: $database: no such file; configure and build the debug build first (make build)"
  exit 1
fi

# The sources of ours, by their place in this tree whatever path the build gave them; generated ones (moc, rcc)
# live in the build folder and are left out.
files=()
while IFS= read -r file; do
  case "$(realpath -m --relative-to=. "$file")" in
    src/* | tools/* | tests/*) files+=("$file") ;;
  esac
done < <(sed -nE 's/^[[:space:]]*"file": "([^"]+)",?$/\1/p' "$database" | sort -u)
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: $database lists no source of src/, tools/ or tests/"
  exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each file's findings go to a file of their own, so that parallel runs do not mix their lines; a run that finds
# anything (every check is an error) or cannot parse its file leaves a mark.
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c '
  name=$(printf "%s" "$1" | tr / _)
  clang-tidy --quiet -p "$2" "$1" >"$3/$name.log" 2>&1 || touch "$3/$name.failed"' sh {} "$build" "$out"

# A finding starts at its "file:line:col: warning|error:" line and runs to the next one; its notes and source lines
# go with it. The same header reached through an include root's link or a relative path is one file.
declare -A seen=()
findings=0
while IFS= read -r -d '' block; do
  head=${block%%$'\n'*}
  path=${head%%:*}
  key="$(realpath -m --relative-to=. "$path"):${head#*:}"
  [ -n "${seen[$key]:-}" ] && continue
  seen[$key]=1
  findings=$((findings + 1))
  printf '%s\n%s\n' "$key" "${block#*$'\n'}"
done < <(cat "$out"/*.log | grep -vE '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$' |
  awk '/^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { if (block != "") printf "%s%c", block, 0; block = "" }
       { block = block $0 "\n" }
       END { if (block != "") printf "%s%c", block, 0 }' | grep -zE '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ')

mapfile -t failed < <(find "$out" -name '*.failed' | sort)
if [ "$findings" -gt 0 ] || [ ${#failed[@]} -gt 0 ]; then
  # A run that failed with no finding to show (a crash, a missing file) shows what it said instead.
  if [ "$findings" -eq 0 ]; then
    for mark in "${failed[@]}"; do cat "${mark%.failed}.log"; done
  fi
  echo "tidy: $findings finding(s); ${#failed[@]} of ${#files[@]} file(s) did not pass"
  exit 1
fi
echo "tidy: ok (${#files[@]} files)"

#!/usr/bin/env bash
# The window's program answers --help and --version without a display, and without one otherwise says in one line
# that a graphical session is needed and ends with status 1, instead of Qt's abort.
# Arguments: segcode, segcode-gen, the project version.
set -uo pipefail
segcode=$1
generator=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Runs segcode with no way to a display; extra environment first, then the arguments.
run() {
  local environment=()
  while [ $# -gt 0 ] && [[ $1 == *=* ]]; do
    environment+=("$1")
    shift
  done
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_RUNTIME_DIR="$work" "${environment[@]}" \
    "$segcode" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

run --version
[ $status -eq 0 ] || fail "--version ends with $status"
[ "$(cat "$work/out")" = "segcode $version" ] || fail "--version prints '$(cat "$work/out")'"
[ "$("$generator" --version)" = "segcode-gen $version" ] || fail "segcode-gen --version prints another version"

run --help
[ $status -eq 0 ] || fail "--help ends with $status"
usage=$(head -n 1 "$work/out")
[ "$usage" = "Usage: segcode [--help | --version]" ] || fail "--help prints '$usage'"
[ ! -s "$work/err" ] || fail "--help writes to standard error: $(cat "$work/err")"

message="segcode: a graphical session is needed: no display could be opened"
# No display named at all, and a display named that does not answer.
for display in "" "DISPLAY=:4711" "WAYLAND_DISPLAY=wayland-4711"; do
  run $display
  [ $status -eq 1 ] || fail "${display:-no display}: ends with $status"
  [ "$(cat "$work/err")" = "$message" ] || fail "${display:-no display}: standard error holds '$(cat "$work/err")'"
  [ ! -s "$work/out" ] || fail "${display:-no display}: standard output holds '$(cat "$work/out")'"
done
# Nothing was written to the user's folders on the way.
[ "$(ls -A "$work" | tr '\n' ' ')" = "err out " ] || fail "files left in HOME: $(ls -A "$work" | tr '\n' ' ')"
exit $failed

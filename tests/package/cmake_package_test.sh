#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds a small C firmware against it with find_package(segcode):
# the generated headers compile and hold the list's bytes, and a change to the list or the settings makes again
# exactly the headers that depend on it and the objects that include them.
# Arguments: the build folder, the firmware project's folder.
set -euo pipefail
build=$1
firmware=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cmake --install writes its manifest into the build folder; a user who may only read that folder cannot run it.
if [ ! -w "$build" ]; then
  echo "skipped: the build folder $build is not writable, and cmake --install writes its manifest there"
  exit 77
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp -R "$firmware" "$work/src"
# A firmware build starts from an empty environment of its own: only the prefix tells it where segcode lies.
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/configure.log" ||
  fail "configure: $(cat "$work/configure.log")"
grep -q "$work/prefix/bin/segcode-gen" "$work/build/build.ninja" ||
  fail "the build does not run the installed segcode-gen"

# Builds and prints the descriptions of the steps that ran, one a line.
steps() {
  cmake --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; return 1; }
  sed -n 's/^\[[0-9]*\/[0-9]*\] //p' "$work/build.log"
}
expect_steps() {
  local what=$1 ran=$2
  shift 2
  for step in "$@"; do
    case $step in
      !*) ! grep -qF -- "${step#!}" <<<"$ran" || fail "$what: '${step#!}' ran, and should not have: $ran" ;;
      *) grep -qF -- "$step" <<<"$ran" || fail "$what: '$step' did not run: $ran" ;;
    esac
  done
}
run() { "$work/build/firmware"; }

ran=$(steps) || fail "first build"
expect_steps "first build" "$ran" "Generating segments.h from segments.txt" "Generating led_map.h from segments.txt"
# '0' and '1' under a..h Direct in hex; '0' under 0abcdefg Inverse: only g dark, on BIT7.
[ "$(run)" = "63 6 128 7" ] || fail "first build prints '$(run)'"
ran=$(steps) || fail "second build"
[ -z "$ran" ] || fail "a build with nothing changed ran: $ran"

touch "$work/src/display/segments.txt"
ran=$(steps) || fail "build after touching the list"
expect_steps "touched list" "$ran" "Generating segments.h" "Generating led_map.h" "main.c.o" "map.c.o" "!other.c.o"

sed -i 's/^Invert=0/Invert=1/; s/^NOInvert=1/NOInvert=0/' "$work/src/display/SEGCODE.ini"
ran=$(steps) || fail "build after changing the settings"
expect_steps "changed settings" "$ran" "Generating segments.h" "!Generating led_map.h" "main.c.o" "!map.c.o" \
  "!other.c.o"
[ "$(run)" = "192 249 128 7" ] || fail "after the settings turned Inverse it prints '$(run)'"

printf '049=01100001\r\n' >>"$work/src/display/segments.txt"
if steps >/dev/null 2>&1; then fail "a list with code 49 twice was built"; fi
grep -qF "segments.txt:3: code 49 is already used on line 2" "$work/build.log" ||
  fail "the failed check does not say why: $(cat "$work/build.log")"

# The function refuses what it cannot do, at configure time, and says what.
mkdir "$work/bad"
cat >"$work/bad/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(bad NONE)
find_package(segcode REQUIRED)
segcode_generate(OUTPUT s.h LIST s.txt SETTINGS SEGCODE.ini WIRING abcdefgh)
CMAKE
if cmake -S "$work/bad" -B "$work/bad/build" -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/bad.log" 2>&1; then
  fail "SETTINGS and WIRING together were accepted"
fi
grep -qF "SETTINGS and WIRING exclude each other" "$work/bad.log" || fail "no reason given: $(cat "$work/bad.log")"
echo "ok"

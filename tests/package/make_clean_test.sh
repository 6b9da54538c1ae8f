#!/usr/bin/env bash
# The Makefile's newcomer paths: `make` alone lists the targets and builds nothing, and `make clean` removes the
# build but keeps the list and settings that the window of `make run` keeps beside its executable.
# Argument: the Makefile.
set -uo pipefail
makefile=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
cp "$makefile" "$work/Makefile"

# No scripts/ here: a default target that installed packages or built would fail.
listing=$(make -C "$work" --no-print-directory 2>&1) || fail "make alone fails: $listing"
for target in run test deb clean; do
  grep -q "^make $target " <<<"$listing" || fail "make alone does not list '$target': $listing"
done
[ ! -e "$work/build" ] || fail "make alone made build/"

make -C "$work" --no-print-directory clean >/dev/null 2>&1 || fail "make clean without a build fails"
[ ! -e "$work/build" ] || fail "make clean without a build made build/"

app="$work/build/debug/src/app"
mkdir -p "$app" "$work/build/deb/package"
printf '048=11111100\r\n' >"$app/ListLEDstste.txt"
printf '[LED]\r\nInvert=1\r\n' >"$app/SEGCODE.ini"
touch "$app/segcode" "$work/build/debug/CMakeCache.txt" "$work/build/deb/package/segcode_0.2.0_amd64.deb"
make -C "$work" --no-print-directory clean >/dev/null 2>&1 || fail "make clean fails"
[ "$(cat "$app/ListLEDstste.txt")" = "$(printf '048=11111100\r')" ] || fail "the list was not kept"
[ "$(cat "$app/SEGCODE.ini")" = "$(printf '[LED]\r\nInvert=1\r')" ] || fail "the settings were not kept"
left=$(cd "$work/build" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./debug ./debug/src ./debug/src/app ./debug/src/app/ListLEDstste.txt ./debug/src/app/SEGCODE.ini " ] ||
  fail "make clean left: $left"

make -C "$work" --no-print-directory distclean >/dev/null 2>&1 || fail "make distclean fails"
[ ! -e "$work/build" ] || fail "make distclean kept build/"
exit $failed

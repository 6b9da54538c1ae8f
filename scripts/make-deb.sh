#!/usr/bin/env bash
# Builds the Debian package in the given folder: a release build with Debian's hardening flags (as dpkg-buildflags
# gives them to every package), then CPack's DEB generator. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build/deb}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# The flags are read at the first configure only, so a folder made with other flags starts afresh; one made with
# these is built again incrementally.
flags="$CFLAGS|$CXXFLAGS|$LDFLAGS"
if [ "$(cat "$folder/deb-flags" 2>/dev/null)" != "$flags" ]; then rm -rf "$folder"; fi
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSEGCODE_BUILD_TESTS=OFF -DSEGCODE_WERROR=ON \
  -DSEGCODE_REQUIRE_MAN_PAGES=ON >/dev/null
echo "$flags" >"$folder/deb-flags"
cmake --build "$folder"
(cd "$folder" && cpack >/dev/null)
ls "$folder"/package/segcode_*.deb

#!/usr/bin/env bash
# Shows the window as a user sees it, with a small list loaded, and saves a picture of it.
# usage: screenshot.sh PATH/TO/segcode OUTPUT.png
set -euo pipefail
exe=$(realpath "${1:?usage: screenshot.sh EXECUTABLE OUTPUT.png}")
out=${2:?usage: screenshot.sh EXECUTABLE OUTPUT.png}
mkdir -p "$(dirname "$out")"
out=$(realpath "$out")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/segcode"
# A few digit patterns, lines ending in CR LF as the program writes them.
printf '%s\r\n' 048=11111100 049=01100000 050=11011010 051=11110010 052=01100110 053=10110110 \
  054=10111110 055=11100000 056=11111110 057=11110110 >"$work/ListLEDstste.txt"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
work=$1
out=$2
"$work/segcode" &
pid=$!
# The window is found by the process id it carries, not by its Cyrillic title, which xwininfo cannot show without a
# UTF-8 locale (LANG is unset on a minimal system).
window_of_pid() {
  local candidate
  for candidate in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
    if xprop -id "$candidate" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $1" &&
      xwininfo -id "$candidate" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$candidate"
      return
    fi
  done
}
id=""
for _ in $(seq 1 100); do
  id=$(window_of_pid "$pid")
  [ -n "$id" ] && break
  sleep 0.1
done
if [ -z "$id" ]; then
  echo "screenshot: the window did not appear" >&2
  kill "$pid"
  exit 1
fi
sleep 1  # let the first paint and the start-up load finish
# Draw the letter A (segments a, b, c, e, f, g) and give it its code, as a user would.
for panel in "312 48" "344 76" "344 132" "280 132" "280 76" "312 104"; do
  xdotool mousemove --window "$id" $panel click 1
done
xdotool mousemove --window "$id" 460 103 click 1 key ctrl+a type 65
xdotool mousemove --window "$id" 520 20
sleep 0.5
geometry=$(xwininfo -id "$id")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
# The sample folder is thrown away, so the program need not save on its way out.
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh" "$work" "$out"
echo "screenshot: $out"

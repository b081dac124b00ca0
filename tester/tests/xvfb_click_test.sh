#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the real tester window on a private Xvfb display with a real mouse
# pointer: clicks the arrows with xdotool, takes screenshots of the window and
# checks pixels of the frame and of the test line in them.
# Usage: xvfb_click_test.sh PENDRIL_TESTER [SCREENSHOT.png]
# With SCREENSHOT.png, keeps the window at pen width 3, pattern 1 there.
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail

tester=$1
keep=${2:-}
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "xvfb_click_test: $tool not installed, skipped"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {  # the tester first, then its display
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 5.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

QT_QPA_PLATFORM=xcb "$tester" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pendril dash - dot tester$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT

failures=0
shot() {  # shot NAME: the window's client area as $work/NAME.png
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$1.png"
}
pixel() {  # pixel NAME X Y: RRGGBB of a pixel of the client area
  local hex
  hex=$(convert "$work/$1.png" -format '%[hex:u.p{'"$2,$3"'}]' info:)
  echo "${hex:0:6}"
}
# check NAME X Y RRGGBB [X Y RRGGBB ...]: takes screenshots until every pixel
# is as expected, for at most 20 seconds (the window repaints after the
# events that xdotool sent, at its own pace).
check() {
  local name=$1 tries wrong got i
  shift
  for tries in $(seq 80); do
    shot "$name"
    wrong=""
    local args=("$@")
    for ((i = 0; i < ${#args[@]}; i += 3)); do
      got=$(pixel "$name" "${args[i]}" "${args[i + 1]}")
      [ "$got" = "${args[i + 2]}" ] || wrong+=" ${args[i]},${args[i + 1]} is $got, want ${args[i + 2]};"
    done
    [ -z "$wrong" ] && return 0
    sleep 0.25
  done
  echo "FAIL $name:$wrong"
  failures=$((failures + 1))
}
click() {  # click X Y TIMES: left clicks at a point of the client area
  xdotool mousemove --window "$window" "$1" "$2"
  for _ in $(seq "$3"); do xdotool click 1; sleep 0.05; done
}

# Drawing-area pixel (x, y) is window pixel (8 + x, 8 + y).
check start \
  6 6 000000 \
  570 70 808080 \
  $((8 + 15)) $((8 + 30)) 000000 \
  $((8 + 545)) $((8 + 30)) 000000 \
  $((8 + 15)) $((8 + 31)) FFFFFF \
  $((8 + 20)) $((8 + 31)) F0F0FF

# Pen width 3, pattern 1: dots of 3 x 3 pixels, 3 pixels apart.
click 320 85 2
click 321 125 1
check width3 \
  $((8 + 16)) $((8 + 29)) 000000 \
  $((8 + 17)) $((8 + 31)) 000000 \
  $((8 + 19)) $((8 + 30)) FFFFFF \
  $((8 + 22)) $((8 + 30)) 000000 \
  $((8 + 16)) $((8 + 28)) FFFFFF
[ -n "$keep" ] && cp "$work/width3.png" "$keep"

# Past the top: width 15, the lone dashes are discs 15 pixels across, 30 apart.
click 320 85 20
click 321 140 3
click 321 125 1
check width15 \
  $((8 + 22)) $((8 + 23)) 000000 \
  $((8 + 22)) $((8 + 22)) FFFFFF \
  $((8 + 37)) $((8 + 30)) FFFFFF \
  $((8 + 52)) $((8 + 37)) 000000

# The window keeps its layout when it grows.
xdotool windowsize "$window" 900 400
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"
check larger \
  6 6 000000 \
  570 70 808080 \
  $((8 + 22)) $((8 + 23)) 000000

[ "$failures" -eq 0 ] || exit 1
echo "xvfb_click_test: all pixels as expected"

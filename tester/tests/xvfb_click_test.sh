#!/usr/bin/env bash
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
  sleep 0.5
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$1.png"
}
expect() {  # expect NAME X Y RRGGBB: a pixel of the client area
  local got
  got=$(convert "$work/$1.png" -format '%[hex:u.p{'"$2,$3"'}]' info:)
  got=${got:0:6}
  if [ "$got" != "$4" ]; then
    echo "FAIL $1: pixel $2, $3 is $got, want $4"
    failures=$((failures + 1))
  fi
}
click() {  # click X Y TIMES: left clicks at a point of the client area
  xdotool mousemove --window "$window" "$1" "$2"
  for _ in $(seq "$3"); do xdotool click 1; sleep 0.05; done
}

# Drawing-area pixel (x, y) is window pixel (8 + x, 8 + y).
shot start
expect start 6 6 000000
expect start 570 70 808080
expect start $((8 + 15)) $((8 + 30)) 000000
expect start $((8 + 545)) $((8 + 30)) 000000
expect start $((8 + 15)) $((8 + 31)) FFFFFF
expect start $((8 + 20)) $((8 + 31)) F0F0FF

# Pen width 3, pattern 1: dots of 3 x 3 pixels, 3 pixels apart.
click 320 85 2
click 321 125 1
shot width3
expect width3 $((8 + 16)) $((8 + 29)) 000000
expect width3 $((8 + 17)) $((8 + 31)) 000000
expect width3 $((8 + 19)) $((8 + 30)) FFFFFF
expect width3 $((8 + 22)) $((8 + 30)) 000000
expect width3 $((8 + 16)) $((8 + 28)) FFFFFF
[ -n "$keep" ] && cp "$work/width3.png" "$keep"

# Past the top: width 15, the lone dashes are discs 15 pixels across, 30 apart.
click 320 85 20
click 321 140 3
click 321 125 1
shot width15
expect width15 $((8 + 22)) $((8 + 23)) 000000
expect width15 $((8 + 22)) $((8 + 22)) FFFFFF
expect width15 $((8 + 37)) $((8 + 30)) FFFFFF
expect width15 $((8 + 52)) $((8 + 37)) 000000

# The window keeps its layout when it grows.
xdotool windowsize "$window" 900 400
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"
shot larger
expect larger 6 6 000000
expect larger 570 70 808080
expect larger $((8 + 22)) $((8 + 23)) 000000

[ "$failures" -eq 0 ] || exit 1
echo "xvfb_click_test: all pixels as expected"

#!/usr/bin/env bash
# Starts the real vindrel under Xvfb on a fixture folder of several file types (through the
# settings file it remembers its criteria in), lets it search and photograph its window (each
# page in turn), and checks every picture is a PNG of the window's size and that the window
# wrote its settings back.
set -euo pipefail

program=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"
rm -f "$out"/window*.png

# One line for the case without a display, checked before any display exists.
if message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1); then
  echo "smoke: vindrel started without a display" >&2
  exit 1
fi
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || { echo "smoke: expected one line, got: $message" >&2; exit 1; }
grep -q 'vindrel-find' <<<"$message" || { echo "smoke: the message does not name vindrel-find" >&2; exit 1; }

# A display that is named but cannot be opened (no server on it): the same kind of line and
# exit status 1, not Qt's abort.
runtime=$(mktemp -d)
status=0
message=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4791 XDG_RUNTIME_DIR="$runtime" "$program" 2>&1) || status=$?
rmdir "$runtime"
[ "$status" -eq 1 ] || { echo "smoke: exit status $status with a display that cannot be opened: $message" >&2; exit 1; }
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || { echo "smoke: expected one line, got: $message" >&2; exit 1; }
grep -q 'vindrel-find' <<<"$message" || { echo "smoke: the message does not name vindrel-find" >&2; exit 1; }

# Files of several types, and settings of our own: never the user's.
fixture="$out/files"
config="$out/config"
rm -rf "$fixture" "$config"
mkdir -p "$fixture/folder" "$config/Vindrel"
for name in notes.txt picture.png paper.pdf script.sh page.html sheet.csv archive.zip sound.mp3; do
  printf 'x\n' >"$fixture/$name"
done
cat >"$config/Vindrel/vindrel.conf" <<CONF
[Name]
FileName=*
Location=$fixture/
[Attributes]
Directory=grayed
CONF

log="$out/run.log"
VINDREL_SCREENSHOT="$out/window.png" XDG_CONFIG_HOME="$config" timeout 60 \
  xvfb-run -a -s '-screen 0 1280x1024x24' env -u QT_QPA_PLATFORM "$program" >"$log" 2>"$out/stderr.log" || {
  echo "smoke: vindrel did not finish cleanly" >&2
  cat "$log" "$out/stderr.log" >&2
  exit 1
}

size=$(sed -n 's/^window \([0-9]*x[0-9]*\)$/\1/p' "$log")
[ -n "$size" ] || { echo "smoke: the window never reported its size" >&2; cat "$log" >&2; exit 1; }
width=${size%x*}
height=${size#*x}
[ "$width" -ge 560 ] && [ "$height" -ge 400 ] || { echo "smoke: window $size is below 560x400" >&2; exit 1; }

# Width and height are the big-endian words at bytes 16 and 20 of a PNG's header.
png_size() {
  local hex
  hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}
for shot in window.png window-2.png window-3.png window-4.png; do
  file="$out/$shot"
  [ -s "$file" ] || { echo "smoke: $shot is missing" >&2; exit 1; }
  [ "$(od -An -tx1 -N8 "$file" | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "smoke: $shot is not a PNG" >&2; exit 1; }
  got=$(png_size "$file")
  [ "$got" = "$size" ] || { echo "smoke: $shot is $got, the window $size" >&2; exit 1; }
done

# Closing wrote the criteria and the window's size back.
grep -q "^Width=$width\$" "$config/Vindrel/vindrel.conf" || { echo "smoke: the window did not remember its size" >&2; exit 1; }
grep -q '^FileName=\*$' "$config/Vindrel/vindrel.conf" || { echo "smoke: the window did not remember its criteria" >&2; exit 1; }
echo "smoke: 4 screenshots of the ${size} window in $out"

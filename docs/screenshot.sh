#!/usr/bin/env bash
# Regenerates docs/main-window.png: the main window just after it has converted ドレミ,
# on a virtual X display of its own. Run after a build (build/vorivuv); needs xvfb-run,
# xclip, xwininfo and ImageMagick's import (bash scripts/install-deps.sh --docs).
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/vorivuv
out=docs/main-window.png
caption='Rivu着信音ファイル変換'

if [ "${1:-}" != --on-display ]; then
  [ -x "$program" ] || { echo "screenshot.sh: $program is missing: build first" >&2; exit 1; }
  for tool in xvfb-run xclip xwininfo import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing: bash scripts/install-deps.sh --docs" >&2; exit 1; }
  done
  exec xvfb-run -a -s '-screen 0 640x480x24' bash "$0" --on-display
fi

# On the virtual display: the text on the clipboard, the program started with /CIN (it
# converts the clipboard's text at once), its window photographed, the program ended.
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" XDG_RUNTIME_DIR="$work"  # not the user's
# The window alone, without the piano roll beside it (docs/pianoroll.png shows that).
mkdir -p "$work/vorivuv" && printf '[View]\nPianoRoll=false\n' >"$work/vorivuv/vorivuv.conf"
printf 'ドレミ' | xclip -selection clipboard 2>/dev/null  # serves the clipboard until the display ends
"$program" /CIN &
pid=$!

window=
for _ in $(seq 100); do
  window=$(xwininfo -name "$caption" 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot.sh: the window did not appear" >&2; exit 1; }
sleep 1  # the first paint
import -window "$window" "$out"
echo "screenshot.sh: wrote $out"

#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop gets: the two
# programs and the window program's helper in libexec, a menu entry desktop-file-validate
# accepts, MIME types that xmllint and update-mime-database accept (with the .MLD magic and
# both globs), the icon at every size as a PNG of that size plus the SVG, and man pages that
# render without a warning.
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR="$dest" cmake --install "$build" >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
root=$dest$prefix
share=$root/share

for program in vorivuv vorivuv-conv; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not installed"
done
# The window program's helper is private to it, where it looks for it from its own folder.
[ -x "$root/bin/../libexec/vorivuv/vorivuv-clipkeeper" ] || fail "libexec/vorivuv/vorivuv-clipkeeper is not installed"
[ ! -e "$root/bin/vorivuv-clipkeeper" ] || fail "the helper vorivuv-clipkeeper is installed among the programs"
"$root/bin/vorivuv-conv" --version >/dev/null || fail "the installed vorivuv-conv does not run"

desktop=$share/applications/vorivuv.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate reports: $report"
grep -qx 'Exec=vorivuv %f' "$desktop" || fail "the menu entry does not open files (Exec=vorivuv %f)"
grep -q '^Name\[ja\]=' "$desktop" || fail "the menu entry has no Japanese name"

mime=$share/mime/packages/vorivuv.xml
report=$(xmllint --noout "$mime" 2>&1) || fail "xmllint: $report"
[ -z "$report" ] || fail "xmllint reports: $report"
report=$(XDG_DATA_DIRS="$share" update-mime-database "$share/mime" 2>&1) || fail "update-mime-database: $report"
[ -z "$report" ] || fail "update-mime-database reports: $report"
for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
  [ -f "$share/mime/$type.xml" ] || fail "the menu entry's type $type is not defined"
done
grep -q ':audio/x-vorivuv-mld:\*\.mld$' "$share/mime/globs2" || fail "no glob *.mld"
grep -q ':text/x-vorivuv-omd:\*\.omd$' "$share/mime/globs2" || fail "no glob *.omd"
grep -aq 'MDL0' "$share/mime/magic" || fail "no magic MDL0 for .MLD files"
grep -aq 'AFMML' "$share/mime/magic" || fail "no magic AFMML for .OMD files"

icons=$share/icons/hicolor
[ -f "$icons/scalable/apps/vorivuv.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/vorivuv.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  # The PNG signature, then the IHDR chunk's width and height (big-endian).
  read -r -a bytes <<<"$(od -An -tu1 -w24 -N24 "$png")"
  [ "${bytes[1]} ${bytes[2]} ${bytes[3]}" = "80 78 71" ] || fail "$png is no PNG"
  width=$(( (bytes[18] << 8) + bytes[19] ))
  height=$(( (bytes[22] << 8) + bytes[23] ))
  [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height"
done

for page in man1/vorivuv.1:NAME man1/vorivuv-conv.1:NAME ja/man1/vorivuv.1:名前 ja/man1/vorivuv-conv.1:名前; do
  file=$share/man/${page%%:*}
  heading=${page##*:}
  if [ ! -f "$file" ]; then
    fail "no man page ${page%%:*}"
    continue
  fi
  errors=$(mktemp)
  text=$(LANG=C.UTF-8 LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$errors") || fail "man -l ${page%%:*} failed"
  [ -s "$errors" ] && fail "man -l ${page%%:*} warns: $(head -3 "$errors")"
  rm -f "$errors"
  grep -q "^$heading" <<<"$text" || fail "man -l ${page%%:*} shows no $heading section"
done

[ "$failures" -eq 0 ] || exit 1
echo "installed and checked under $prefix"

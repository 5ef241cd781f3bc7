#!/usr/bin/env bash
# Installs the Debian packages vorivuv needs, by what they are needed for. Safe to run
# again: apt-get skips what is already there.
#   (no option)      building and testing: --build --test (what scripts/test.sh uses)
#   --run            running the built programs: Qt, FluidSynth and a SoundFont,
#                    libsndfile, cairo, libxml2, xcb, a Japanese font
#   --build          --run, and the compiler, CMake, Ninja, the libraries' headers and
#                    gettext (vorivuv-conv's message catalogues)
#                    (what scripts/start.sh uses)
#   --test           --build, and GoogleTest, clang for the fuzzers, a virtual X server
#                    and xclip
#   --with-browser   also the headless browser the HTML page test renders with (large)
#   --bench          the libraries the benchmarks compare against
#   --docs           what docs/screenshot.sh needs
set -euo pipefail

run=(
  libqt6widgets6 libqt6svg6 qt6-qpa-plugins
  libfluidsynth3 fluidsynth timgm6mb-soundfont
  libsndfile1 libcairo2 libxml2 libxcb1
  fonts-ipafont-gothic
  qt6-translations-l10n   # Qt's own dialogs and menus in Japanese
)
build=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libfluidsynth-dev libsndfile1-dev libcairo2-dev libxml2-dev libxcb1-dev
  gettext
  librsvg2-bin            # the icons, rendered from the SVG
)
test=(
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  xvfb xauth xclip x11-utils
  libxml2-utils
  # the install test: desktop entry, MIME types and man pages checked
  desktop-file-utils shared-mime-info man-db groff-base
)
browser=(chromium)
bench=(libbenchmark-dev libre2-dev libonig-dev)
docs=(xvfb xauth xclip x11-utils imagemagick)

packages=()
[ $# -gt 0 ] || set -- --test
for arg in "$@"; do
  case "$arg" in
    --run) packages+=("${run[@]}") ;;
    --build) packages+=("${run[@]}" "${build[@]}") ;;
    --test) packages+=("${run[@]}" "${build[@]}" "${test[@]}") ;;
    --with-browser) packages+=("${browser[@]}") ;;
    --bench) packages+=("${bench[@]}") ;;
    --docs) packages+=("${docs[@]}") ;;
    *) echo "install-deps.sh: unknown option '$arg'" >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

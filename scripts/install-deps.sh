#!/usr/bin/env bash
# Installs the Debian packages vorivuv needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
#   --with-browser   also install the headless browser the HTML page test renders with
#                    (large; only the test run needs it)
set -euo pipefail

with_browser=0
for arg in "$@"; do
  case "$arg" in
    --with-browser) with_browser=1 ;;
    *) echo "install-deps.sh: unknown option '$arg'" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-qpa-plugins
  qt6-translations-l10n          # Qt's own dialogs and menus in Japanese (run time)
  librsvg2-bin                   # the icons, rendered from the SVG at build time
  libgl-dev
  libfluidsynth-dev timgm6mb-soundfont libsndfile1-dev
  fluidsynth
  libcairo2-dev
  fonts-ipafont-gothic
  libxcb1-dev
  xvfb xauth xclip x11-utils
  libre2-dev libonig-dev
  libxml2-dev
  # the install test: desktop entry, MIME types and man pages checked
  desktop-file-utils libxml2-utils shared-mime-info man-db groff-base
)

# Only for the tests: Chromium renders the exported HTML page headless.
browser_packages=(chromium)
if [ "$with_browser" = 1 ]; then
  packages+=("${browser_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

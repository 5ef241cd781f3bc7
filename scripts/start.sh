#!/usr/bin/env bash
# Sets up this machine, builds vorivuv and starts it. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

# What running needs, and the compiler and build tools; the tests are not built.
bash scripts/install-deps.sh --build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORIVUV_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"

if [ -x build/vorivuv ]; then
  # Started through sudo from a desktop: open the window as the person who asked, whose
  # desktop it is (root is often not let onto it). Without a display the program itself
  # says what to do.
  if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] &&
     [ -n "${DISPLAY:-}" ] && sudo -u "$SUDO_USER" test -x build/vorivuv 2>/dev/null; then
    exec sudo -u "$SUDO_USER" --preserve-env=DISPLAY,XAUTHORITY build/vorivuv "$@"
  fi
  exec build/vorivuv "$@"
fi
exec build/vorivuv-conv --help

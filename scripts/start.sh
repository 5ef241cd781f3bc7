#!/usr/bin/env bash
# Sets up this machine, builds vorivuv and starts it. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ -x build/vorivuv ]; then
  exec build/vorivuv "$@"
fi
exec build/vorivuv-conv --help

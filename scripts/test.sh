#!/usr/bin/env bash
# Sets up this machine and runs every test: the normal build, then the whole suite again
# built with AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test --with-browser

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# From a ctest log: the number of tests it ran ("100% tests passed, 0 tests failed out of
# 234") and the number of those skipped (listed under "The following tests did not run:"
# as "  158 - Suite.Name (Skipped)").
ran() { sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$1" | tail -n 1; }
skipped() { grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$1" || true; }

echo "== build =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORIVUV_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
echo "== tests =="
ctest --test-dir build --output-on-failure -j "$jobs" | tee "$logs/tests"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORIVUV_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" | tee "$logs/asan"

if [ -f fuzz/CMakeLists.txt ] && [ "${VORIVUV_SKIP_FUZZ:-0}" != 1 ]; then
  echo "== fuzzers, a short run each =="
  bash fuzz/run.sh "${VORIVUV_FUZZ_SECONDS:-8}" | tee "$logs/fuzz"
fi

# Every step above stops the script on a failure, so reaching here means all passed.
fuzzed=$(grep -c '^== .*_fuzz: ' "$logs/fuzz" 2>/dev/null || true)
skips=$(( $(skipped "$logs/tests") + $(skipped "$logs/asan") ))
total=$(( $(ran "$logs/tests") + $(ran "$logs/asan") + ${fuzzed:-0} - skips ))
echo
echo "tests: ${total} passed, 0 failed, ${skips} skipped"

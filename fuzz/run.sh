#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*_fuzz.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, then runs each for the given number of seconds,
# starting from a scratch copy of its seed corpus fuzz/corpus/<name>/ (the repository is
# never written to). Exits non-zero when a fuzzer reports a crash, undefined behaviour, a
# leak, a timeout or running out of memory; the input is kept in build-fuzz/findings/.
#
#   bash fuzz/run.sh 60                      # one minute per target
#   bash fuzz/run.sh 300 mld_fuzz omd_fuzz   # only these targets
set -euo pipefail
seconds=${1:?usage: bash fuzz/run.sh SECONDS-PER-TARGET [TARGET...]}
shift
cd "$(dirname "$0")/.."
root=$(pwd)

targets=()
if [ $# -gt 0 ]; then
  targets=("$@")
else
  for source in fuzz/*_fuzz.cpp; do
    [ -e "$source" ] && targets+=("$(basename "$source" .cpp)")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORIVUV_FUZZ=ON -DVORIVUV_GUI=OFF -DVORIVUV_TESTS=OFF -DVORIVUV_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/findings
status=0
for target in "${targets[@]}"; do
  corpus="$scratch/$target"
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$target" ]; then
    cp -r "fuzz/corpus/$target/." "$corpus/"
  fi
  echo "== $target: ${seconds}s =="
  # TMPDIR: a target's own scratch files go into the scratch folder too, and are removed with it.
  if ! TMPDIR="$scratch" ASAN_OPTIONS=abort_on_error=1 LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$target-"; then
    echo "$target found a problem: the input is in build-fuzz/findings/"
    status=1
  fi
done
exit "$status"

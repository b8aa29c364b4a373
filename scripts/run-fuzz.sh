#!/bin/sh
# Builds the letter-tree parser's libFuzzer target with clang in its own build directory
# and runs it on the seed corpus. Fails when the fuzzer finds a crash.
#   scripts/run-fuzz.sh [SECONDS]          (default 10)
#   BUILD_DIR=... overrides the build directory (default build-fuzz).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${BUILD_DIR:-"$root/build-fuzz"}
fuzz="$root/tools/fuzz"

CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLETTERLOFT_FUZZ=ON -DLETTERLOFT_BENCH=OFF >/dev/null
cmake --build "$build" --target letter_tree_fuzz

# New inputs go to a working corpus in the build directory; the committed seeds stay as
# they are.
mkdir -p "$build/fuzz-corpus" "$build/fuzz-artifacts"
"$build/tools/fuzz/letter_tree_fuzz" -max_total_time="$seconds" -dict="$fuzz/tree.dict" \
  -artifact_prefix="$build/fuzz-artifacts/" "$build/fuzz-corpus" "$fuzz/corpus"

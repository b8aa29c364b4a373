#!/bin/sh
# Builds the libFuzzer targets (one per parser of outside input, tools/fuzz/) with clang in
# their own build directory and runs each on its committed seed corpus. Fails when a
# fuzzer finds a crash, a hang or a leak; the input that did it is left in the build
# directory's fuzz-artifacts/.
#   scripts/run-fuzz.sh [SECONDS]           each target SECONDS (default 5): the smoke run
#   scripts/run-fuzz.sh --long [SECONDS]    each target SECONDS (default 300)
#   FUZZ_TARGETS="prefs script" ...         only these targets
#   BUILD_DIR=... overrides the build directory (default build-fuzz).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=5
if [ "${1:-}" = --long ]; then
  seconds=300
  shift
fi
seconds=${1:-$seconds}
build=${BUILD_DIR:-"$root/build-fuzz"}
fuzz="$root/tools/fuzz"
targets=${FUZZ_TARGETS:-"prefs script command_line remote_values ad_settings letter_weights alphabet word_list letter_tree png"}

CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLETTERLOFT_FUZZ=ON -DLETTERLOFT_BENCH=OFF >/dev/null
set --
for t in $targets; do set -- "$@" "${t}_fuzz"; done
cmake --build "$build" --target "$@"

# New inputs go to a working corpus per target in the build directory; the committed seeds
# stay as they are.
for t in $targets; do
  work="$build/fuzz-corpus/$t"
  mkdir -p "$work" "$build/fuzz-artifacts"
  dict=
  [ -f "$fuzz/$t.dict" ] && dict="-dict=$fuzz/$t.dict"
  echo "==> fuzzing $t for ${seconds}s"
  # shellcheck disable=SC2086
  "$build/tools/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 $dict -artifact_prefix="$build/fuzz-artifacts/$t-" "$work" "$fuzz/corpus/$t" \
    2>"$build/fuzz-$t.log" || { tail -40 "$build/fuzz-$t.log" >&2; echo "fuzz: $t failed" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz-$t.log" | tr '\n' ' '
  echo
done

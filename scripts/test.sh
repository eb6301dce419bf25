#!/usr/bin/env bash
# Builds and runs every test: a normal build, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the standard-library parts (the link above all) under
# ThreadSanitizer, and the libFuzzer targets for a bounded time under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
fuzz_seconds=${FUZZ_SECONDS:-30}

total=0
failed_stages=()

# run_ctest DIR [PREFIX...]: runs the tests of one build, adds their count to the total.
run_ctest() {
  local dir=$1; shift
  local log n
  log=$(mktemp)
  if "$@" ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 300 2>&1 | tee "$log"; then :; else
    failed_stages+=("$dir")
  fi
  n=$(sed -n 's/.*tests passed, [0-9]* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n1)
  total=$((total + ${n:-0}))
  rm -f "$log"
}

configure_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DDSP_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

echo "=== normal build"
configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The tests write only into folders of their own: run with a fresh empty home, it stays empty,
# and no file appears in the folders they run in or in the sources.
test_home=$(mktemp -d)
since=$(mktemp)
HOME=$test_home run_ctest build
# Test discovery rewrites its lists of test names beside the test programs.
strays=$( (find "$test_home" -mindepth 1
  find build/tests -newer "$since" ! -type d ! -name '*_tests.cmake'
  find . \( -path './build*' -o -path ./.git \) -prune -o -newer "$since" ! -type d -print) 2>&1)
if [ -n "$strays" ]; then
  echo "files written outside the tests' own folders:"
  echo "$strays"
  failed_stages+=("build (files outside the tests' folders)")
fi
rm -rf "$test_home" "$since"

echo "=== address and undefined-behaviour sanitizers"
configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DDSP_SANITIZE=address,undefined -DDSP_BENCH=OFF
run_ctest build-asan

echo "=== thread sanitizer (everything without Qt: link, unit, serial layer, simulated unit, curves, editor core)"
# Recent kernels randomise mmap beyond what this TSan runtime maps; setarch -R keeps it sane.
configure_build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDSP_GUI=OFF -DDSP_SANITIZE=thread -DDSP_BENCH=OFF
if setarch "$(uname -m)" -R true 2>/dev/null; then
  run_ctest build-tsan setarch "$(uname -m)" -R
else
  run_ctest build-tsan
fi

echo "=== fuzz targets, ${fuzz_seconds} s each"
fuzz_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDSP_FUZZ=ON -DDSP_SANITIZE=address,undefined -DDSP_BENCH=OFF
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
configure_build build-fuzz -DDSP_GUI=OFF "${fuzz_flags[@]}"
# The loaders of the instrument library's Qt parts need the GUI build; only their targets are
# built there, the rest of it is covered above.
qt_fuzz_targets=(strip_chart_file property_file stored_form)
cmake -S . -B build-fuzz-gui -G Ninja -DDSP_WERROR=ON -DDSP_GUI=ON "${fuzz_flags[@]}" >/dev/null
cmake --build build-fuzz-gui -j"$jobs" --target "${qt_fuzz_targets[@]/#/fuzz_}"
fuzz_pids=()
fuzz_names=()
fuzz_logs=()
for bin in build-fuzz/tests/fuzz_* build-fuzz-gui/tests/fuzz_*; do
  [ -x "$bin" ] || continue
  name=${bin##*/fuzz_}
  work=$(mktemp -d)
  [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$work/"
  # Property files are seeded with the controls' golden files as well.
  [ "$name" = property_file ] && cp tests/instruments/golden/*.txt "$work/"
  log="${bin%/tests/*}/$name.log"
  # Fontconfig keeps what it looked up for each new font, charset or language for good, and
  # reports it as leaked at the end; in the targets of the Qt parts leaks are left to the test
  # stages above.
  leaks=1
  [[ " ${qt_fuzz_targets[*]} " == *" $name "* ]] && leaks=0
  # A target that needs a file writes it below TMPDIR, a folder of its own.
  TMPDIR=$(mktemp -d) ASAN_OPTIONS=detect_leaks=$leaks "$bin" "$work" -max_total_time="$fuzz_seconds" \
    -rss_limit_mb=2048 -print_final_stats=1 > "$log" 2>&1 &
  fuzz_pids+=($!)
  fuzz_names+=("$name")
  fuzz_logs+=("$log")
done
fuzz_failed=0
for i in "${!fuzz_pids[@]}"; do
  if wait "${fuzz_pids[$i]}"; then
    echo "fuzz ${fuzz_names[$i]}: clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "${fuzz_logs[$i]}" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz ${fuzz_names[$i]}: FAILED"; tail -n 60 "${fuzz_logs[$i]}"
    fuzz_failed=$((fuzz_failed + 1))
  fi
done
[ "$fuzz_failed" -eq 0 ] || failed_stages+=(fuzz)

echo
if [ ${#failed_stages[@]} -eq 0 ]; then
  echo "all stages clean: ${#fuzz_names[@]} fuzz targets"
  echo "tests: $total passed, 0 failed"
  exit 0
fi
echo "failed stages: ${failed_stages[*]}"
echo "tests: failures in ${#failed_stages[@]} stages"
exit 1

#!/usr/bin/env bash
# Runs the curve benchmark on one core beside scipy.signal.sosfreqz and prints the ratio of the
# two medians of CPU time per channel (seven repetitions each). scipy times its evaluation of the
# editor's own sections and returns the curve of the call it timed; the benchmark holds that curve
# to the editor's and gives no ratio, ending with status 1, when they differ or the script fails.
#   bench/compare_plot.sh [BUILD_DIR]   (a release build; default build-release)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build-release}"
if ! /usr/bin/python3 -c "import scipy.signal" 2>/dev/null; then
  echo "no /usr/bin/python3 with scipy (python3-scipy): nothing to compare with" >&2
  exit 1
fi
if [ ! -x "$build/bench/bench_core_plot" ]; then
  cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDSP_GUI=OFF >/dev/null
  cmake --build "$build" --target bench_core_plot -j4
fi
# The other rows repeated as well, their medians shown: other work on a shared machine shows up
# as outliers.
DSP_BENCH_DIR="$here" exec taskset -c "${DSP_BENCH_CPU:-0}" "$build/bench/bench_core_plot" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "${@:2}"

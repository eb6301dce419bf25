#!/usr/bin/env bash
# Runs the curve benchmark on one core beside scipy.signal.sosfreqz and prints the ratio. The
# benchmark first holds scipy's curve of the editor's own sections to the editor's curve and
# takes no time (and gives no ratio, exit status 1) when they differ.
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
# Repeated, and the median compared: other work on a shared machine shows up as outliers.
DSP_BENCH_DIR="$here" exec taskset -c "${DSP_BENCH_CPU:-0}" "$build/bench/bench_core_plot" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "${@:2}"

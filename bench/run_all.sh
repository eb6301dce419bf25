#!/usr/bin/env bash
# Runs every benchmark of one release build, each pinned to a core of its own, and keeps what
# each printed in one folder, with the load average before and after: the figures the README
# gives come from one such run of one commit.
#   bench/run_all.sh [BUILD_DIR] [OUT_DIR]   (defaults build-release and a new temporary folder)
# The four groups run side by side on cores 0 to 3 (the strip chart's appends and paints, the
# curves beside scipy, the bank transfer at the line's own pace, the editor's other benchmarks
# one after the other), so a run takes as long as the strip chart's, some ten minutes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build-release}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDSP_BENCH=ON >/dev/null
cmake --build "$build" --target benchmarks -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen

uptime > "$out/load_before.txt"
git -C "$here/.." rev-parse HEAD > "$out/commit.txt"
DSP_BENCH_CPU=0 bash "$here/compare_strip_chart.sh" "$build" > "$out/strip_chart.txt" 2>&1 &
strip=$!
DSP_BENCH_CPU=1 bash "$here/compare_plot.sh" "$build" > "$out/core_plot.txt" 2>&1 &
plot=$!
taskset -c 2 "$build/bench/bench_editor_bank_transfer" > "$out/editor_bank_transfer.txt" 2>&1 &
bank=$!
(
  for b in core_link_round_trip editor_startup response_display editor_pages editor_response_pages \
    editor_close; do
    taskset -c 3 "$build/bench/bench_$b" > "$out/$b.txt" 2>&1 || echo "bench_$b: status $?" >> "$out/failures.txt"
  done
) &
rest=$!
status=0
for pid in $strip $plot $bank $rest; do
  wait "$pid" || status=1
done
uptime > "$out/load_after.txt"
echo "figures in $out"
exit $status

#!/usr/bin/env bash
# Runs the strip chart append benchmark on one core and prints its rates and heap beside those
# of plain std::vectors and of QCustomPlot's graph data containers, as ratios of medians where
# both sides do the same work (the chart's appends without their repaints).
#   bench/compare_strip_chart.sh [BUILD_DIR] [benchmark options...]   (default build-release)
# Then the paint benchmark on the same core, which prints its own tables of ratios to the peer's
# paints: DSP_BENCH_PAINT_FILTER picks its rows (a --benchmark_filter regex, all by default, some
# minutes), DSP_BENCH_PAINT=0 leaves it out.
# QCustomPlot (GPL, Debian's libqcustomplot-dev with its Qt 6 build) is a benchmark peer only;
# it is installed here and not by setup.sh, because it pulls in the Qt 5 development packages.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build-release}"
if ! dpkg -s libqcustomplot-dev >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y libqcustomplot-dev
fi
cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDSP_BENCH=ON >/dev/null
cmake --build "$build" --target bench_strip_chart_append -j3
out="$(mktemp --suffix=.json)"
trap 'rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen taskset -c "${DSP_BENCH_CPU:-0}" "$build/bench/bench_strip_chart_append" \
  --benchmark_out="$out" --benchmark_out_format=json "${@:2}"
python3 - "$out" <<'PY'
import json, statistics, sys
# Repetitions of one run share its run_name; the aggregates the library adds are left out, so
# each figure is the min / median / max of the repetitions themselves.
runs = {}
for b in json.loads(open(sys.argv[1]).read(), strict=False)["benchmarks"]:
    if b.get("run_type") != "aggregate":
        runs.setdefault(b["run_name"], []).append(b)
def values(name, key):
    return [b[key] for b in runs.get(name, []) if key in b]
def median(name, key):
    v = values(name, key)
    return statistics.median(v) if v else None
def spread(v, scale):
    return f"{min(v)/scale:6.1f} {statistics.median(v)/scale:6.1f} {max(v)/scale:6.1f}"
vec, qcp = median("BM_VectorAppend", "items_per_second"), median("BM_QCustomPlotAppend", "items_per_second")
# The peers store and never repaint: a ratio only for the chart's storing alone (repaint:0),
# median over median.
print(f"\n{'samples/s (M)':<44}    min median    max   median /vector  /QCustomPlot")
for name in runs:
    if name.startswith("BM_StripChartAppend"):
        v = values(name, "items_per_second")
        r = statistics.median(v)
        alike = "/repaint:0" in name
        print(f"{name[20:]:<44} {spread(v, 1e6)}   " + (f"{r/vec:6.2f}   " if alike else "     -   ") +
              (f"{r/qcp:6.2f}" if qcp and alike else "   -"))
print(f"{'std::vector':<44} {spread(values('BM_VectorAppend', 'items_per_second'), 1e6)}")
if qcp: print(f"{'QCustomPlot':<44} {spread(values('BM_QCustomPlotAppend', 'items_per_second'), 1e6)}")
hv, hq = median("BM_VectorHeapPerTime/iterations:1", "heap_bytes_per_time"), median("BM_QCustomPlotHeapPerTime/iterations:1", "heap_bytes_per_time")
print("\nheap bytes a time                 chart   /vector  /QCustomPlot")
for name, label in (("BM_StripChartHeapPerTime/mode:0/iterations:1", "growing"),
                    ("BM_StripChartHeapPerTime/mode:1/iterations:1", "full ring")):
    h = median(name, "heap_bytes_per_time")
    if h: print(f"{label:<32} {h:6.1f}   {h/hv:6.2f}   " + (f"{h/hq:6.2f}" if hq else "   -"))
print(f"{'std::vector':<32} {hv:6.1f}")
if hq: print(f"{'QCustomPlot':<32} {hq:6.1f}")
for name, label in (("BM_StripChartSaveLoad/load:0", "save"), ("BM_StripChartSaveLoad/load:1", "load")):
    v = values(name, "bytes_per_second")
    if v: print(f"data file of 1e5 times x 8, {label}: {spread(v, 1e6)} MB/s")
name = "BM_StripChartLongestAppend/iterations:1"
if name in runs:
    print(f"\nlongest append while growing to 5e7: {median(name, 'longest_ms'):.2f} ms wall, "
          f"{median(name, 'appends_over_5ms'):.0f} over 5 ms; longest growth "
          f"{median(name, 'longest_growth_cpu_ms'):.2f} ms CPU (medians)")
PY

if [ "${DSP_BENCH_PAINT:-1}" != 0 ]; then
  cmake --build "$build" --target bench_strip_chart_paint -j3
  QT_QPA_PLATFORM=offscreen taskset -c "${DSP_BENCH_CPU:-0}" "$build/bench/bench_strip_chart_paint" \
    --benchmark_filter="${DSP_BENCH_PAINT_FILTER:-.}"
fi

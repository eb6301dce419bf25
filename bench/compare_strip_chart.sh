#!/usr/bin/env bash
# Runs the strip chart append benchmark on one core and prints its rates and heap beside those
# of plain std::vectors and of QCustomPlot's graph data containers, as ratios.
#   bench/compare_strip_chart.sh [BUILD_DIR] [benchmark options...]   (default build-release)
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
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def rate(name):
    b = runs.get(name)
    return b and b.get("items_per_second")
def heap(name):
    b = runs.get(name)
    return b and b.get("heap_bytes_per_time")
vec, qcp = rate("BM_VectorAppend"), rate("BM_QCustomPlotAppend")
print("\nsamples/s (M)                    chart   /vector  /QCustomPlot")
for name, b in runs.items():
    if name.startswith("BM_StripChartAppend"):
        r = b["items_per_second"]
        print(f"{name[20:]:<32} {r/1e6:6.1f}   {r/vec:6.2f}   " + (f"{r/qcp:6.2f}" if qcp else "   -"))
print(f"{'std::vector':<32} {vec/1e6:6.1f}")
if qcp: print(f"{'QCustomPlot':<32} {qcp/1e6:6.1f}")
hv, hq = heap("BM_VectorHeapPerTime/iterations:1"), heap("BM_QCustomPlotHeapPerTime/iterations:1")
print("\nheap bytes a time                 chart   /vector  /QCustomPlot")
for name, label in (("BM_StripChartHeapPerTime/mode:0/iterations:1", "growing"),
                    ("BM_StripChartHeapPerTime/mode:1/iterations:1", "full ring")):
    h = heap(name)
    if h: print(f"{label:<32} {h:6.1f}   {h/hv:6.2f}   " + (f"{h/hq:6.2f}" if hq else "   -"))
print(f"{'std::vector':<32} {hv:6.1f}")
if hq: print(f"{'QCustomPlot':<32} {hq:6.1f}")
for name, label in (("BM_StripChartSaveLoad/load:0", "save"), ("BM_StripChartSaveLoad/load:1", "load")):
    b = runs.get(name)
    if b: print(f"data file of 1e5 times x 8, {label}: {b['bytes_per_second']/1e6:.1f} MB/s")
b = runs.get("BM_StripChartLongestAppend/iterations:1")
if b:
    print(f"\nlongest append while growing to 5e7: {b['longest_ms']:.2f} ms wall, "
          f"{b['appends_over_5ms']:.0f} over 5 ms; longest growth {b['longest_growth_cpu_ms']:.2f} ms CPU")
PY

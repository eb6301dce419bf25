#!/usr/bin/env bash
# bench_core_plot gives its ratio to scipy only when every call scipy timed returned the
# editor's curve. Run against copies of plot_scipy.py tampered with, one way each, it must end
# with a non-zero status and print no ratio; the untouched copy must pass, so that a refusal is
# the tampering's doing. Each of the benchmark's checks (the script's status, its time, the
# length of what it returned, finite points, agreement of every call) has a case here that
# passes without it. No time is compared with any goal.
#   bench/core_plot_refusals.sh BENCH_CORE_PLOT PLOT_SCIPY_PY
set -euo pipefail
bench=$1
original=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work PYTHONDONTWRITEBYTECODE=1
ratio='times faster'
failures=0

# run NAME EXPECTED_STATUS(pass|refuse) FOLDER
run() {
  local name=$1 expected=$2 folder=$3 status=0 out
  out=$(DSP_BENCH_DIR=$folder "$bench" --benchmark_filter=BM_ChannelRecompute \
    --benchmark_min_time=0.01 2>&1) || status=$?
  if [ "$expected" = pass ] && { [ "$status" -ne 0 ] || ! grep -q "$ratio" <<<"$out"; }; then
    echo "FAIL $name: status $status, expected a ratio and status 0"; echo "$out"; failures=$((failures + 1))
  elif [ "$expected" = refuse ] && { [ "$status" -eq 0 ] || grep -q "$ratio" <<<"$out"; }; then
    echo "FAIL $name: status $status, expected a refusal"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name (status $status)"
  fi
}

# tampered NAME PYTHON_REGEX REPLACEMENT: a copy of the script with one line changed.
tampered() {
  local name=$1 folder="$work/$1"
  mkdir -p "$folder"
  /usr/bin/python3 - "$original" "$folder/plot_scipy.py" "$2" "$3" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
changed, n = re.subn(sys.argv[3], sys.argv[4], text, count=1, flags=re.M)
if n != 1:
    sys.exit("the script no longer has the line to tamper with: " + sys.argv[3])
open(sys.argv[2], "w").write(changed)
PY
  run "$name" refuse "$folder"
}

write='^(\s+)np\.asarray\(curves, dtype="<f8"\)\.tofile\('
mkdir -p "$work/untouched" "$work/none"
cp "$original" "$work/untouched/plot_scipy.py"
run untouched pass "$work/untouched"

# The script's status.
run no_script refuse "$work/none"
tampered no_scipy '^from scipy import signal$' 'from scipy_not_installed import signal'
# A failure after the sections were evaluated, before the curves are returned.
tampered raises "$write" '\1raise RuntimeError("tampered")\n\1np.asarray(curves, dtype="<f8").tofile('
# Everything printed and returned, then a failing status.
tampered fails_at_the_end '^    return 0$' '    return 3'

# Its time.
tampered no_time '^(\s+)print\("scipy_cpu_us_per_channel' '\1print("cpu_us_per_channel'

# The length of what it returned: one value per point of every timed call.
tampered no_curves "$write" '\1pass  # '
tampered last_curve_only "$write" '\1np.asarray(curves[-1:], dtype="<f8").tofile('
tampered one_point_short "$write" '\1np.asarray(curves, dtype="<f8").ravel()[:-1].tofile('
tampered one_point_long "$write" '\1np.append(np.asarray(curves, dtype="<f8"), curves[-1][-1]).tofile('

# Points that are numbers.
tampered not_a_number "$write" '\1curves[-1][7] = np.nan\n\1np.asarray(curves, dtype="<f8").tofile('

# Every timed call's curve: all calls evaluate two of the sections, or all but the last.
tampered times_two_sections '^(\s+)curves\.append\(channel\(sos\)\)$' '\1curves.append(channel(sos[:2]))'
tampered two_sections_but_in_the_last '^(\s+)curves\.append\(channel\(sos\)\)$' \
  '\1curves.append(channel(sos if call == calls - 1 else sos[:2]))'

[ "$failures" -eq 0 ] || { echo "$failures cases failed"; exit 1; }

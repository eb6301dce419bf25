#!/usr/bin/env bash
# bench_core_plot gives its ratio to scipy only for the call scipy timed, and only when that
# call's curve is the editor's. Run against copies of plot_scipy.py tampered with, one way
# each, it must end with a non-zero status and print no ratio; the untouched copy must pass,
# so that a refusal is the tampering's doing. No time is compared with any goal.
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
  /usr/bin/python3 - "$original" "$folder/plot_scipy.py" "$2" "$3" <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
changed, n = re.subn(sys.argv[3], sys.argv[4], text, count=1, flags=re.M)
if n != 1:
    sys.exit("the script no longer has the line to tamper with: " + sys.argv[3])
open(sys.argv[2], "w").write(changed)
EOF
  run "$name" refuse "$folder"
}

mkdir -p "$work/untouched" "$work/none"
cp "$original" "$work/untouched/plot_scipy.py"
run untouched pass "$work/untouched"
run no_script refuse "$work/none"
# The timed call evaluates two of the sections only.
tampered times_two_sections '^(\s+)curve = channel\(sos\)$' '\1curve = channel(sos[:2])'
# A failure after the sections were evaluated, before the curve is returned.
tampered raises '^(\s+)np\.savetxt\(' '\1raise RuntimeError("tampered")\n\1np.savetxt('
tampered no_scipy '^from scipy import signal$' 'from scipy_not_installed import signal'
tampered curve_one_point_short '^(\s+)np\.savetxt\(sys\.argv\[2\], curve,' '\1np.savetxt(sys.argv[2], curve[:-1],'
tampered no_curve '^(\s+)np\.savetxt\(.*$' '\1pass'
# Everything printed and returned, then a failing status.
tampered fails_at_the_end '^    return 0$' '    return 3'
tampered no_time '^(\s+)print\("scipy_cpu_us_per_channel' '\1print("cpu_us_per_channel'

[ "$failures" -eq 0 ] || { echo "$failures cases failed"; exit 1; }

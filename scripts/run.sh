#!/usr/bin/env bash
# Builds the editor and starts it against a simulated processor unit.
#   scripts/run.sh [3x6|4x8]
# The simulated unit plays the chosen model on a pseudo-terminal and shows up as a serial port
# of the editor's port list for as long as it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
model=${1:-3x6}
case "$model" in
  3x6) program=qolt ;;
  4x8) program=zorv ;;
  *) echo "usage: scripts/run.sh [3x6|4x8]" >&2; exit 2 ;;
esac

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$program" dsp-sim-unit

port=COM${DSP_DEMO_PORT:-1}
build/tools/dsp-sim-unit --model "$model" --port "$port" --presets 1,2,5 &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT
sleep 0.5

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the editor under a virtual X server (xvfb-run)." >&2
  xvfb-run -a "build/editor/$program"
else
  "build/editor/$program"
fi

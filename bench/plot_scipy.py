#!/usr/bin/python3
"""The scipy side of bench_core_plot: evaluates one channel's second-order sections on the
response grid (24000^(i/4096) Hz, 4096 points, fs 48 kHz) with scipy.signal.sosfreqz, turns the
result into dB, as the editor's curves are, and times that very evaluation.

Usage: /usr/bin/python3 plot_scipy.py SECTIONS_FILE CURVES_FILE REPETITIONS CALLS
SECTIONS_FILE holds one "b0 b1 b2 1 a1 a2" line per section. The evaluation is timed in
REPETITIONS repetitions of CALLS calls each, in CPU time of this process; the median over the
repetitions of the CPU time per call is printed as "scipy_cpu_us_per_channel". CURVES_FILE gets
the curve every timed call returned, in the order of the calls, 4096 dB values each, as
little-endian 64-bit floats: the benchmark holds each one to the editor's curve before it
compares any time. Any failure ends with a non-zero status.
"""
import statistics
import sys
import time

import numpy as np
from scipy import signal

FREQS = 24000.0 ** (np.arange(4096) / 4096.0)


def channel(sos):
    _, h = signal.sosfreqz(sos, worN=FREQS, fs=48000.0)
    return 20.0 * np.log10(np.abs(h))


def kernels():
    try:
        from threadpoolctl import threadpool_info
    except ImportError:
        return "threadpoolctl not installed"
    return ",".join(sorted({i.get("internal_api", "?") + ":" + str(i.get("architecture"))
                            for i in threadpool_info()}))


def main():
    sos = np.loadtxt(sys.argv[1], ndmin=2)
    repetitions = int(sys.argv[3])
    calls = int(sys.argv[4])
    if repetitions < 1 or calls < 1:
        raise ValueError("at least one repetition of one call")
    channel(sos)  # warm-up, not timed and not returned
    curves = []
    per_call = []
    for _ in range(repetitions):
        start = time.process_time()
        for call in range(calls):
            curves.append(channel(sos))
        per_call.append((time.process_time() - start) / calls)
    np.asarray(curves, dtype="<f8").tofile(sys.argv[2])
    print("scipy %d sections x %d points, numpy %s (%s)" % (len(sos), len(FREQS), np.__version__, kernels()))
    print("scipy_cpu_us_per_channel %.3f" % (statistics.median(per_call) * 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())

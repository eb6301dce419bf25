#!/usr/bin/python3
"""The scipy side of bench_core_plot: evaluates one channel's second-order sections on the
response grid (24000^(i/4096) Hz, 4096 points, fs 48 kHz) with scipy.signal.sosfreqz and
turns the result into dB, as the editor's curves are.

Usage: /usr/bin/python3 plot_scipy.py check SECTIONS_FILE CURVE_FILE
         prints the largest difference in dB between scipy's curve and the editor's
       /usr/bin/python3 plot_scipy.py time SECTIONS_FILE
         prints the best time per channel
SECTIONS_FILE holds one "b0 b1 b2 1 a1 a2" line per section, CURVE_FILE the editor's 4096 dB
values, one a line.
"""
import sys
import timeit

import numpy as np
from scipy import signal

FREQS = 24000.0 ** (np.arange(4096) / 4096.0)


def channel(sos):
    _, h = signal.sosfreqz(sos, worN=FREQS, fs=48000.0)
    return 20.0 * np.log10(np.abs(h))


def check(sos, curve_file):
    editor = np.loadtxt(curve_file)
    ours = channel(sos)
    if editor.shape != ours.shape:
        print("the editor's curve has %d points, the grid %d" % (editor.size, ours.size))
        return 1
    worst = int(np.argmax(np.abs(ours - editor)))
    print("scipy %d sections x %d points: largest difference %.3g dB at point %d "
          "(editor %.9g dB, scipy %.9g dB)" % (len(sos), len(FREQS), abs(ours[worst] - editor[worst]),
                                               worst, editor[worst], ours[worst]))
    print("max_difference_db %.17g" % abs(ours[worst] - editor[worst]))
    return 0


def time(sos):
    channel(sos)
    number = 50
    best = min(timeit.repeat(lambda: channel(sos), number=number, repeat=7)) / number
    try:
        from threadpoolctl import threadpool_info
        kernels = ",".join(sorted({i.get("internal_api", "?") + ":" + str(i.get("architecture"))
                                   for i in threadpool_info()}))
    except ImportError:
        kernels = "threadpoolctl not installed"
    print("scipy %d sections x %d points, numpy %s (%s)" % (len(sos), len(FREQS), np.__version__, kernels))
    print("scipy_us_per_channel %.1f" % (best * 1e6))
    return 0


def main():
    sos = np.loadtxt(sys.argv[2], ndmin=2)
    if sys.argv[1] == "check":
        return check(sos, sys.argv[3])
    return time(sos)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The scipy side of bench_core_plot: evaluates one channel's second-order sections on the
response grid (24000^(i/4096) Hz, 4096 points, fs 48 kHz) with scipy.signal.sosfreqz and
turns the result into dB, as the editor's curves are. Prints the best time per channel.

Usage: /usr/bin/python3 plot_scipy.py SECTIONS_FILE   (one "b0 b1 b2 1 a1 a2" line per section)
"""
import sys
import timeit

import numpy as np
from scipy import signal


def main():
    sos = np.loadtxt(sys.argv[1], ndmin=2)
    freqs = 24000.0 ** (np.arange(4096) / 4096.0)

    def channel():
        _, h = signal.sosfreqz(sos, worN=freqs, fs=48000.0)
        return 20.0 * np.log10(np.abs(h))

    channel()
    number = 50
    best = min(timeit.repeat(channel, number=number, repeat=7)) / number
    try:
        from threadpoolctl import threadpool_info
        kernels = ",".join(sorted({i.get("internal_api", "?") + ":" + str(i.get("architecture"))
                                   for i in threadpool_info()}))
    except ImportError:
        kernels = "threadpoolctl not installed"
    print("scipy %d sections x %d points, numpy %s (%s)" % (len(sos), len(freqs), np.__version__, kernels))
    print("scipy_us_per_channel %.1f" % (best * 1e6))


if __name__ == "__main__":
    main()

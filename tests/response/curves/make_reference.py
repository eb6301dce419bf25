#!/usr/bin/python3
"""Reference magnitude responses for the curve tests, by a route independent of the C++ code.

Each filter section is written as its analogue prototype H(s) (s normalised to the section's
frequency f0), scaled to the prewarped frequency 2 fs tan(pi f0 / fs) by scipy.signal.lp2lp,
turned digital by scipy.signal.bilinear at fs = 48 kHz and evaluated by scipy.signal.freqz at
the grid frequencies 24000^(i/4096) Hz. A cascade is the product of its sections.

The crossover section tables below are copied from the unit's documentation (four decimals,
single precision), not from the C++ sources, so a wrong digit on either side fails the test.

Run with Debian's interpreter:  /usr/bin/python3 make_reference.py > reference_responses.inc
"""
import math
import sys

import numpy as np
import scipy
from scipy import signal

FS = 48000.0
GRID = 4096
# Every 32nd grid point, the point nearest 1000 Hz and the last point.
POINTS = sorted(set(list(range(0, GRID, 32)) + [2805, GRID - 1]))


def grid_frequencies():
    i = np.array(POINTS, dtype=float)
    return 24000.0 ** (i / GRID)


def f32(x):
    return float(np.float32(x))


# ---- analogue prototypes, numerator and denominator in descending powers of s ----

def peak(gain, q):
    v = 10.0 ** (abs(gain) / 20.0)
    if gain >= 0:
        return [1.0, v / q, 1.0], [1.0, 1.0 / q, 1.0]
    return [1.0, 1.0 / q, 1.0], [1.0, v / q, 1.0]


def low_shelf(gain):
    v = 10.0 ** (abs(gain) / 20.0)
    r2, r2v = math.sqrt(2.0), math.sqrt(2.0 * v)
    if gain >= 0:
        return [1.0, r2v, v], [1.0, r2, 1.0]
    return [1.0, r2, 1.0], [1.0, r2v, v]


def high_shelf(gain):
    v = 10.0 ** (abs(gain) / 20.0)
    r2, r2v = math.sqrt(2.0), math.sqrt(2.0 * v)
    if gain >= 0:
        return [v, r2v, 1.0], [1.0, r2, 1.0]
    return [1.0, r2, 1.0], [v, r2v, 1.0]


def section(kind, gain=0.0, q=0.0, p2=0.0, p3=0.0):
    r2 = math.sqrt(2.0)
    table = {
        "peak": lambda: peak(gain, q),
        "lowshelf": lambda: low_shelf(gain),
        "highshelf": lambda: high_shelf(gain),
        "butter_lp2": lambda: ([1.0], [1.0, r2, 1.0]),
        "butter_hp2": lambda: ([1.0, 0.0, 0.0], [1.0, r2, 1.0]),
        "bandpass": lambda: ([2.0 / q, 0.0], [1.0, 1.0 / q, 1.0]),
        "lp1": lambda: ([1.0], [1.0, 1.0]),
        "hp1_inverted": lambda: ([-1.0, 0.0], [1.0, 1.0]),
        "flat": lambda: ([1.0], [1.0]),
        "lp_a": lambda: ([1.0], [p2, 1.0]),                 # 1 / (1 + a s)
        "lp_a1": lambda: ([1.0], [1.0, p2, 1.0]),           # 1 / (1 + a s + s^2)
        "lp_ab": lambda: ([1.0], [p3, p2, 1.0]),            # 1 / (1 + a s + b s^2)
        "hp_a": lambda: ([1.0, 0.0], [1.0, p2]),            # s / (s + a)
        "hp_a1": lambda: ([1.0, 0.0, 0.0], [1.0, p2, 1.0]),  # s^2 / (s^2 + a s + 1)
        "hp_ab": lambda: ([1.0, 0.0, 0.0], [1.0, p2, p3]),  # s^2 / (s^2 + a s + b)
    }
    return table[kind]()


def digital_response(b, a, f0, freqs):
    wa = 2.0 * FS * math.tan(math.pi * f0 / FS)  # prewarped to f0
    bs, as_ = signal.lp2lp(b, a, wo=wa)
    bz, az = signal.bilinear(bs, as_, fs=FS)
    _, h = signal.freqz(bz, az, worN=freqs, fs=FS)
    return h


def cascade_db(sections, freqs):
    h = np.ones(len(freqs), dtype=complex)
    for (b, a, f0) in sections:
        h *= digital_response(b, a, f0, freqs)
    return 20.0 * np.log10(np.abs(h))


# ---- crossover tables, per order 1..8 ----
BUTTERWORTH = {
    1: (1.0, []),
    2: (None, [1.4142]),
    3: (1.0, [1.0]),
    4: (None, [0.7654, 1.8478]),
    5: (1.0, [0.6180, 1.6180]),
    6: (None, [0.5176, 1.4142, 1.9319]),
    7: (1.0, [0.4450, 1.2470, 1.8019]),
    8: (None, [0.3902, 1.1111, 1.6629, 1.9616]),
}
BESSEL = {
    1: (1.0, []),
    2: (None, [(1.3617, 0.6180)]),
    3: (0.7560, [(0.9996, 0.4772)]),
    4: (None, [(1.3397, 0.4889), (0.7743, 0.3890)]),
    5: (0.6656, [(1.1402, 0.4128), (0.6216, 0.3245)]),
    6: (None, [(1.2217, 0.3887), (0.9686, 0.3505), (0.5131, 0.2756)]),
    7: (0.5937, [(1.0944, 0.3395), (0.8304, 0.3011), (0.4332, 0.2381)]),
    8: (None, [(1.1112, 0.3126), (0.9754, 0.2979), (0.7202, 0.2621), (0.3728, 0.2087)]),
}


def butterworth_sections(order, hp, f0):
    first, seconds = BUTTERWORTH[order]
    out = []
    if first is not None:
        out.append(section("hp_a" if hp else "lp_a", p2=f32(first)) + (f0,))
    for a in seconds:
        out.append(section("hp_a1" if hp else "lp_a1", p2=f32(a)) + (f0,))
    return out


def crossover_sections(code, hp, f0):
    """Sections of a crossover slope code: 1-8 Butterworth, 9-16 Bessel, 17-20 Linkwitz-Riley."""
    if code == 0:
        return []
    if 1 <= code <= 8:
        return butterworth_sections(code, hp, f0)
    if 9 <= code <= 16:
        first, seconds = BESSEL[code - 8]
        out = []
        if first is not None:
            out.append(section("hp_a" if hp else "lp_a", p2=f32(first)) + (f0,))
        for (a, b) in seconds:
            out.append(section("hp_ab" if hp else "lp_ab", p2=f32(a), p3=f32(b)) + (f0,))
        return out
    if 17 <= code <= 20:
        half = butterworth_sections(code - 16, hp, f0)
        return half + half
    raise ValueError(code)


BAND_KINDS = {1: "peak", 2: "lowshelf", 3: "highshelf"}


def fmt(x):
    return repr(float(x))


def emit_db(values):
    return "{" + ", ".join("%.10f" % v for v in values) + "}"


def main():
    freqs = grid_frequencies()
    out = sys.stdout
    out.write("// Generated by tests/response/curves/make_reference.py with numpy %s and scipy %s.\n"
              % (np.__version__, scipy.__version__))
    out.write("// Analogue sections turned digital by scipy.signal.bilinear, prewarped at f0, and\n")
    out.write("// evaluated by scipy.signal.freqz at fs = 48000 Hz. Do not edit by hand.\n")
    out.write("// clang-format off\n")
    out.write("inline constexpr int kReferencePoints[] = {%s};\n" % ", ".join(str(p) for p in POINTS))
    out.write("inline constexpr int kReferencePointCount = %d;\n\n" % len(POINTS))

    # Single sections: (name, type code, gain, f0, q, p2, p3, analogue kind)
    singles = [
        ("peak +6 dB 1 kHz Q 1.41", 1, 6.0, 1000.0, 1.41, 0, 0, "peak"),
        ("peak -6 dB 1 kHz Q 1.41", 1, -6.0, 1000.0, 1.41, 0, 0, "peak"),
        ("peak +12 dB 40 Hz Q 0.4", 1, 12.0, 40.0, 0.4, 0, 0, "peak"),
        ("peak -12 dB 12.7 kHz Q 9", 1, -12.0, 12700.0, 9.0, 0, 0, "peak"),
        ("peak +3.5 dB 20.16 kHz Q 128", 1, 3.5, 20158.736, 128.0, 0, 0, "peak"),
        ("low shelf +6 dB 100 Hz", 2, 6.0, 100.0, 1.26, 0, 0, "lowshelf"),
        ("low shelf -9.5 dB 315 Hz", 2, -9.5, 315.0, 1.26, 0, 0, "lowshelf"),
        ("high shelf +6 dB 5 kHz", 3, 6.0, 5000.0, 1.26, 0, 0, "highshelf"),
        ("high shelf -6 dB 10 kHz", 3, -6.0, 10000.0, 1.26, 0, 0, "highshelf"),
        ("high shelf -12 dB 19.7 Hz", 3, -12.0, 19.686266, 1.26, 0, 0, "highshelf"),
        ("Butterworth low pass 2nd order 800 Hz", 4, 0.0, 800.0, 0, 0, 0, "butter_lp2"),
        ("Butterworth high pass 2nd order 800 Hz", 5, 0.0, 800.0, 0, 0, 0, "butter_hp2"),
        ("band pass Q 1 at 2 kHz", 6, 0.0, 2000.0, 1.0, 0, 0, "bandpass"),
        ("band pass Q 4 at 300 Hz", 6, 0.0, 300.0, 4.0, 0, 0, "bandpass"),
        ("first-order low pass 500 Hz", 8, 0.0, 500.0, 0, 0, 0, "lp1"),
        ("first-order high pass 500 Hz", 9, 0.0, 500.0, 0, 0, 0, "hp1_inverted"),
        ("low pass 1/(1+p2 s) p2 1 at 1 kHz", 11, 0.0, 1000.0, 0.05, 1.0, 0, "lp_a"),
        ("low pass 1/(1+p2 s) p2 0.756 at 3 kHz", 11, 0.0, 3000.0, 0.05, 0.7560, 0, "lp_a"),
        ("high pass 1/(1+p2/s) p2 0.5937 at 60 Hz", 14, 0.0, 60.0, 0.05, 0.5937, 0, "hp_a"),
    ]
    out.write("inline const ReferenceSection kReferenceSections[] = {\n")
    for (name, code, gain, f0, q, p2, p3, kind) in singles:
        p2f, p3f = f32(p2), f32(p3)
        b, a = section(kind, gain=gain, q=q, p2=p2f, p3=p3f)
        db = cascade_db([(b, a, f0)], freqs)
        out.write("    {\"%s\", %d, %s, %s, %s, %sf, %sf,\n     %s},\n"
                  % (name, code, fmt(gain), fmt(f0), fmt(q), fmt(p2f), fmt(p3f), emit_db(db)))
    out.write("};\n\n")

    # Crossover filters: every slope code in both directions.
    freq_for = [63.0, 250.0, 1000.0, 2500.0, 8000.0, 125.0, 4000.0]
    out.write("inline const ReferenceCrossover kReferenceCrossovers[] = {\n")
    for code in range(1, 21):
        for hp in (True, False):
            f0 = freq_for[(code + (3 if hp else 0)) % len(freq_for)]
            db = cascade_db(crossover_sections(code, hp, f0), freqs)
            out.write("    {%d, %s, %s,\n     %s},\n" % (code, "true" if hp else "false", fmt(f0), emit_db(db)))
    out.write("};\n\n")

    # One output channel (five bands) composed by the test itself.
    bands = [(4.5, 63.0, 0.71, 1), (-7.0, 440.0, 2.5, 1), (3.0, 120.0, 1.26, 2),
             (-4.0, 9000.0, 1.26, 3), (9.0, 2600.0, 12.0, 1)]
    hp_code, hp_f = 12, 45.0    # Bessel -24 dB/oct
    lp_code, lp_f = 20, 16000.0  # Linkwitz-Riley -48 dB/oct
    sections = []
    for (gain, f0, q, code) in bands:
        b, a = section(BAND_KINDS[code], gain=gain, q=f32(q))
        sections.append((b, a, f0))
    sections += crossover_sections(hp_code, True, hp_f)
    sections += crossover_sections(lp_code, False, lp_f)
    db = cascade_db(sections, freqs)
    out.write("inline const ReferenceChannel kReferenceChannel = {\n    {")
    out.write(", ".join("{%s, %s, %sf, %d}" % (fmt(g), fmt(f), fmt(f32(q)), c) for (g, f, q, c) in bands))
    out.write("},\n    %d, %s, %d, %s,\n    %s};\n" % (hp_code, fmt(hp_f), lp_code, fmt(lp_f), emit_db(db)))
    out.write("// clang-format on\n")


if __name__ == "__main__":
    main()

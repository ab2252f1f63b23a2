"""How loud a sound is: over the whole of it, and over its loudest tenth of a second.

The ear sums a sound over about 100 ms, so a click of 70 ms and the loud bar of a tune compare fairly only by their
loudest 100 ms. A sound shorter than that is measured over 100 ms all the same, the rest counting as silence.
"""
import math
import subprocess
from array import array
from itertools import accumulate

RATE = 44100
WINDOW = RATE // 10
HOP = RATE // 100
SILENCE = -120.0


def decibels(mean_square):
    return 10 * math.log10(mean_square) if mean_square > 0 else SILENCE


def measure(file):
    """The RMS level of the whole sound, that of its loudest 100 ms and its peak, all in dBFS."""
    channels = int(subprocess.run(["sox", "--i", "-c", str(file)], capture_output=True, text=True,
                                  check=True).stdout)
    raw = subprocess.run(["sox", "-V1", str(file), "-t", "f32", "-r", str(RATE), "-"], capture_output=True,
                         check=True).stdout
    samples = array("f", raw)
    energy = [sum(x * x for x in samples[frame:frame + channels]) / channels
              for frame in range(0, len(samples) - channels + 1, channels)] if channels > 1 else \
        [x * x for x in samples]
    if not energy:
        return {"whole": SILENCE, "loudest": SILENCE, "peak": SILENCE}
    sums = list(accumulate(energy, initial=0.0))
    starts = range(0, max(len(energy) - WINDOW, 0) + 1, HOP)
    loudest = max(sums[min(start + WINDOW, len(energy))] - sums[start] for start in starts)
    return {"whole": decibels(sums[-1] / len(energy)), "loudest": decibels(loudest / WINDOW),
            "peak": decibels(max(abs(x) for x in samples) ** 2)}

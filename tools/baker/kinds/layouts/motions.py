"""Ready-made idle motions, written "name [amount [period [phase]]]"."""
import math

from ...mistake import Mistake, unknown

SAMPLES_PER_CYCLE = 16


def _wave(phase):
    return math.sin(2 * math.pi * phase)


def _swell(phase):
    return (1 - math.cos(2 * math.pi * phase)) / 2


# name: (property, default amount, default period in frames, value for an amount at a phase from 0 to 1)
MOTIONS = {
    "bob": ("dy", 6, 120, lambda amount, phase: amount * _wave(phase)),
    "drift": ("dx", 10, 240, lambda amount, phase: amount * _wave(phase)),
    "hop": ("dy", 12, 60, lambda amount, phase: amount * abs(math.sin(math.pi * phase))),
    "sway": ("turn", 4, 120, lambda amount, phase: amount * _wave(phase)),
    "spin": ("turn", 360, 480, lambda amount, phase: amount * phase),
    "pulse": ("zoom", 0.06, 80, lambda amount, phase: 1 + amount * _swell(phase)),
    "breathe": ("zoom", 0.025, 120,
                lambda amount, phase: [1 - amount * _swell(phase) / 2, 1 + amount * _swell(phase)]),
    "twinkle": ("fade", 0.8, 80, lambda amount, phase: 1 - amount * _swell(phase)),
}


def expand(motions, length, where):
    """Yields (property, keys) for each motion, with its period adjusted so that whole cycles fill `length`."""
    for motion in motions if isinstance(motions, list) else [motions]:
        name, *words = str(motion).split()
        if name not in MOTIONS:
            raise Mistake(where, unknown("motion", name, MOTIONS))
        prop, amount, period, value = MOTIONS[name]
        try:
            amount, period, shift = [*map(float, words), *(amount, period, 0)[len(words):]]
            cycles = max(1, round(length / period))
        except (ValueError, ZeroDivisionError):
            raise Mistake(where, f"expected '{name} [amount [period [phase]]]', not '{motion}'") from None
        steps = 1 if name == "spin" else cycles * SAMPLES_PER_CYCLE
        frames = sorted({round(length * step / steps) for step in range(steps + 1)})
        yield prop, [(frame, value(amount, cycles * frame / max(1, length) + shift), "linear") for frame in frames]

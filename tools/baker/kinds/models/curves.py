"""SVG paths as lists of points. A point is a complex number, x + y·i."""
import cmath
import itertools
import math
import re

from ...mistake import Mistake

NUMBERS_OF = {"M": 2, "L": 2, "H": 1, "V": 1, "Q": 4, "C": 6, "Z": 0}
STEP = 13  # the length of an edge along a curve
FEWEST_CURVE_EDGES = 4


def flatten(path, where):
    """Understands one run of absolute commands."""
    points = []
    for command, text in re.findall(r"([A-Za-z])([^A-Za-z]*)", str(path)):
        numbers = [float(number) for number in re.findall(r"-?\d*\.?\d+", text)]
        if NUMBERS_OF.get(command) != len(numbers) or (command == "M") == bool(points):
            raise Mistake(where, f"expected one M, then L, H, V, Q, C or Z with its numbers, not '{command}{text}'")
        if command in "HV":
            numbers = [numbers[0], points[-1].imag] if command == "H" else [points[-1].real, numbers[0]]
        controls = [complex(x, y) for x, y in zip(numbers[::2], numbers[1::2])]
        if command == "M":
            points += controls
        elif controls:
            points += _bezier([points[-1], *controls])
    if len(points) < 2:
        raise Mistake(where, "this shape needs a path")
    return points


def _bezier(controls):
    edges = max(round(distances(controls)[-1] / STEP), FEWEST_CURVE_EDGES if len(controls) > 2 else 1)
    for edge in range(1, edges + 1):
        row = controls
        while len(row) > 1:
            row = [a + (b - a) * edge / edges for a, b in itertools.pairwise(row)]
        yield row[0]


def ellipse(rx, ry):
    count = 4 * max(3, min(9, round((rx + ry) / STEP)))
    return [complex(rx * math.cos(math.tau * i / count), ry * math.sin(math.tau * i / count)) for i in range(count)]


def with_mirror_image(points):
    return points + [-point.conjugate() for point in reversed(points)]


def as_loop(points):
    """Without repeated points, and clockwise on the screen."""
    loop = [a for a, b in zip(points, points[1:] + points[:1]) if abs(a - b) > 1e-6]
    area = sum((a.conjugate() * b).imag for a, b in zip(loop, loop[1:] + loop[:1]))
    return loop if area > 0 else loop[::-1]


def distances(points):
    """How far along the line each point lies."""
    return [0, *itertools.accumulate(abs(b - a) for a, b in itertools.pairwise(points))]


def smoothed(loop, harmonics=3):
    """The loop's centre, and the loop without its tufts and corners."""
    *along, length = distances(loop + loop[:1])
    phases = [cmath.rect(1, math.tau * distance / length) for distance in along]
    weights = [(abs(point - loop[i - 1]) + abs(loop[(i + 1) % len(loop)] - point)) / (2 * length)
               for i, point in enumerate(loop)]
    terms = {k: sum(point * weight / phase ** k for point, weight, phase in zip(loop, weights, phases))
             for k in range(-harmonics, harmonics + 1)}
    return terms[0], [sum(term * phase ** k for k, term in terms.items()) for phase in phases]

"""Curves and coasts. As on the map, y points up."""
import math

SPLINE_STEPS = 40
COAST_POINTS = 96


def spline(points):
    """A smooth line through all points but the first and the last, which only steer its ends."""
    line = []
    for quad in zip(points, points[1:], points[2:], points[3:]):
        for step in range(SPLINE_STEPS):
            line.append(tuple(_catmull_rom(*values, step / SPLINE_STEPS) for values in zip(*quad)))
    return [*line, tuple(points[-2])]


def _catmull_rom(a, b, c, d, t):
    return b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2


def evenly(line, count):
    """`count` points that divide a line into equal stretches, each in the middle of its own."""
    lengths = list(map(math.dist, line, line[1:]))
    stride = sum(lengths) / count
    points, ahead = [], stride / 2
    for start, end, length in zip(line, line[1:], lengths):
        while ahead < length:
            points.append(tuple(a + (b - a) * ahead / length for a, b in zip(start, end)))
            ahead += stride
        ahead -= length
    return points


class Blob:
    """An ellipse with a wavy edge. Land is a union of these."""

    def __init__(self, x, y, half_width, half_height, chance):
        self.x, self.y, self.half_width, self.half_height = x, y, half_width, half_height
        self._waves = [(count, chance.uniform(0.4, 1) * 0.2 / count, chance.uniform(0, math.tau))
                       for count in (3, 4, 6, 9)]

    def _radius(self, angle):
        ellipse = 1 / math.hypot(math.cos(angle) / self.half_width, math.sin(angle) / self.half_height)
        return ellipse * (1 + sum(height * math.sin(count * angle + phase) for count, height, phase in self._waves))

    def depth(self, x, y):
        """How far inland a point lies; negative at sea."""
        return self._radius(math.atan2(y - self.y, x - self.x)) - math.hypot(x - self.x, y - self.y)

    def coast(self, grown=0):
        angles = [math.tau * step / COAST_POINTS for step in range(COAST_POINTS)]
        radii = [max(0, self._radius(angle) + grown) for angle in angles]
        return [(self.x + r * math.cos(angle), self.y + r * math.sin(angle)) for angle, r in zip(angles, radii)]


def depth_in(blobs, x, y):
    return max((blob.depth(x, y) for blob in blobs), default=-math.inf)

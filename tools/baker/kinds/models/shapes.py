"""The two solids that models are made of. Each is a stack of rings of (x, y, z), closed at both ends."""
import itertools
import math

from . import curves


def _points(points):
    return " ".join(f"{point.real:.1f},{point.imag:.1f}" for point in points)


class Puff:
    """An outline blown up like a cushion. All of the outline has to be in sight of its centre."""

    def __init__(self, outline, depth, bend, path=None):
        self.outline = curves.as_loop(outline)
        self.depth = depth
        self.bend = bend  # how far the left and right ends curve back
        self.path = path

    def rings(self):
        centre, soft = curves.smoothed(self.outline)
        reach = max(abs(point.real) for point in self.outline)
        count = 2 * max(3, min(7, len(self.outline) // 5))
        for ring in range(count + 1):
            spread, height = math.sin(math.pi * ring / count), math.cos(math.pi * ring / count)
            # Tufts and corners show on the rim only; carried inwards they would be ridges.
            points = [centre + (a + (b - a) * spread ** 6 - centre) * spread for a, b in zip(soft, self.outline)]
            yield [(p.real, p.imag, self.depth * height - self.bend * (p.real / reach) ** 2) for p in points]

    def silhouette(self):
        """SVG elements, without their closing "/>"."""
        return self.path or [f'<polygon points="{_points(self.outline)}"']


class Tube:
    """A round-ended rope along a line, whose radius and depth run through lists of values."""

    def __init__(self, line, radii, depths):
        along = curves.distances(line)
        self.line = line
        self.radii = [_sample(radii, distance / along[-1]) for distance in along]
        self.depths = [_sample(depths, distance / along[-1]) for distance in along]

    def rings(self):
        last = len(self.line) - 1
        cap = (90, 60, 30)
        stations = [(0, -tilt) for tilt in cap] + [(i, 0) for i in range(last + 1)] + [(last, t) for t in cap[::-1]]
        sides = 6 if max(self.radii) < 5 else 10
        for index, tilt in stations:
            heading = self._heading(index)
            centre = self.line[index] + heading * self.radii[index] * math.sin(math.radians(tilt))
            radius = self.radii[index] * math.cos(math.radians(tilt))
            angles = [math.tau * side / sides for side in range(sides)]
            points = [centre - heading * 1j * radius * math.cos(angle) for angle in angles]
            yield [(p.real, p.imag, self.depths[index] + radius * math.sin(a)) for p, a in zip(points, angles)]

    def silhouette(self):
        across = [self._heading(i) * 1j * radius for i, radius in enumerate(self.radii)]
        sides = [p + a for p, a in zip(self.line, across)] + [p - a for p, a in zip(self.line, across)][::-1]
        ends = [f'<circle cx="{self.line[i].real}" cy="{self.line[i].imag}" r="{self.radii[i]}"' for i in (0, -1)]
        return [f'<polygon points="{_points(sides)}"', *ends]

    def _heading(self, index):
        step = self.line[min(index + 1, len(self.line) - 1)] - self.line[max(index - 1, 0)]
        return step / abs(step)


def _sample(values, share):
    place = share * (len(values) - 1)
    low = math.floor(place)
    return values[low] + (values[math.ceil(place)] - values[low]) * (place - low)


class Mesh:
    """A solid's vertices and triangles. It carries no normals: the engine averages the faces."""

    def __init__(self, solid):
        index_of = {}
        rings = [[index_of.setdefault(tuple(round(c, 3) for c in vertex), len(index_of)) for vertex in ring]
                 for ring in solid.rings()]
        self.vertices = list(index_of)
        self.triangles = []
        for near, far in itertools.pairwise(rings):
            for i in range(len(near)):
                pair = (near[i - 1], near[i], far[i]), (near[i - 1], far[i], far[i - 1])
                self.triangles += [triangle for triangle in pair if len(set(triangle)) == 3]

    def bounds(self):
        """x, y, width, height."""
        xs, ys, _ = zip(*self.vertices)
        return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)

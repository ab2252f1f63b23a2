"""A location's source, read and filled in: where the markers stop, and where the scattered scenery falls."""
import itertools
import random

from ...mistake import Mistake, unknown
from .geometry import Blob, depth_in, evenly, spline
from .props import Prop
from .stops import clashes, spread

WIDTH, HEIGHT = 768, 2304
LEVELS_EACH = 20
BEACH = 36  # from an island's coast to its raised ground
SHALLOWS = 78
TRAIL_POINTS = 340
ISLET = (66, 40)  # half the size of the one under a marker at sea
MARKER_BOX = (-56, -30, 56, 112)
# The map stacks its panels of offers and events down its right edge, their left side this far across at every screen
# size. A marker reaches this far right of where it stands (a hard one's flames), and keeps a margin from them.
PANELS_LEFT = 607
MARKER_REACH = 66
PANELS_MARGIN = 6
RIGHTMOST_STOP = PANELS_LEFT - PANELS_MARGIN - MARKER_REACH
TRAIL_CLEARANCE = 20
ATTEMPTS_EACH = 60

# Where scattered props may fall, by their depth in the islands and in all land.
ZONES = {
    "ground": lambda island, land: island > BEACH + 14,
    "beach": lambda island, land: land > 8 and island < BEACH - 12,
    "shallows": lambda island, land: -70 < land < -16,
    "sea": lambda island, land: land < -55,
}


def markers_overlap(a, b):
    return overlap(*(around(stop, [side * 0.92 for side in MARKER_BOX]) for stop in (a, b)))  # corners may touch


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def around(point, box):
    return tuple(side + point[index % 2] for index, side in enumerate(box))


class Location:
    def __init__(self, job, path, catalogue):
        self.source = source = job.yaml(path)
        source.allow_only(["sea", "colors", "planks", "path", "islands", "sandbanks", "props", "scatter", "vista", "levels"])
        self.catalogue = catalogue
        self.colors = source["colors"]
        self.chance = random.Random(path)

        # Every path leaves and arrives upright in the middle, so any two locations join.
        middle = WIDTH / 2
        (first_x, first_y), (last_x, last_y) = source["path"][0], source["path"][-1]
        route = spline([(first_x, -first_y), (middle, 0), *source["path"],
                        (middle, HEIGHT), (last_x, 2 * HEIGHT - last_y)])
        self.trail = evenly(route, TRAIL_POINTS)
        count = source.get("levels", LEVELS_EACH)
        self.stops = spread(route, count, markers_overlap, 0, HEIGHT, RIGHTMOST_STOP) or []
        self._check_stops(job, route, count)

        self.islands = [Blob(*it, self.chance) for it in source["islands"]]
        self.land = self.islands + [Blob(*it, self.chance) for it in source.get("sandbanks", [])]
        self.land += [Blob(x, y + 4, *ISLET, self.chance)
                      for x, y in self.stops if depth_in(self.land, x, y) < ISLET[1] / 2]

        props = [catalogue.parse(text, source.at("props")) for text in source["props"]]
        self._taken = [prop.box(0.85) for prop in props if not prop.in_the_air()]
        self._taken += [around(stop, MARKER_BOX) for stop in self.stops]
        self._taken += [around(it, (-TRAIL_CLEARANCE,) * 2 + (TRAIL_CLEARANCE,) * 2) for it in self.trail[::3]]
        self.sunken, scattered = [], []
        for rule in source["scatter"]:
            (self.sunken if rule.get("sunken") else scattered).extend(self._scatter(rule))
        self.standing = [prop for prop in scattered + props if not prop.motions]
        self.moving = [prop for prop in scattered + props if prop.motions]

    def _check_stops(self, job, route, count):
        if not self.stops:
            job.complain(self.source.at("path"), self._why_no_room(route, count))
        elif clash := clashes(self.stops, markers_overlap):
            job.complain(self.source.at("path"), "markers {} and {} are too close: the path needs more room".format(*clash))

    @staticmethod
    def _why_no_room(route, count):
        anywhere = spread(route, count, markers_overlap, 0, HEIGHT) or []
        if under := [str(number) for number, (x, _) in enumerate(anywhere, 1) if x > RIGHTMOST_STOP]:
            return (f"markers {', '.join(under)} would stand under the panels at the right edge: the path needs to keep "
                    f"left of x {RIGHTMOST_STOP} there")
        return "the markers cannot stand clear of each other and of their daily-quest icons: the path needs more room"

    def _scatter(self, rule):
        rule.allow_only(["of", "on", "count", "scale", "crowd", "sunken", "motions"])
        if rule["on"] not in ZONES:
            raise Mistake(rule.where, unknown("zone", rule["on"], ZONES))
        props = []
        for _ in range(rule["count"] * ATTEMPTS_EACH):
            prop = self._candidate(rule)
            if len(props) < rule["count"] and self._fits(prop, rule):
                props.append(prop)
                # Crowded props keep only their feet to themselves, and grow into groves.
                self._taken.append(prop.box(0.08 if rule.get("crowd") else 0.7))
        return props

    def _candidate(self, rule):
        name, color = [*self.chance.choice(rule["of"]).split(), "white"][:2]
        low, high = rule.get("scale", [1, 1])
        # Few sizes, so that moving props share their pictures.
        scale = self.chance.choice([low, (low + high) / 2, high])
        phase = round(self.chance.random(), 2)
        return Prop(self.catalogue.kind(name), self.chance.uniform(0, WIDTH), self.chance.uniform(0, HEIGHT), scale,
                    self.chance.random() < 0.5, color, [f"{motion} {phase}" for motion in rule.get("motions", [])])

    def _fits(self, prop, rule):
        _, bottom, _, top = prop.box()
        if bottom < 0 or top > HEIGHT:
            return False
        if not ZONES[rule["on"]](depth_in(self.islands, prop.x, prop.y), depth_in(self.land, prop.x, prop.y)):
            return False
        body = prop.box(0.62)
        return not any(overlap(body, box) for box in self._taken)

    def trail_stretches(self):
        """(is on land, points) for each part of the trail between two coasts."""
        for on_land, points in itertools.groupby(self.trail, lambda it: depth_in(self.land, *it) > 0):
            yield on_land, list(points)

    def coasts_off_the_seams(self):
        """The land whose wide shallows would not be cut off at an end of the location."""
        return [blob for blob in self.land if min(blob.y, HEIGHT - blob.y) > blob.half_height + SHALLOWS]

    def patches(self, count):
        """Soft spots that keep large surfaces from looking flat."""
        sizes = [self.chance.uniform(30, 95) for _ in range(count)]
        return [Blob(self.chance.uniform(0, WIDTH), self.chance.uniform(size, HEIGHT - size), size, size * 0.45,
                     self.chance) for size in sizes]

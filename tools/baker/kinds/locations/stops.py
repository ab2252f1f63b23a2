"""Where the markers stand along a path: as evenly as their boxes and the daily-quest icons allow.

A daily quest puts its icon up and to the left of a level's marker, and the game gives a level no icon when the cloud
around that spot comes near one of the six markers before or after it. A path that runs left and gently up would
leave most of its levels without one, so the stretches between markers are allowed to grow there, and shrink where
the path runs right, until every cloud is clear and no two markers overlap.
"""
import bisect
import functools
import math

from .geometry import evenly

# The game's cloud test: a rectangle around the icon, which a neighbour may not come within a margin of.
CLOUD_OFFSET = (-112, 74)
CLOUD_HALF = (55, 45)
CLOUD_MARGIN = 35
SLACK = 2  # markers are placed at whole units, which may bring them nearer
NEIGHBOURS = 6

# Half the height that a cloud reaches above its marker: a stop this far from either end of its location stays clear
# of the neighbouring location's markers, whose paths meet it upright.
EDGE_ROOM = (CLOUD_OFFSET[1] + CLOUD_HALF[1] + CLOUD_MARGIN + SLACK) / 2
GRID = 10  # how finely the path is sampled for stops
SHORTEST, LONGEST = 0.62, 1.95  # a stretch between two stops, against an even one


def clouds_clash(a, b):
    """Whether the cloud of either marker comes near the other."""
    return _covers(a, b) or _covers(b, a)


def _covers(marker, other):
    centre = (marker[0] + CLOUD_OFFSET[0], marker[1] + CLOUD_OFFSET[1])
    dx, dy = (max(abs(other[axis] - centre[axis]) - CLOUD_HALF[axis], 0) for axis in (0, 1))
    return dx * dx + dy * dy <= (CLOUD_MARGIN + SLACK) ** 2


def clashes(stops, overlap):
    """(number, other) of the first markers, counted from 1, whose clouds or boxes meet; None when all are clear."""
    for index, stop in enumerate(stops):
        for other in range(index + 1, len(stops)):
            if overlap(stop, stops[other]) or (other - index <= NEIGHBOURS and clouds_clash(stop, stops[other])):
                return index + 1, other + 1
    return None


def spread(line, count, overlap, bottom=-math.inf, top=math.inf, right=math.inf):
    """`count` stops along a line, clear of each other's clouds and boxes, their stretches as even as that allows.

    The stretches at either end are half ones, as with `evenly`. Stops are sampled every few units; for each pair of
    last two stops, only the most even way there is kept, and a new stop is checked against the neighbours on that way.
    Markers farther apart on a path that turns back on itself are left to `clashes`. The first and the last stop keep
    `EDGE_ROOM` from the `bottom` and the `top` of the location, and no stop lies right of `right`.
    """
    if count < 3:
        return evenly(line, count)
    lengths = [0.0]
    for start, end in zip(line, line[1:]):
        lengths.append(lengths[-1] + math.dist(start, end))
    samples = [_at(line, lengths, step * GRID) for step in range(int(lengths[-1] // GRID) + 1)]
    last = len(samples) - 1
    stride = lengths[-1] / count / GRID
    shortest, longest = math.ceil(stride * SHORTEST), math.floor(stride * LONGEST)

    @functools.cache
    def meet(a, b):
        return overlap(samples[a], samples[b]) or clouds_clash(samples[a], samples[b])

    def fits(way, stop):
        return samples[stop][0] <= right and not any(meet(other, stop) for other in way[-NEIGHBOURS:])

    # The last two stops of a way, to its cost (the stretches squared) and its stops.
    ways = {}
    for first in range(max(math.ceil(shortest / 2), 1), longest // 2 + 1):
        if samples[first][1] < bottom + EDGE_ROOM or samples[first][0] > right:
            continue
        for second in range(first + shortest, min(first + longest, last) + 1):
            if fits((first,), second):
                ways[first, second] = ((2 * first) ** 2 + (second - first) ** 2, (first, second))
    for _ in range(count - 2):
        ahead = {}
        for (_, stop), (cost, way) in ways.items():
            for next_stop in range(stop + shortest, min(stop + longest, last) + 1):
                total = cost + (next_stop - stop) ** 2
                if total < ahead.get((stop, next_stop), (math.inf,))[0] and fits(way, next_stop):
                    ahead[stop, next_stop] = (total, (*way, next_stop))
        ways = ahead
    ends = [(cost + (2 * (last - way[-1])) ** 2, way) for cost, way in ways.values()
            if shortest <= 2 * (last - way[-1]) <= longest and samples[way[-1]][1] <= top - EDGE_ROOM]
    return [samples[index] for index in min(ends)[1]] if ends else None


def _at(line, lengths, length):
    index = min(max(bisect.bisect_left(lengths, length), 1), len(line) - 1)
    (ax, ay), (bx, by) = line[index - 1], line[index]
    part = (length - lengths[index - 1]) / ((lengths[index] - lengths[index - 1]) or 1)
    return ax + (bx - ax) * part, ay + (by - ay) * part

"""A location as seen from the sea: near and bright for the comics, farther off under a deep sky in its levels.

A vista's (0, 0) is the middle of its horizon.
"""
import random

from .geometry import Blob
from .props import back_to_front
from .svg import area, element, line, path, point

REACH = 1000  # more than any picture shows, in every direction
LEVEL_SIZE = 1024
LEVEL_HORIZON = 624
LEVEL_SCALE = 0.8  # a phone sees only the middle of the square, and should still see the island's shores
COMIC_SIZE = (860, 1800)
COMIC_HORIZON = 830
CRISP = "radial(white .2, {0} .54, {0}/.45 .57, {0}/0)"
HAZY = "radial(white .1, {0}/.8 .45, {0}/0)"  # a crisp disc among the bubbles would pass for one of them


def draw(location, number, prefix=""):
    source = location.source["vista"]
    source.allow_only(["sky", "light", "hills", "props"])
    chance = random.Random(number)
    props = [location.catalogue.parse(text, source.at("props")) for text in source["props"]]
    aloft = back_to_front(prop for prop in props if prop.in_the_air())
    below = (hills(source, chance) + water(location, source, chance) + glitter(source, chance) + island(location, chance)
             + back_to_front(prop for prop in props if not prop.in_the_air()))
    top, horizon = source["sky"]
    # The comics are told on the main map only.
    told = "" if prefix else comic(number, sky(f"{top} .3, {horizon}") + light(source, CRISP) + aloft + below)
    return told + level_background(location, number, source, aloft, below, f"{prefix}_" if prefix else "")


def sky(stops):
    return element("rect", {"x": -REACH, "y": -REACH, "width": 2 * REACH, "height": REACH + 1,
                            "fill": f"linear({stops})"})


def light(source, disc):
    """The sun or the moon, with its rays. `disc` is the gradient of its body, in which {} stands for its colour."""
    x, y, color = source["light"].split()
    rays = "".join(element("path", {"d": "M0 0L-52-620H52Z", "rotate": angle, "fill": "linear(white/0, white/.15)"})
                   for angle in range(10, 360, 24))
    halo = element("circle", {"r": 230, "fill": "radial(white/.6, white/.2 .42, white/0)"})
    body = element("circle", {"r": 100, "fill": disc.format(color)})
    return element("g", {"at": point(float(x), float(y))}, rays + halo + body)


def glitter(source, chance):
    """The light's path on the water."""
    x, _, color = source["light"].split()
    streaks = ""
    for _ in range(46):
        depth = 420 * chance.random() ** 1.4 + 8
        middle, half = float(x) + chance.gauss(0, 26 + depth / 7), chance.uniform(8, 22) * (1 + depth / 300)
        streaks += path(line([(middle - half, -depth), (middle + half, -depth)]),
                        line=f"{color}/{0.5 - depth / 1000:.2f} {2.5 + depth / 120:.1f}")
    return streaks


def hills(source, chance):
    """Two rows of far islands, the farther one paler."""
    rows = ""
    for haze, height in ((0.62, 150), (0.3, 85)):
        shapes = [Blob(x + chance.uniform(-50, 50), -20, chance.uniform(130, 200), height * chance.uniform(0.7, 1.2),
                       chance) for x in (-520, -300, 290, 520)]
        rows += path(area(shapes), fill=f"$(mix('{source['hills']}', '{source['sky'][1]}', {haze}))")
    return rows


def water(location, source, chance):
    sea = location.source["sea"]
    far, near = f"$(mix('{sea}', '{source['sky'][1]}', 0.45))", f"$(mix('{sea}', 'night.dark', 0.5))"
    ripples = ""
    for _ in range(90):
        x, y = chance.uniform(-540, 540), -14 - REACH * chance.random() ** 1.7
        size = 1 - y / 260
        ripples += path(line([(x, y), (x + chance.uniform(14, 44) * size, y)]), line=f"white/.17 {2.6 * size:.1f}")
    return element("rect", {"x": -REACH, "width": 2 * REACH, "height": REACH,
                            "fill": f"linear({far}, {sea} .16, {near})"}) + ripples


def island(location, chance):
    colors = location.colors
    shore = [Blob(0, -44, 330, 50, chance), Blob(-130, -62, 170, 44, chance), Blob(160, -58, 160, 40, chance)]
    mound = [Blob(0, -22, 262, 46, chance)]
    return "".join([
        path(area(shore, 34, -10), fill=f"{colors['shallows']}/.35"),
        path(area(shore, 9, -6), fill=colors.get("foam", "white/.9")),
        path(area(shore, 0, -5), fill=colors["wet"]), path(area(shore), fill=colors["beach"]),
        path(area(mound, 0, -16), fill=colors["cliff"]), path(area(mound, 0, -5), fill=colors["edge"]),
        path(area(mound), fill=colors["ground"])])


def comic(number, scene):
    width, height = COMIC_SIZE
    return element("picture", {"name": f"/storyline/place{number}.jpg", "size": f"{width} {height}", "density": 1.1},
                   element("g", {"at": f"{width / 2} {COMIC_HORIZON}"}, scene))


def level_background(location, number, source, aloft, below, prefix=""):
    """Only the sky behind the bubbles is darkened: a veil over everything would turn sand and sunlight grey."""
    dusk = location.colors["dusk"]
    top, horizon = source["sky"]
    deep_sky = sky(f"$(mix('{top}', '{dusk}', 0.85)) .24, $(mix('{top}', '{dusk}', 0.45)) .56, {top} .78, {horizon}")
    scene = deep_sky + element("g", {"opacity": 0.7}, light(source, HAZY)) + element("g", {"opacity": 0.4}, aloft) + below
    view = element("g", {"at": f"{LEVEL_SIZE / 2} {LEVEL_HORIZON}", "scale": LEVEL_SCALE, "blur": 1}, scene)
    whole = {"width": "$W", "height": "$H"}
    shade = element("rect", {**whole, "fill": f"linear({dusk}/.5, {dusk}/.14 .4, {dusk}/.08 .7, {dusk}/.4)"})
    return (element("picture", {"name": f"/levels/{prefix}bg{number:04}.jpg", "size": LEVEL_SIZE, "density": 1}, view + shade)
            + element("picture", {"name": f"/levels/{prefix}back{number:04}_color.png", "size": "32 64", "atlas": "none"},
                      element("rect", {**whole, "fill": f"linear({dusk}/.55, {dusk}/.35 .6, {dusk}/0)"})))

"""A location as seen from the sea: bright for the comics, soft and dusky behind the bubbles of its levels.

A vista's (0, 0) is the middle of its horizon.
"""
import random

from .geometry import Blob
from .props import back_to_front
from .svg import area, element, line, path, point

REACH = 1000  # more than any picture shows, in every direction
LEVEL_SIZE = 1024
LEVEL_HORIZON = 600
COMIC_SIZE = (860, 1800)
COMIC_HORIZON = 830


def draw(location, number):
    source = location.source["vista"]
    source.allow_only(["sky", "light", "hills", "props"])
    chance = random.Random(number)
    props = [location.catalogue.parse(text, source.at("props")) for text in source["props"]]
    aloft = [prop for prop in props if prop.in_the_air()]
    scene = (sky(source) + back_to_front(aloft) + hills(source, chance) + water(location, source, chance)
             + island(location, chance) + back_to_front(prop for prop in props if not prop.in_the_air()))
    return element("symbol", {"id": "vista"}, scene) + comic(number) + level_background(location, number)


def sky(source):
    top, horizon = source["sky"]
    x, y, color = source["light"].split()
    disc = "".join(element("circle", {"r": radius, "fill": f"{color}/{opacity}"})
                   for radius, opacity in ((170, 0.12), (120, 0.16), (82, 0.28), (56, 1)))
    return (element("rect", {"x": -REACH, "y": -REACH, "width": 2 * REACH, "height": REACH + 1,
                             "fill": f"linear({top} .3, {horizon})"})
            + element("g", {"at": point(float(x), float(y))}, disc))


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


def comic(number):
    width, height = COMIC_SIZE
    return element("picture", {"name": f"/storyline/place{number}.jpg", "size": f"{width} {height}", "density": 1.1},
                   element("use", {"href": "#vista", "at": f"{width / 2} {COMIC_HORIZON}"}))


def level_background(location, number):
    dusk = location.colors["dusk"]
    whole = {"width": "$W", "height": "$H"}
    # Enlarged a little, which keeps the blur from fraying at the edges.
    enlarged = element("use", {"href": "#vista", "at": f"{LEVEL_SIZE / 2} {LEVEL_HORIZON}", "scale": 1.06})
    scene = element("g", {"blur": 1.5}, enlarged)
    # Multiplying keeps the colours rich; the veil then flattens the part that lies behind the bubbles.
    shade = (element("rect", {**whole, "fill": f"$(mix('{dusk}', 'white', 0.74))", "style": "mix-blend-mode: multiply"})
             + element("rect", {**whole, "fill": f"linear({dusk}/.6, {dusk}/.26 .45, {dusk}/.04 .68, {dusk}/.25)"}))
    return (element("picture", {"name": f"/levels/bg{number:04}.jpg", "size": LEVEL_SIZE, "density": 1},
                    element("rect", {**whole, "fill": location.source["sea"]}) + scene + shade)
            + element("picture", {"name": f"/levels/back{number:04}_color.png", "size": "32 64", "atlas": "none"},
                      element("rect", {**whole, "fill": f"linear({dusk}/.55, {dusk}/.35 .6, {dusk}/0)"})))

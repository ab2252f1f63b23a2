"""<emoji>: a Noto emoji by name, centred on the origin and recoloured if asked."""
import colorsys
import functools
import json
import re

from ...mistake import Mistake, unknown
from ...palette import blend, from_hex, to_hex
from ...store import digest

PACKAGE = "@iconify-json/noto"
SIDE = 128
COLOR = re.compile(r'(?<=")#(?:[0-9a-fA-F]{6}|[0-9a-fA-F]{3})(?=")')
ID = re.compile(r'(\bid="|url\(#|href="#)([^")]+)')


@functools.cache
def _icons(folder):
    collection = json.loads((folder / "icons.json").read_bytes())
    bodies = {name: icon["body"] for name, icon in collection["icons"].items()}
    return {**{name: bodies.get(alias["parent"]) for name, alias in collection.get("aliases", {}).items()}, **bodies}


def expand(job, palette, attributes, where):
    """Takes its own attributes out of `attributes` and returns the drawing."""
    icons = _icons(job.package(PACKAGE))
    name = attributes.pop("name", "")
    if not icons.get(name):
        raise Mistake(where, unknown("emoji", name, icons))
    recolor = _recoloring(palette, attributes, where)
    body = COLOR.sub(lambda match: to_hex(recolor(from_hex(match[0]))), icons[name])
    suffix = digest(body.encode())[:6]  # two colourings of one emoji must not share gradients
    body = ID.sub(lambda match: match[0] + suffix, body)
    scale = float(attributes.pop("size", SIDE)) / SIDE
    return (f'<g transform="scale({scale}) translate({-SIDE / 2} {-SIDE / 2})" '
            f'stroke-linejoin="miter" stroke-linecap="butt">{body}</g>')


def _recoloring(palette, attributes, where):
    pairs = [pair.partition("=") for pair in attributes.pop("recolor", "").split()]
    swaps = {tuple(palette.rgb(old, where)): palette.rgb(new, where) for old, _, new in pairs}
    turn = float(attributes.pop("hue", 0)) / 360
    saturation = float(attributes.pop("saturate", 1))
    tint = palette.rgb(attributes.pop("tint"), where) if "tint" in attributes else None

    def recolor(rgb):
        if rgb in swaps:
            return swaps[rgb]
        h, l, s = colorsys.rgb_to_hls(*(channel / 255 for channel in rgb))
        if tint:
            return blend((0, 0, 0), tint, l * 2) if l < 0.5 else blend(tint, (255, 255, 255), l * 2 - 1)
        return [channel * 255 for channel in colorsys.hls_to_rgb((h + turn) % 1, l, min(1, s * saturation))]

    return recolor

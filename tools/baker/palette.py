"""Colours by name: "gold", "gold.dark", "#ffcc00", each with an optional opacity as in "white/0.5"."""
import re

from .mistake import Mistake, unknown

SHADES = ("pale", "light", "base", "dark", "deep")
_HEX = re.compile(r"#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})")
_COLOR = re.compile(r"(?P<name>[#\w]+)(\.(?P<shade>[a-z]+))?(/(?P<opacity>-?[\d.]+))?")

# For colours that the palette gives no shades of their own: what to mix in, and how much.
_DERIVED = {"pale": ((255, 255, 255), 0.75), "light": ((255, 255, 255), 0.35), "base": ((0, 0, 0), 0),
            "dark": ((20, 5, 30), 0.28), "deep": ((20, 5, 30), 0.6)}


def from_hex(text):
    digits = text[1:] if len(text) == 7 else "".join(digit * 2 for digit in text[1:])
    return tuple(bytes.fromhex(digits))


def to_hex(rgb):
    return "#" + bytes(max(0, min(255, round(channel))) for channel in rgb[:3]).hex()


def blend(a, b, share):
    return tuple(x + (y - x) * share for x, y in zip(a, b))


class Palette:
    def __init__(self, job):
        self._colors = job.yaml("palette.yaml")

    def rgba(self, color, where):
        """Four numbers from 0 to 255. A list of three or four numbers is a colour too."""
        if isinstance(color, list) and len(color) in (3, 4):
            return [*color, 255][:4]
        match = _COLOR.fullmatch(str(color))
        if not match or not (match["name"] in self._colors or _HEX.fullmatch(match["name"])):
            raise Mistake(where, unknown("colour", color, self._colors))
        shade = match["shade"] or "base"
        if shade not in SHADES:
            raise Mistake(where, unknown("shade", shade, SHADES))
        shades = self._colors.get(match["name"], match["name"]).split()
        if len(shades) == len(SHADES):
            rgb = from_hex(shades[SHADES.index(shade)])
        else:
            rgb = blend(from_hex(shades[0]), *_DERIVED[shade])
        opacity = max(0.0, min(1.0, float(match["opacity"] or 1)))
        return [round(channel) for channel in (*rgb, opacity * 255)]

    def rgb(self, color, where):
        return self.rgba(color, where)[:3]

    def mix(self, a, b, share):
        return to_hex(blend(self.rgb(a, "palette.yaml"), self.rgb(b, "palette.yaml"), share))

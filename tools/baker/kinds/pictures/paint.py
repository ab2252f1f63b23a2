"""The shorthand attributes of our SVG dialect: placing, palette colours, inline gradients and effects."""
import re

from ...mistake import Mistake
from ...palette import to_hex

COLOR_ATTRIBUTES = ("fill", "stroke", "stop-color", "flood-color", "lighting-color", "color")
GRADIENT = re.compile(r"(linear|radial)\((.*)\)")
GEOMETRY = re.compile(r"[-\d. ]+")
# Wide enough for the effects of any picture; the renderer only computes the part that it shows.
EVERYWHERE = {"x": "-2000", "y": "-2000", "width": "6000", "height": "6000"}


class Painter:
    def __init__(self, drawing, palette, where):
        self._drawing = drawing
        self._palette = palette
        self._where = where

    def apply(self, attributes):
        self._place(attributes)
        if "outline" in attributes:
            color, width = self._words(attributes.pop("outline"), "colour width")
            # The fill covers the inner half of the stroke.
            attributes.update({"stroke": color, "stroke-width": str(2 * float(width)), "paint-order": "stroke"})
        if "line" in attributes:
            color, width = self._words(attributes.pop("line"), "colour width")
            attributes.update({"stroke": color, "stroke-width": width, "fill": attributes.get("fill", "none")})
        for name in COLOR_ATTRIBUTES:
            if name in attributes:
                attributes[name] = self._paint(attributes[name])
        effects = "".join(effect(attributes.pop(name)) for name, effect in
                          (("blur", self._blur), ("rim", self._rim), ("shadow", self._shadow)) if name in attributes)
        if effects:
            region = {"filterUnits": "userSpaceOnUse", **EVERYWHERE}
            attributes["filter"] = self._drawing.define("filter", region, effects)
        return attributes

    def _place(self, attributes):
        steps = [f"{function}({attributes.pop(name)})" for name, function in
                 (("at", "translate"), ("rotate", "rotate"), ("scale", "scale")) if name in attributes
                 and not (name == "scale" and "xChannelSelector" in attributes)]  # feDisplacementMap has its own
        if steps:
            attributes["transform"] = " ".join([*steps, attributes.get("transform", "")])

    def _words(self, text, form):
        words = text.rsplit(None, len(form.split()) - 1)
        if len(words) != len(form.split()) or not GEOMETRY.fullmatch(" ".join(words[1:])):
            raise Mistake(self._where, f"expected '{form}', not '{text}'")
        return words

    def _color(self, text):
        *rgb, alpha = self._palette.rgba(text, self._where)
        return to_hex(rgb) if alpha == 255 else f"rgba({rgb[0]},{rgb[1]},{rgb[2]},{alpha / 255:.3f})"

    def _paint(self, text):
        if text in ("none", "currentColor", "transparent") or text.startswith(("url(", "rgb", "hsl")):
            return text
        gradient = GRADIENT.fullmatch(text)
        return self._gradient(gradient[1], gradient[2].split(",")) if gradient else self._color(text)

    def _gradient(self, shape, stops):
        names = ("x1", "y1", "x2", "y2") if shape == "linear" else ("cx", "cy", "r")
        default = "0 0 0 1" if shape == "linear" else ".5 .5 .5"
        geometry = stops.pop(0) if GEOMETRY.fullmatch(stops[0]) else default
        content = ""
        for index, stop in enumerate(stops):
            color, *offset = stop.split()
            offset = offset[0] if offset else index / max(1, len(stops) - 1)
            content += f'<stop offset="{offset}" stop-color="{self._color(color)}"/>'
        return self._drawing.define(f"{shape}Gradient", dict(zip(names, geometry.split())), content)

    def _blur(self, radius):
        return f'<feGaussianBlur stdDeviation="{radius}"/>'

    def _rim(self, text):
        """An outline around the whole silhouette: blurred and then cut off sharply, which keeps corners round."""
        color, width = self._words(text, "colour width")
        return self._behind(color, f'<feGaussianBlur stdDeviation="{float(width) / 1.6}"/><feComponentTransfer>'
                                   '<feFuncA type="linear" slope="14" intercept="-0.35"/></feComponentTransfer>')

    def _shadow(self, text):
        color, dx, dy, blur = self._words(text, "colour dx dy blur")
        return self._behind(color, f'<feGaussianBlur stdDeviation="{blur}"/><feOffset dx="{dx}" dy="{dy}"/>')

    def _behind(self, color, reshape):
        """Puts a reshaped, flat-coloured copy behind the result so far."""
        return (f'<feOffset result="front"/>{reshape}<feOffset result="shape"/>'
                f'<feFlood flood-color="{self._color(color)}"/>'
                '<feComposite in2="shape" operator="in" result="back"/><feComposite in="front" in2="back"/>')

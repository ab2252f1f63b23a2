"""The things that stand about a location, written "name x y [scale [colour]] [| motion, motion]"."""
import dataclasses

from ...mistake import Mistake
from ..pictures import document
from .svg import element, point

EMOJI_SIZE = 64
SPRITE_DENSITY = 1.25
AIRBORNE = ("cloud", "mist", "gull", "puff", "lightning")


@dataclasses.dataclass(frozen=True)
class Kind:
    """A drawing that stands on (0, 0). Its bounds have y down, as it is drawn."""
    name: str
    left: float
    top: float
    width: float
    height: float
    markup: str

    def anchor(self):
        return [-self.left / self.width, 1 + self.top / self.height]


class Catalogue:
    """The symbols of pictures/scenery; any other name is taken for an emoji."""

    def __init__(self, job):
        self._kinds = {}
        for source in job.glob("pictures/scenery/*.svg"):
            for symbol in document.parse(job.read(source), source).elements():
                if symbol.tag == "symbol":
                    name = symbol.get("id")
                    use = element("use", {"href": f"{source.removeprefix('pictures/')}#{name}"})
                    self._kinds[name] = Kind(name, *map(float, symbol.get("viewBox").split()), use)

    def kind(self, name):
        emoji = element("emoji", {"name": name, "size": EMOJI_SIZE, "at": point(0, EMOJI_SIZE * 0.45)})
        return self._kinds.get(name) or Kind(name, -EMOJI_SIZE / 2, -EMOJI_SIZE * 0.95, EMOJI_SIZE, EMOJI_SIZE, emoji)

    def parse(self, text, where):
        """A negative scale mirrors the prop."""
        place, _, motions = str(text).partition("|")
        try:
            name, x, y, *rest = place.split()
            scale, color = [*rest, *("1", "white")[len(rest):]]
            return Prop(self.kind(name), float(x), float(y), abs(float(scale)), float(scale) < 0, color,
                        [motion.strip() for motion in motions.split(",") if motion.strip()])
        except ValueError:
            raise Mistake(where, f"expected 'name x y [scale [colour]] [| motions]', not '{text}'") from None


@dataclasses.dataclass
class Prop:
    kind: Kind
    x: float
    y: float
    scale: float
    flipped: bool
    color: str
    motions: list

    def in_the_air(self):
        return self.kind.name in AIRBORNE

    def look(self):
        return self.kind.name, self.scale, self.color

    def box(self, share=1):
        """Left, bottom, right and top on the map; `share` shrinks it towards the foot."""
        half, scale = self.kind.width / 2, self.scale * share
        return (self.x - half * scale, self.y - (self.kind.top + self.kind.height) * scale,
                self.x + half * scale, self.y - self.kind.top * scale)

    def draw(self):
        scale = f"{-self.scale if self.flipped else self.scale:.2f} {self.scale:.2f}"
        return element("g", {"at": point(self.x, self.y), "scale": scale, "color": self.color}, self.kind.markup)

    def picture(self, name):
        kind = self.kind
        transform = f"scale({self.scale}) translate({-kind.left} {-kind.top})"
        drawing = element("g", {"transform": transform, "color": self.color}, kind.markup)
        size = f"{kind.width * self.scale:.1f} {kind.height * self.scale:.1f}"
        return element("picture", {"name": name, "size": size, "density": SPRITE_DENSITY}, drawing)


def back_to_front(props):
    return "".join(prop.draw() for prop in sorted(props, key=lambda prop: -prop.y))

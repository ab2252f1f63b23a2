"""A model's `parts` as a tree."""
import dataclasses
from xml.sax.saxutils import quoteattr

from ... import template
from ...mistake import Mistake, unknown
from ...palette import Palette
from ...yaml_source import Mapping, as_mapping
from . import curves, shapes

PLACE_KEYS = ("at", "turn", "yaw", "pitch", "scale")
GROUP_KEYS = (*PLACE_KEYS, "parts", "pair", "when", "let")
SURFACE_KEYS = ("color", "paint", "flat", "texture")
SHAPE_KEYS = {"ball": ("r", "bend"), "puff": ("d", "half", "depth", "bend"), "tube": ("d", "r", "z")}


@dataclasses.dataclass
class Part:
    name: str = ""
    at: tuple = (0, 0, 0)
    turn: float = 0
    yaw: float = 0
    pitch: float = 0
    scale: tuple = (1, 1, 1)
    moods: tuple = ()  # in which it shows; none for all
    children: list = dataclasses.field(default_factory=list)

    solid: object = None
    mesh: shapes.Mesh = None
    color: tuple = (255, 255, 255)
    paint: str = ""  # SVG in the part's own coordinates
    flat: bool = False
    texture: str = ""  # when not the model's
    uvs: list = None

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()


def read(job, model, components):
    """The root is placed for the game; its children are in the author's units."""
    reader = _Reader(Palette(job), components, model["moods"])
    scope = {"s": 1, **model.get("let", {})}
    return Part(**_placement(as_mapping(model.get("place"), model.where)), children=reader.parts(model, scope))


def _as_list(value):
    return value if isinstance(value, list) else [value]


def _placement(keys):
    scale = _as_list(keys.get("scale", 1))
    return {"at": (*keys.get("at", (0, 0)), 0)[:3], "scale": (*scale, scale[0], scale[0])[:3],
            **{angle: keys.get(angle, 0) for angle in ("turn", "yaw", "pitch")}}


class _Reader:
    def __init__(self, palette, components, moods):
        self._palette = palette
        self._components = components
        self._moods = moods

    def parts(self, owner, scope):
        result = []
        for entry in owner.get("parts", []):
            for heading, keys in as_mapping(entry, owner.at("parts")).items():
                keys = as_mapping(keys, entry.where)
                for inner in template.rounds_of(keys, scope):
                    kind, _, name = template.substitute(heading, inner, keys.where).partition(" ")
                    result += self._sides(kind, name, keys.without("for", "if"), inner)
        return result

    def _sides(self, kind, name, keys, scope):
        if not keys.get("pair"):
            return [self._part(kind, name, keys, scope)]
        left, right = (self._part(kind, name and name + side, keys, {**scope, "s": s})
                       for side, s in (("_l", -1), ("_r", 1)))
        return [Part(scale=(-1, 1, 1), children=[left]), right]

    def _part(self, kind, name, keys, scope):
        scope = {**scope, **template.substitute_all(as_mapping(keys.get("let"), keys.where), scope, keys.where)}
        values = template.substitute_all(keys.without("parts", "paint", "let"), scope, keys.where)
        part = Part(name, **_placement(values), moods=self._moods_of(values))
        if kind in SHAPE_KEYS:
            keys.allow_only((*GROUP_KEYS, *SURFACE_KEYS, *SHAPE_KEYS[kind]))
            self._add_surface(part, _solid(kind, values), values, keys.get("paint", ""), scope)
        elif kind in self._components:
            component = self._components[kind]
            params = template.substitute_all(component.get("params", Mapping()), scope, component.where)
            keys.allow_only((*GROUP_KEYS, *params))
            part.children += self.parts(component, {**scope, **{k: values.get(k, v) for k, v in params.items()}})
        elif kind == "group":
            keys.allow_only(GROUP_KEYS)
        else:
            raise Mistake(keys.where, unknown("shape", kind, ["group", *SHAPE_KEYS, *self._components]))
        part.children += self.parts(keys, scope)
        return part

    def _moods_of(self, values):
        moods = tuple(values.get("when", "").split())
        for mood in set(moods) - set(self._moods):
            raise Mistake(values.at("when"), unknown("mood", mood, self._moods))
        return moods

    def _add_surface(self, part, solid, values, paint, scope):
        """A shape whose paint depends on the mood is there once for each."""
        surface = {"solid": solid, "mesh": shapes.Mesh(solid), "flat": values.get("flat", False),
                   "color": self._palette.rgb(values.get("color", "white"), values.at("color")),
                   "texture": values.get("texture", "")}
        if "mood" not in paint:
            vars(part).update(surface, paint=_with_variables(paint, scope))
            return
        part.children += [Part(moods=(mood,), **surface, paint=_with_variables(paint, {**scope, "mood": mood}))
                          for mood in part.moods or self._moods]


def _with_variables(paint, scope):
    """The picture baker expands the paint, so that everything a picture can use works in it."""
    variables = "; ".join(f"{name} = {value!r}" for name, value in scope.items())
    return paint and f"<g let={quoteattr(variables)}>{paint}</g>"


def _solid(kind, values):
    if kind == "ball":
        rx, ry, rz = (_as_list(values.get("r", 10)) + [None, None])[:3]
        ry = ry or rx
        return shapes.Puff(curves.ellipse(rx, ry), rz or min(rx, ry), values.get("bend", 0),
                           [f'<ellipse rx="{rx}" ry="{ry}"'])
    line = curves.flatten(values.get("half", values.get("d", "")), values.where)
    if kind == "tube":
        return shapes.Tube(line, _as_list(values.get("r", 10)), _as_list(values.get("z", 0)))
    if "half" in values:
        path = [f'<path d="{values["half"]}" scale="{side} 1"' for side in (-1, 1)]
        line = curves.with_mirror_image(line)
    else:
        path = [f'<path d="{values["d"]}"']
    return shapes.Puff(line, values.get("depth", 10), values.get("bend", 0), path)

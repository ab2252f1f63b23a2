"""Turns drafts into the nodes of the baked format: checks them and works out what the shorthands stand for."""
import dataclasses

from ...job import resource_path
from ...mistake import Mistake, unknown
from ...palette import Palette
from ...yaml_source import Mapping
from ..pictures import find_picture

DEFAULT_STYLE = "label"
TEXT_STYLE = ("text", "font", "fontSize", "textColor", "outline", "shadow", "align", "valign")
PICTURE_STYLE = ("image", "flipX", "flipY", "blend")
TYPE_KEYS = {
    "node": (), "color": (), "sprite": PICTURE_STYLE, "particles": ("file", "active"), "panel": ("clip", "fill"),
    "image": (*PICTURE_STYLE, "slice"), "text": TEXT_STYLE,
    "button": ("image", "pressed", "disabled", "slice", "titleOffset", "titleSize", *TEXT_STYLE),
    "checkbox": ("image", "mark", "checked"), "bar": ("image", "slice", "percent", "direction"),
    "slider": ("image", "slice", "thumb", "percent"), "scroll": ("inner", "direction", "bounce", "clip"),
    "layout": ("file", "play"), "armature": ("file", "play"),
}
COMMON_KEYS = ("name", "class", "pos", "size", "anchor", "scale", "rotation", "z", "globalZ", "tag", "visible",
               "opacity", "color", "cascadeColor", "touch", "enabled", "onTouch")
SHORTHANDS = ("origin", "fit", "idle", "slot")
PICTURE_KEYS = ("image", "pressed", "disabled", "mark", "thumb")
PAIR_KEYS = ("size", "anchor", "scale", "inner", "titleOffset", "titleSize")
FILE_SUFFIXES = {"particles": ".plist", "layout": ".layout", "armature": ".ExportJson"}
PLACES = {"center": [0.5, 0.5], "left": [0, 0.5], "right": [1, 0.5], "top": [0.5, 1], "bottom": [0.5, 0],
          "corner": [0, 0]}


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def pair(value, where):
    """Two numbers; one number stands for both."""
    values = [value, value] if is_number(value) else value
    if not isinstance(values, (list, tuple)) or len(values) != 2 or not all(map(is_number, values)):
        raise Mistake(where, f"expected [x, y], not '{value}'")
    return list(values)


def place(value, where):
    """A point as fractions of a size, or its name."""
    if isinstance(value, str) and value not in PLACES:
        raise Mistake(where, unknown("place", value, PLACES))
    return PLACES[value] if isinstance(value, str) else pair(value, where)


@dataclasses.dataclass(eq=False)
class Node:
    fields: dict
    where: str
    offset: list  # of the parent's `origin`: positions in clips are measured from there too
    idle: object = None
    children: list = dataclasses.field(default_factory=list)

    @property
    def name(self):
        return self.fields.get("name")

    def descendants(self):
        for child in self.children:
            yield child
            yield from child.descendants()

    def to_json(self):
        children = [child.to_json() for child in self.children]
        return {**self.fields, "children": children} if children else self.fields


class NodeBuilder:
    def __init__(self, job, library):
        self._job = job
        self._library = library
        self._palette = Palette(job)

    def build(self, draft, parent_size=(0, 0), offset=(0, 0)):
        source = draft.properties
        if (draft.type == "text" or "text" in source) and "style" not in source:
            source = source.merged(Mapping({"style": DEFAULT_STYLE}))
        source = self._library.styled(source)
        source.allow_only((*COMMON_KEYS, *SHORTHANDS, *TYPE_KEYS[draft.type]))
        fields = {"type": draft.type, **{key: value for key, value in source.without(*SHORTHANDS).items()
                                         if value is not None}}
        self._convert_values(fields, source)
        self._link_file(fields, source)
        size = self._link_pictures(fields, source)
        if source.get("fit"):
            scale = min(limit / side for limit, side in zip(pair(source["fit"], source.at("fit")), size))
            fields["scale"] = [round(scale, 4)] * 2
        fields["pos"] = self._position(source, parent_size, offset)

        origin = place(source.get("origin", "corner"), source.at("origin"))
        size = fields.get("inner", size)
        inner_offset = [share * side for share, side in zip(origin, size)]
        children = [self.build(child, size, inner_offset) for child in draft.children]
        return Node(fields, draft.where, list(offset), source.get("idle"), children)

    def _convert_values(self, fields, source):
        for key, value in fields.items():
            where = source.at(key)
            if key == "anchor":
                fields[key] = place(value, where)
            elif key in PAIR_KEYS:
                fields[key] = pair(value, where)
            elif key in ("name", "text"):
                fields[key] = str(value)
            elif key in ("color", "textColor"):
                fields[key] = self._palette.rgb(value, where)
            elif key == "fill":
                fields[key] = self._palette.rgba(value, where)
            elif key == "outline" and len(value) == 2:
                fields[key] = [*self._palette.rgb(value[0], where), value[1]]
            elif key == "shadow" and len(value) == 3:
                fields[key] = [*self._palette.rgba(value[0], where), *value[1:]]
            elif key == "slice" and is_number(value):
                fields[key] = [value] * 4

    def _link_file(self, fields, source):
        suffix = FILE_SUFFIXES.get(fields["type"])
        if suffix:
            stem = resource_path(str(fields.get("file"))).removesuffix(suffix)
            self._job.expect(stem + suffix, source.at("file"))
            fields["file"] = stem if fields["type"] == "layout" else stem + suffix

    def _link_pictures(self, fields, source):
        """Returns the node's size, which is its picture's unless it has one of its own."""
        size = [0, 0]
        for key in PICTURE_KEYS:
            if key in fields:
                fields[key], picture = find_picture(self._job, fields[key], source.at(key))
                if key == "image":
                    size = picture["size"]
                    if picture["slice"] and "size" in fields and "slice" in TYPE_KEYS[fields["type"]]:
                        fields.setdefault("slice", picture["slice"])
        return fields.get("size", size)

    def _position(self, source, parent_size, offset):
        value, where = source.get("pos") or [0, 0], source.at("pos")
        if isinstance(value, str):
            value = [f"{share * 100}%" for share in place(value, where)]
        if not isinstance(value, list) or len(value) != 2:
            raise Mistake(where, f"expected [x, y], not '{value}'")
        try:
            return [round(float(it[:-1]) / 100 * side if str(it).endswith("%") else it + shift, 3)
                    for it, side, shift in zip(value, parent_size, offset)]
        except (TypeError, ValueError):
            raise Mistake(where, f"expected numbers or percentages, not '{value}'") from None

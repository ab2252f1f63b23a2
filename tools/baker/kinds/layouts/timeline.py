"""Lays clips, each written with its own frames from 0, end to end on the one timeline of the baked format.

A track is named by its target, (node, property). While building, a key is (frame, value, easing), where the easing
shapes the way to that key; the baked format puts it on the key before.
"""
import dataclasses
import re

from ... import template
from ...mistake import Mistake, unknown
from ...palette import Palette
from ...yaml_source import Mapping, as_mapping
from ..pictures import find_picture
from . import motions
from .nodes import Node, is_number, pair

IDLE_LENGTH = 480
CLIP_KEYS = ("at", "length", "loop", "ease")
EASINGS = ["linear", "step", *(curve + way for curve in ("sine", "quad", "cubic", "expo", "back", "elastic", "bounce")
                               for way in ("In", "Out", "InOut"))]
DEFAULTS = {"scale": [1, 1], "rotation": 0, "opacity": 255, "color": [255, 255, 255], "visible": True, "size": None,
            "image": None}
RELATIVE = {"dx": "x", "dy": "y", "zoom": "scale", "turn": "rotation", "fade": "opacity"}
PAIRS = {"pos": ("x", "y"), "move": ("dx", "dy")}
PROPERTIES = ["x", "y", "idle", *DEFAULTS, *RELATIVE, *PAIRS]
FLIPBOOK = re.compile(r"(.*?)(\d+)\.\.(\d+)")


@dataclasses.dataclass
class Clip:
    start: int
    length: int
    loops: bool = False
    tracks: dict = dataclasses.field(default_factory=dict)

    @property
    def end(self):
        return self.start + self.length


def rest_value(node, prop):
    if prop in ("x", "y"):
        return node.fields["pos"]["xy".index(prop)]
    return node.fields.get(prop, DEFAULTS[prop])


class TimelineBuilder:
    def __init__(self, job, root, layout_name):
        self._job = job
        self._root = root
        self._layout_name = layout_name
        self._paths = {root: ""}
        self._nested = {}

    def build(self, source, scope):
        clips = self._read_clips(as_mapping(source.get("clips"), source.at("clips")), scope)
        absolute = template.substitute_all(as_mapping(source.get("tracks"), source.at("tracks")), scope, source.where)
        length = max([source.get("length", 0), self._last_frame(absolute), *(clip.end for clip in clips.values())])
        whole = Clip(0, length, loops=not clips)
        idlers = [node for node in (self._root, *self._root.descendants()) if node.idle]
        if idlers and not clips:
            whole.length = length = length or IDLE_LENGTH
            clips["idle"] = Clip(0, length, loops=True)
        self._read_tracks(whole, absolute, "linear")
        self._add_idle_motions(idlers, [clip for clip in clips.values() if clip.loops] or [whole], whole)

        tracks = self._join(sorted(clips.values(), key=lambda clip: clip.start), source.at("clips"))
        for node, prop in tracks.keys() & whole.tracks.keys():
            raise Mistake(source.at("tracks"), f"'{node.name}.{prop}' is animated both here and in a clip")
        tracks.update(whole.tracks)
        return {"length": length, "clips": {name: [clip.start, clip.end] for name, clip in clips.items()},
                "loops": [name for name, clip in clips.items() if clip.loops],
                "tracks": [self._bake_track(*target, keys) for target, keys in tracks.items()]}

    def _read_clips(self, sources, scope):
        clips, free = {}, 0
        for heading, body in sources.items():
            where = sources.at(heading)
            if isinstance(body, list):
                start, end = pair(body, where)
                body = Mapping({"at": start, "length": end - start}, where)
            body = as_mapping(body, where)
            for inner in template.rounds_of(body, scope):
                source = template.substitute_all(body.without("for", "if"), inner, where)
                tracks = source.without(*CLIP_KEYS)
                loops = source.get("loop", False)
                length = source.get("length") or self._last_frame(tracks) or (IDLE_LENGTH if loops else 1)
                clip = Clip(source.get("at", free), length, loops)
                self._read_tracks(clip, tracks, source.get("ease", "linear"))
                clips[str(template.substitute(str(heading), inner, where))] = clip
                free = max(free, clip.end + 1)
        return clips

    def _last_frame(self, tracks):
        return max((self._parse_key(key, keys.at(key), "linear")[0] for keys in tracks.values()
                    if isinstance(keys, Mapping) for key in keys), default=0)

    def _parse_key(self, key, where, default_easing):
        frame, _, easing = template.to_text(key).partition(" ")
        easing = easing or default_easing
        if not frame.isdigit():
            raise Mistake(where, f"expected 'frame' or 'frame easing', not '{key}'")
        if easing not in EASINGS:
            raise Mistake(where, unknown("easing", easing, EASINGS))
        return int(frame), easing

    def _read_tracks(self, clip, tracks, default_easing):
        for heading, source in tracks.items():
            where = tracks.at(heading)
            paths, dot, prop = str(heading).rpartition(".")
            if not dot or prop not in PROPERTIES:
                raise Mistake(where, unknown("property", prop, PROPERTIES) + " (a track is 'node.property')")
            for node in filter(None, (self._find(path, where) for path in paths.split("+"))):
                if prop == "idle":
                    for moved, keys in motions.expand(source, clip.length, where):
                        clip.tracks.update(self._convert(node, moved, keys, where))
                else:
                    keys = self._read_keys(source, prop, clip.length, default_easing, where)
                    clip.tracks.update(self._convert(node, prop, keys, where))

    def _read_keys(self, source, prop, length, default_easing, where):
        if prop == "image" and (book := FLIPBOOK.fullmatch(str(source))):
            names = [book[1] + str(number).zfill(len(book[2])) for number in range(int(book[2]), int(book[3]) + 1)]
            if length < len(names):
                raise Mistake(where, "the clip's length must allow a frame for each picture")
            return [(length * index // len(names), name, "step") for index, name in enumerate(names)]
        if not isinstance(source, Mapping):
            return [(0, source, "step")]
        keys = []
        for key, value in source.items():
            frame, easing = self._parse_key(key, where, default_easing)
            keys.append((frame, value, easing))
        if not keys or max(key[0] for key in keys) > length:
            raise Mistake(where, f"expected keys from frame 0 to the clip's length, {length}")
        return sorted(keys, key=lambda key: key[0])

    def _convert(self, node, prop, keys, where):
        """The tracks for one written property, in the baked format's terms."""
        if prop in PAIRS:
            tracks = {}
            for axis, part in enumerate(PAIRS[prop]):
                halves = [(frame, pair(value, where)[axis], easing) for frame, value, easing in keys]
                tracks.update(self._convert(node, part, halves, where))
            return tracks
        converted = [(frame, self._value(node, prop, value, where), easing) for frame, value, easing in keys]
        return {(node, RELATIVE.get(prop, prop)): converted}

    def _value(self, node, prop, value, where):
        if prop == "image":
            return find_picture(self._job, value, where)[0]
        if prop == "color":
            return Palette(self._job).rgb(value, where)
        if prop == "visible":
            return bool(value)
        if prop in ("scale", "size"):
            return pair(value, where)
        if prop == "zoom":
            return [round(a * b, 4) for a, b in zip(pair(value, where), rest_value(node, "scale"))]
        if not is_number(value):
            raise Mistake(where, f"expected a number, not '{value}'")
        if prop == "fade":
            return round(value * rest_value(node, "opacity"))
        if prop in RELATIVE:
            return round(value + rest_value(node, RELATIVE[prop]), 3)
        return value + node.offset["xy".index(prop)] if prop in ("x", "y") else value

    def _find(self, path, where):
        node = self._root
        for name in filter(None, path.split("/")):
            if node.fields["type"] in ("layout", "armature"):
                # Another file's node: all that is known of it is its path.
                node = self._nested.setdefault(path, Node({"name": name, "pos": [0, 0]}, where, [0, 0]))
                break
            below = [*node.children, *node.descendants()]
            node = next((candidate for candidate in below if candidate.name == name), None)
            if node is None:
                self._job.complain(where, unknown("node", name, filter(None, (it.name for it in below))))
                return None
        self._paths.setdefault(node, path)
        return node

    def _add_idle_motions(self, nodes, clips, whole):
        for number, node in enumerate(nodes):
            if node not in self._paths:
                node.fields.setdefault("name", f"{self._layout_name}_idle{number}")
                self._paths[node] = self._path_to(node)
            for clip in clips:
                for prop, keys in motions.expand(node.idle, clip.length, node.where):
                    for target, track in self._convert(node, prop, keys, node.where).items():
                        if target not in whole.tracks:
                            clip.tracks.setdefault(target, track)

    def _path_to(self, node):
        nodes = list(self._root.descendants())
        if sum(other.name == node.name for other in nodes) == 1:
            return node.name
        return "/".join([*(other.name for other in nodes if other.name and node in other.descendants()), node.name])

    def _join(self, clips, where):
        """Within a clip that does not animate a target, that target holds the value that its node rests at."""
        tracks = {target: [] for clip in clips for target in clip.tracks}
        for (node, prop), joined in tracks.items():
            for clip in clips:
                keys = clip.tracks.get((node, prop))
                if joined and clip.start < joined[-1][0]:
                    if keys:
                        raise Mistake(where, f"two clips that overlap both animate '{node.name}.{prop}'")
                    continue
                keys = keys or [(0, rest_value(node, prop), "step")]
                if keys[0][1] is None:
                    continue
                if joined and joined[-1][0] == clip.start:
                    joined.pop()
                if len(keys) > 1 or not joined or joined[-1][1] != keys[0][1]:
                    joined.append((clip.start, keys[0][1], "step"))
                joined += [(clip.start + frame, value, easing) for frame, value, easing in keys if frame > 0]
        return tracks

    def _bake_track(self, node, prop, keys):
        onward = [easing for _, _, easing in keys[1:]] + ["linear"]
        baked = [[frame, value] if easing == "linear" else [frame, value, easing]
                 for (frame, value, _), easing in zip(keys, onward)]
        return {"node": self._paths[node], "property": prop, "keys": baked}

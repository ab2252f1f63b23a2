"""A model's moves, laid end to end and sampled at every frame."""
import collections
import dataclasses
import itertools

from ... import template
from ...mistake import Mistake, unknown
from ...yaml_source import Mapping, as_mapping

PROPERTIES = ("dx", "dy", "dz", "turn", "yaw", "pitch", "grow", "stretch")  # all are 0 at rest


@dataclasses.dataclass
class Animation:
    ranges: dict = dataclasses.field(default_factory=dict)  # first and last frame by move
    moods: list = dataclasses.field(default_factory=list)  # by frame
    offsets: dict = dataclasses.field(default_factory=dict)  # by part's name, frame and property


def read(model, rigs, root):
    """The model's own tracks add to its rig's, which may name parts that the model does not have."""
    if model["rig"] not in rigs:
        raise Mistake(model.at("rig"), unknown("rig", model["rig"], rigs))
    names = {part.name for part in root.walk() if part.name}
    own = as_mapping(model.get("moves"), model.where)
    own.allow_only(rigs[model["rig"]])
    animation = Animation()
    for name, move in rigs[model["rig"]].items():
        if "reverse" in move:
            animation.ranges[name] = animation.ranges[move["reverse"]][::-1]
            continue
        first, length = len(animation.moods), move["length"]
        extra = own.get(name, Mapping())
        animation.ranges[name] = (first, first + length)
        animation.moods += _moods(move.merged(extra), length, model["moods"])
        for tracks, strict in ((move, False), (extra, True)):
            for target, keys in tracks.without("length", "mood").items():
                values = [_value(keys, frame, length, tracks.at(target)) for frame in range(length + 1)]
                _add_track(animation, _targets(target, names, strict, tracks.at(target)), first, values)
    return animation


def _add_track(animation, targets, first, values):
    for part, quantity in targets:
        frames = animation.offsets.setdefault(part, collections.defaultdict(collections.Counter))
        for frame, value in enumerate(values, first):
            frames[frame][quantity] += value


def _targets(target, names, strict, where):
    """"arm+leg_l.turn": a pair's name stands for both of its sides."""
    parts, _, quantity = target.rpartition(".")
    if quantity not in PROPERTIES:
        raise Mistake(where, unknown("property", quantity, PROPERTIES))
    for part in parts.split("+"):
        found = sorted(names & {part, part + "_l", part + "_r"})
        if strict and not found:
            raise Mistake(where, unknown("part", part, names))
        yield from ((name, quantity) for name in found)


def _value(keys, frame, length, where):
    """Of a number, an expression in t, or keys that ease into each other."""
    if not isinstance(keys, dict):
        return template.evaluate(str(keys), {"t": frame / length}, where)
    keys = {key: template.to_value(value) for key, value in keys.items()}  # to YAML, "-.5" is a word
    frames = sorted(keys)
    for start, end in itertools.pairwise(frames):
        if start <= frame <= end:
            share = template.FUNCTIONS["smooth"](template.ramp(frame, start, end))
            return keys[start] + (keys[end] - keys[start]) * share
    return keys[frames[0] if frame < frames[0] else frames[-1]]


def _moods(move, length, known):
    keys = move.get("mood", {})
    keys = {0: known[0], **(keys if isinstance(keys, dict) else {0: keys})}
    for mood in set(keys.values()) - set(known):
        raise Mistake(move.at("mood"), unknown("mood", mood, known))
    return [keys[max(key for key in keys if key <= frame)] for frame in range(length + 1)]

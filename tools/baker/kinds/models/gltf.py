"""Writes binary glTF. Authors work with y down, as in pictures; here it turns to y up."""
import collections
import json
import math
import struct

FRAMES_A_SECOND = 30
FLOAT, UNSIGNED_SHORT = 5126, 5123
TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4"}
UNLIT = "KHR_materials_unlit"


def encode(root, animation):
    writer = _Writer(animation)
    top = writer.add_part(root)
    document = {"asset": {"version": "2.0"}, "extensionsUsed": [UNLIT], "scene": 0, "scenes": [{"nodes": [top]}],
                "buffers": [{"byteLength": len(writer.data)}], **writer.tables}
    document["animations"] = [{key: document.pop(key) for key in ("channels", "samplers")}]
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    chunks = b"".join(struct.pack("<I4s", len(data), kind) + data
                      for kind, data in ((b"JSON", text), (b"BIN", writer.data)))
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def _rotation(turn, yaw, pitch):
    """A positive turn is clockwise, a yaw faces right and a pitch nods; the turn applies last."""
    (sx, cx), (sy, cy), (sz, cz) = ((math.sin(math.radians(a / 2)), math.cos(math.radians(a / 2)))
                                    for a in (pitch, yaw, -turn))
    return (sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz)


def _pose(part, offset):
    x, y, z = part.at
    tall = 1 + offset["stretch"]
    factors = (tall ** -0.5, tall, tall ** -0.5)  # stretching keeps the volume
    return {"translation": (x + offset["dx"], -y - offset["dy"], z + offset["dz"]),
            "rotation": _rotation(*(getattr(part, angle) + offset[angle] for angle in ("turn", "yaw", "pitch"))),
            "scale": tuple(size * factor * max(0, 1 + offset["grow"]) for size, factor in zip(part.scale, factors))}


class _Writer:
    def __init__(self, animation):
        self._animation = animation
        self._accessors = {}
        self.data = bytearray()
        self.tables = collections.defaultdict(list)

    def add_part(self, part):
        rest = _pose(part, collections.Counter())
        node = {"name": part.name, **rest}
        if part.children:
            node["children"] = [self.add_part(child) for child in part.children]
        if part.mesh:
            node["mesh"] = self._add_mesh(part)
        index = self._add("nodes", node)
        if part.name in self._animation.offsets:
            self._add_motion(index, part, rest)
        return self._add_switch(index, part.moods) if part.moods else index

    def _add_mesh(self, part):
        attributes = {"POSITION": self._accessor([(x, -y, z) for x, y, z in part.mesh.vertices])}
        if part.uvs:
            attributes["TEXCOORD_0"] = self._accessor(part.uvs)
        color = [1, 1, 1] if part.uvs else [channel / 255 for channel in part.color]
        material = {"pbrMetallicRoughness": {"baseColorFactor": [*color, 1]}}
        if part.flat:
            material["extensions"] = {UNLIT: {}}
        indices = self._accessor([(corner,) for triangle in part.mesh.triangles for corner in triangle], UNSIGNED_SHORT)
        primitive = {"attributes": attributes, "indices": indices, "material": self._add("materials", material)}
        return self._add("meshes", {"primitives": [primitive]})

    def _add_motion(self, node, part, rest):
        poses = [_pose(part, self._animation.offsets[part.name][frame]) for frame in range(len(self._animation.moods))]
        for path in rest:
            values = [pose[path] for pose in poses]
            if set(values) != {rest[path]}:
                keys = [(frame, value) for frame, value in enumerate(values)
                        if values[frame - 1:frame + 2] != [value] * 3]
                self._add_channel(node, path, "LINEAR", keys)

    def _add_switch(self, child, moods):
        """A node above the child that hides it in other moods. It switches between frames, never on one."""
        scales = [(int(mood in moods),) * 3 for mood in self._animation.moods]
        node = self._add("nodes", {"children": [child], "scale": scales[0]})
        changes = [(frame - 0.5, scale) for frame, scale in enumerate(scales) if frame and scale != scales[frame - 1]]
        self._add_channel(node, "scale", "STEP", [(0, scales[0]), *changes])
        return node

    def _add_channel(self, node, path, interpolation, keys):
        sampler = {"input": self._accessor([(frame / FRAMES_A_SECOND,) for frame, _ in keys]),
                   "output": self._accessor([value for _, value in keys]), "interpolation": interpolation}
        self._add("channels", {"sampler": self._add("samplers", sampler), "target": {"node": node, "path": path}})

    def _accessor(self, elements, component=FLOAT):
        numbers = [number for element in elements for number in element]
        packed = struct.pack(f"<{len(numbers)}{'f' if component == FLOAT else 'H'}", *numbers)
        key = (packed, len(elements))
        if key not in self._accessors:
            view = self._add("bufferViews", {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(packed)})
            self.data += packed + bytes(-len(packed) % 4)
            self._accessors[key] = self._add("accessors", {
                "bufferView": view, "componentType": component, "count": len(elements), "type": TYPES[len(elements[0])],
                "min": [*map(min, zip(*elements))], "max": [*map(max, zip(*elements))]})
        return self._accessors[key]

    def _add(self, table, entry):
        self.tables[table].append(entry)
        return len(self.tables[table]) - 1

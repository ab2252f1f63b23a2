"""Gathers the paint of a model's shapes into its textures. Paint is projected onto a shape from the front."""
import collections
import math

from ...palette import to_hex

WIDTH = 800
MARGIN = 6  # keeps a patch from bleeding into its neighbours
DENSITY = 1.25


def lay_out(root, default_texture):
    """Gives the painted parts their `uvs` and returns a <picture> for each texture."""
    painted = collections.defaultdict(list)
    for part in root.walk():
        if part.paint:
            painted[part.texture or default_texture].append(part)
    return [_texture(name, parts) for name, parts in painted.items()]


def _texture(name, parts):
    patches, shifts = [], []
    x = y = height = 0
    parts = sorted(parts, key=lambda part: -part.mesh.bounds()[3])
    for part in parts:
        left, top, *size = part.mesh.bounds()
        w, h = (math.ceil(side) + 2 * MARGIN for side in size)
        if x + w > WIDTH:
            x, y = 0, height
        shifts.append((x + MARGIN - left, y + MARGIN - top))
        box = f'<rect x="{x}" y="{y}" width="{w}" height="{h}"'
        patches.append(f'<clipPath id="patch{len(patches)}">{box}/></clipPath>{box} fill="{to_hex(part.color)}"/>'
                       f'<g clip-path="url(#patch{len(patches)})">'
                       f'<g at="{shifts[-1][0]:.2f} {shifts[-1][1]:.2f}">{part.paint}</g></g>')
        x, height = x + w, max(height, y + h)
    for part, (dx, dy) in zip(parts, shifts):
        part.uvs = [((vx + dx) / WIDTH, (vy + dy) / height) for vx, vy, _ in part.mesh.vertices]
    return (f'<picture name="/models/{name}" size="{WIDTH} {height}" atlas="none" density="{DENSITY}">\n'
            + "\n".join(patches) + "</picture>")

"""A model at rest as a flat picture: its shapes from back to front, each outlined, painted and shaded."""
from ...palette import to_hex

OUTLINE_TINT = (0.36, 0.25, 0.26)  # the engine's
OUTLINE_WIDTH = 3.5
SHADING = "radial(.38 .3 .8, white/.16, white/0 .4, violet.deep/0 .62, violet.deep/.3)"


def draw(root, settings, mood):
    settings.allow_only(("name", "size", "at", "scale"))
    layers = sorted((layer for child in root.children for layer in _layers(child, mood, [], 0)), key=lambda it: it[0])
    body = "\n".join("".join(frames) + _shape(part, f"shape{number}") + "</g>" * len(frames)
                     for number, (_, frames, part) in enumerate(layers))
    x, y = settings.get("at", (0, 0))
    return (f'<picture id="still" name="/{settings["name"]}" size="{settings["size"]}" origin="center" '
            f'atlas="none"><g at="{x} {y}" scale="{settings.get("scale", 1)}">{body}</g></picture>')


def _layers(part, mood, frames, depth):
    if part.moods and mood not in part.moods:
        return
    x, y, z = part.at
    frames = [*frames, f'<g at="{x} {y}" rotate="{part.turn}" scale="{part.scale[0]} {part.scale[1]}">']
    if part.solid:
        yield depth + z, frames, part
    for child in part.children:
        yield from _layers(child, mood, frames, depth + z)


def _shape(part, clip):
    def silhouette(attributes=""):
        return "".join(f"{element} {attributes}/>" for element in part.solid.silhouette())

    fill = silhouette(f'fill="{to_hex(part.color)}" stroke="{to_hex(part.color)}" stroke-width=".8"')
    inside = f'<clipPath id="{clip}">{silhouette()}</clipPath><g clip-path="url(#{clip})">{part.paint}'
    if part.flat:
        return f"{fill}{inside}</g>"
    edge = to_hex([channel * tint for channel, tint in zip(part.color, OUTLINE_TINT)])
    x, y, w, h = part.mesh.bounds()
    return (silhouette(f'fill="{edge}" stroke="{edge}" stroke-width="{2 * OUTLINE_WIDTH}"') + fill + inside
            + f'<rect x="{x}" y="{y}" width="{w:.1f}" height="{h:.1f}" fill="{SHADING}"/></g>')

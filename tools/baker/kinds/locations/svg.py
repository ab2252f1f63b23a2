"""Writes the baker's SVG dialect. Points come with y up, and are mirrored here."""
from ..pictures.drawing import tag


def element(name, attributes, content=""):
    return tag(name, {key: str(value) for key, value in attributes.items()}, content) + "\n"


def point(x, y):
    return f"{x:.1f} {-y:.1f}"


def line(points):
    return "M" + "L".join(point(*it) for it in points)


def area(blobs, grown=0, lift=0):
    """The path data of all blobs, with their coasts moved outwards and up."""
    return "".join(line((x, y + lift) for x, y in blob.coast(grown)) + "Z" for blob in blobs)


def path(data, **attributes):
    attributes = {key.replace("_", "-"): value for key, value in attributes.items()}
    return element("path", {"d": data, **attributes}) if data else ""

"""Finds the pictures that a file defines, with all their variants and frames."""
import posixpath

from ... import template
from ...job import resource_path
from ...mistake import Mistake
from . import atlas, document
from .drawing import Drawing, Settings, with_lets

DEFAULT_DENSITY = 1.5  # pixels a design unit
FIELD_FOLDERS = ("balls", "effects", "fireball", "particles", "Default")  # drawn together, so they share an atlas


def expand_file(job, source):
    root = document.parse(job.read(source), source)
    pictures = []
    for element in picture_elements(root) or ([root] if root.get("size") else []):
        try:
            pictures += [define(job, source, element, scope) for scope in scopes_of(element)]
        except Mistake as mistake:
            job.complain(*mistake.args)
    return pictures


def picture_elements(parent):
    found = []
    for element in parent.elements():
        if element.tag == "picture":
            found.append(element)
        elif element.tag == "pictures":
            found += picture_elements(element)
    return found


def scopes_of(picture):
    scopes = [{}]
    for element in reversed(picture.lineage()):
        scopes = [with_lets(element, frame)
                  for outer in scopes
                  for variant in template.repeat(element.get("for"), outer, element.where)
                  for frame in frames_of(element, variant)]
    return [scope for scope in scopes if template.holds(picture.get("if", True), scope, picture.where)]


def frames_of(element, scope):
    if not element.get("frames"):
        return [scope]
    numbers = [frame["n"] for frame in template.repeat(f"n in {element.get('frames')}", scope, element.where)]
    return [{**scope, "n": number, "t": index / max(1, len(numbers) - 1), "phase": index / len(numbers)}
            for index, number in enumerate(numbers)]


def define(job, source, element, scope):
    settings = Settings(element, scope)
    folder, file = posixpath.split(source.removeprefix("pictures/"))
    sheets = [resource_path(sheet).removesuffix(".plist") for sheet in settings.text("sheet", "").split()]
    name = settings.text("name", file.removesuffix(".svg"))
    name = resource_path(posixpath.join("" if sheets else folder, name).lstrip("/"))
    if not name.endswith((".png", ".jpg")):
        name += ".png"
    box = settings.box()
    density = (settings.numbers("density") or [DEFAULT_DENSITY])[0]
    pixels = [max(1, round(side * density)) for side in box[2:]]
    insets = settings.numbers("slice")
    return {
        "name": name, "where": element.where, "size": box[2:], "pixels": pixels, "sheets": sheets,
        "slice": (insets * 4)[:4] or None,
        "atlas": atlas_of(settings, folder, name, pixels, density),
        "svg": job.put(Drawing(job).standalone(element, scope, box, pixels).encode()),
    }


def atlas_of(settings, folder, name, pixels, density):
    top = folder.split("/")[0] or "ui"
    group = settings.text("atlas", "field" if top in FIELD_FOLDERS else top)
    if group == "none" or not name.endswith(".png") or not atlas.is_small(pixels):
        return None
    # A small screen draws the pictures of the usual density from the halves of their textures; one baked sparser
    # needs its texture whole there, so such pictures keep to textures of their own.
    return group if density >= DEFAULT_DENSITY else f"{group}_soft"

"""content/pictures: SVG templates are expanded, drawn one by one, and gathered into atlases and sheets."""
import collections

from ...job import resource_path, to_json
from ...mistake import unknown
from .. import Stage
from . import atlas
from .definitions import expand_file
from .raster import draw

STAGE = Stage.PICTURES


def find_picture(job, name, where):
    """For other kinds' jobs: a picture's full name, and its `size` and `slice`."""
    name = resource_path(str(name))
    if not name.endswith((".png", ".jpg")):
        name += ".png"
    picture = job.fact("pictures", name)
    if picture is None:
        job.complain(where, unknown("picture", name, job.known("pictures")))
    return name, picture or {"size": [1, 1], "slice": None}


def bake(bakery):
    pictures = draw_all(bakery, collect(bakery))
    index = {"textures": {}, "pictures": {}}
    for texture, size, rects in write_textures(bakery, pictures):
        index["textures"][texture] = size
        for name, rect in rects.items():
            index["pictures"][name] = {"texture": texture, "rect": rect, "size": pictures[name]["size"]}
    for sheet, frames in sheets_of(pictures).items():
        bakery.write(f"{sheet}.plist", to_json({"frames": frames}), pictures[frames[0]]["where"])
        # The game names a picture along with each frames file; the frames' real textures are in the index.
        index["pictures"].setdefault(f"{sheet}.png", index["pictures"][frames[0]])
    bakery.write("pictures.json", to_json(index), "pictures")
    bakery.facts["drawings"] = pictures
    bakery.facts["pictures"] = {name: {"size": it["size"], "slice": it["slice"]} for name, it in pictures.items()}


def collect(bakery):
    pictures = {}
    for defined in bakery.each("pictures/*.svg", expand_file):
        for picture in defined or []:
            first = pictures.setdefault(picture["name"], picture)
            if first is not picture:
                bakery.complain(picture["where"], f"'{picture['name']}' is also drawn at {first['where']}")
    return pictures


def draw_all(bakery, pictures):
    calls = [(it["where"], it["svg"], name.endswith(".jpg")) for name, it in pictures.items()]
    images = bakery.run(draw, calls)
    return {name: {**it, "image": image} for (name, it), image in zip(pictures.items(), images) if image}


def write_textures(bakery, pictures):
    """Returns (texture, size, rectangles by picture) for each texture."""
    textures, groups = [], collections.defaultdict(dict)
    for name, picture in pictures.items():
        if picture["atlas"]:
            groups[picture["atlas"]][name] = picture["pixels"]
        else:
            bakery.add(name, picture["image"], picture["where"])
            textures.append((name, picture["pixels"], {name: [0, 0, *picture["pixels"]]}))
    pages = [(f"atlas/{group}{f'_{number + 1}' if number else ''}.png", size, rects)
             for group, sizes in groups.items() for number, (size, rects) in enumerate(atlas.pack(sizes))]
    bakery.run(atlas.compose, [("pictures", path, size, [(pictures[name]["image"], rects[name]) for name in rects])
                               for path, size, rects in pages])
    return textures + pages


def sheets_of(pictures):
    sheets = collections.defaultdict(list)
    for name, picture in pictures.items():
        for sheet in picture["sheets"]:
            sheets[sheet].append(name)
    return sheets

"""content/models: trees of painted shapes with moves become binary glTF, their textures, stills and timings."""
from ...job import to_json
from .. import Stage
from . import gltf, moves, parts, skin, still

STAGE = Stage.GENERATORS

KEYS = ("file", "texture", "timing", "still", "place", "let", "moods", "rig", "parts", "moves")


def bake(bakery):
    timings = dict(filter(None, bakery.each("models/*.model.yaml", bake_model)))
    bakery.write("models/timing.json", to_json({"animations": timings}), "models")


def bake_model(job, source):
    model = job.yaml(source)
    model.allow_only(KEYS)
    shared = read_shared(job)
    root = parts.read(job, model, shared["components"])
    animation = moves.read(model, shared["rigs"], root)

    pictures = skin.lay_out(root, model["texture"])
    if "still" in model:
        pictures.append(still.draw(root, model["still"], model["moods"][0]))
    job.generate(f"pictures/{source.removesuffix('.model.yaml')}.svg", "<svg>\n" + "\n".join(pictures) + "\n</svg>")
    job.write(f"models/{model['file']}", gltf.encode(root, animation))
    return model["timing"], {name: f"{first},{last}" for name, (first, last) in animation.ranges.items()}


def read_shared(job):
    shared = {"components": {}, "rigs": {}}
    for path in job.glob("models/shared/*.yaml"):
        document = job.yaml(path)
        document.allow_only(shared)
        for table, entries in document.items():
            shared[table].update(entries)
    return shared

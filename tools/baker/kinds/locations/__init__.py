"""content/locations: a path, islands and scenery become everything that the game needs of a location.

Besides the location's file, that is sources for the other kinds: pictures, a layout and an entry in the configuration.
"""
import json

from .. import Stage
from . import chart, vista
from .location import HEIGHT, LEVELS_EACH, WIDTH, Location
from .markers import Markers
from .props import Catalogue
from .svg import element

STAGE = Stage.GENERATORS
LOCATION_FILES = "locations/[0-9]*.yaml"
SCENERY_NODE = "scenery"


def bake(bakery):
    sources = bakery.sources.glob(LOCATION_FILES)
    if not sources:
        return
    bakery.run(derive_location, [(source, sources, index) for index, source in enumerate(sources)])
    bakery.run(derive_config, [(Markers.SOURCE, len(sources))])


def name_of(number):
    return f"location{number:04}"


def derive_location(job, sources, index):
    number, name = index + 1, name_of(index + 1)
    location = Location(job, sources[index], Catalogue(job))
    below, above = (job.yaml(sources[min(max(other, 0), len(sources) - 1)])["sea"] for other in (index - 1, index + 1))
    strips, strip_nodes = chart.draw(location, name, below, above)
    sprites, sprite_nodes = moving_scenery(location, name)
    layout = {"children": [*strip_nodes, {f"node {SCENERY_NODE}": {"children": sprite_nodes}}]}
    job.generate(f"pictures/locations/{name}.svg", element("svg", {}, strips + sprites + vista.draw(location, number)))
    job.generate(f"layouts/locations/{name}.yaml", json.dumps(layout))
    job.write_json(f"locations/{name}.json", {
        "id": number, "width": WIDTH // 2, "height": HEIGHT // 2, "path_node": name,
        "markers": Markers(job).describe(index * LEVELS_EACH + 1, location.stops)})


def moving_scenery(location, name):
    """Each moving prop is a sprite; those that look alike share a picture."""
    pictures, nodes = {}, []
    for prop in location.moving:
        image, _ = pictures.setdefault(prop.look(), (f"{name}_prop{len(pictures) + 1}", prop))
        nodes.append({f"sprite {prop.kind.name}_{len(nodes) + 1}": {
            "image": f"locations/{image}", "pos": [round(prop.x), round(prop.y)], "anchor": prop.kind.anchor(),
            "scale": [-1 if prop.flipped else 1, 1], "idle": prop.motions}})
    return "".join(prop.picture(image) for image, prop in pictures.values()), nodes


def derive_config(job, count):
    entries = [{"id": number, "name": name_of(number),
                "anims": [{"name": SCENERY_NODE, "path": f"res/locations/{name_of(number)}"}]}
               for number in range(1, count + 1)]
    markers = Markers(job)
    markers.check(count * LEVELS_EACH)
    job.generate("config/locations.yaml", json.dumps({"locations": entries, "content": {"pw": markers.paywalls()}}))

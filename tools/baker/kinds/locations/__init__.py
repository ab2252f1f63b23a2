"""content/locations: a path, islands and scenery become everything that the game needs of a location.

Besides the location's file, that is sources for the other kinds: pictures, a layout and an entry in the configuration.
"""
import json
from pathlib import PurePath

from .. import Stage
from . import chart, vista
from .location import HEIGHT, LEVELS_EACH, WIDTH, Location
from ..levels import Level
from ...mistake import Mistake
from .markers import MARKER_OFFSET, Markers
from .props import Catalogue
from .svg import element

STAGE = Stage.GENERATORS
LOCATION_FILES = "locations/[0-9]*.yaml"
# An event map is a folder named by its map prefix, with locations and levels of its own.
EVENT_MAP_FILES = "locations/fair*/[0-9]*.yaml"
EVENT_MAP_ENTRIES = 1000  # where the configuration's entries of event maps begin
SCENERY_NODE = "scenery"


def bake(bakery):
    sources = bakery.sources.glob(LOCATION_FILES)
    if not sources:
        return
    bakery.run(derive_location, [(source, sources, index) for index, source in enumerate(sources)])
    bakery.run(derive_config, [(Markers.SOURCE, len(sources))])
    event_maps = {}
    for source in bakery.sources.glob(EVENT_MAP_FILES):
        event_maps.setdefault(PurePath(source).parent.name, []).append(source)
    for prefix, files in sorted(event_maps.items()):
        bakery.run(derive_event_location, [(source, files, index, prefix) for index, source in enumerate(files)])
    if event_maps:
        bakery.run(derive_event_config, [("locations", sorted(event_maps.items()))])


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


def event_name_of(prefix, number):
    return f"{prefix}_{name_of(number)}"


def derive_event_location(job, sources, index, prefix):
    """A location of an event map: its levels count from 1, in levels/PREFIX/NNN.yaml."""
    number, name = index + 1, event_name_of(prefix, index + 1)
    location = Location(job, sources[index], Catalogue(job))
    below, above = (job.yaml(sources[min(max(other, 0), len(sources) - 1)])["sea"] for other in (index - 1, index + 1))
    strips, strip_nodes = chart.draw(location, name, below, above)
    sprites, sprite_nodes = moving_scenery(location, name)
    layout = {"children": [*strip_nodes, {f"node {SCENERY_NODE}": {"children": sprite_nodes}}]}
    job.generate(f"pictures/locations/{name}.svg",
                 element("svg", {}, strips + sprites + vista.draw(location, number, prefix)))
    job.generate(f"layouts/locations/{name}.yaml", json.dumps(layout))
    first = sum(len(Location(job, source, Catalogue(job)).stops) for source in sources[:index]) + 1
    markers = [event_marker(job, prefix, level, x, y) for level, (x, y) in enumerate(location.stops, first)]
    job.write_json(f"locations/{name}.json", {
        "id": number, "prefix": prefix, "width": WIDTH // 2, "height": HEIGHT // 2, "path_node": name,
        "markers": markers})


def event_marker(job, prefix, level, x, y):
    path = f"levels/{prefix}/{level:03}.yaml"
    if not job.glob(path):
        raise Mistake(f"locations/{prefix}", f"{path} has to exist: an event map has no blockers")
    return {"id": level, "label_id": level, "prefix": prefix, "x": round(x + MARKER_OFFSET[0]),
            "y": round(y + MARKER_OFFSET[1]), "mode": Level(job, path).picture.mode}


def derive_event_config(job, event_maps):
    entries = []
    for prefix, files in event_maps:
        for number in range(1, len(files) + 1):
            name = event_name_of(prefix, number)
            entries.append({"id": EVENT_MAP_ENTRIES + len(entries) + 1, "name": name,
                            "anims": [{"name": SCENERY_NODE, "path": f"res/locations/{name}"}]})
    job.generate("config/event_locations.yaml", json.dumps({"locations": entries}))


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

"""content/particles: each file maps the paths of particle systems to their settings."""
from .. import template
from ..palette import Palette
from ..yaml_source import as_mapping
from .pictures import find_picture

SPREAD_KEYS = ("life", "speed", "angle", "startSize", "endSize", "startSpin", "endSpin")
COLOR_KEYS = ("startColor", "endColor")
KEYS = ("image", "blend", "max", "rate", "duration", "area", "gravity", "colorSpread", *SPREAD_KEYS, *COLOR_KEYS)


def bake(bakery):
    bakery.each("particles/*.yaml", bake_file)


def bake_file(job, source):
    systems = as_mapping(job.yaml(source), source)
    for name, settings in systems.items():
        where = systems.at(name)
        settings = as_mapping(settings, where)
        for scope in template.rounds_of(settings, {}):
            path = template.substitute(name, scope, where).removesuffix(".plist") + ".plist"
            job.write_json(path, convert(job, template.substitute_all(settings.without("for", "if"), scope, where)))


def convert(job, settings):
    settings.allow_only(KEYS)
    system = {"max": 30, "duration": -1, "life": 1, "startSize": 32, "startColor": "white", **settings}
    system.setdefault("endSize", system["startSize"])
    system["image"], _ = find_picture(job, settings.get("image"), settings.at("image"))
    for key in SPREAD_KEYS:
        if key in system and not isinstance(system[key], list):
            system[key] = [system[key], 0]
    for key in COLOR_KEYS:
        if key in system:
            system[key] = Palette(job).rgba(system[key], settings.at(key))
    system.setdefault("endColor", [*system["startColor"][:3], 0])
    system.setdefault("rate", system["max"] / (system["duration"] if system["duration"] > 0 else system["life"][0]))
    return system

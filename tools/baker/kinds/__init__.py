"""The kinds of asset. Every module or package here is one: it has a `bake(bakery)` and may have a `STAGE`."""
import enum
import importlib
import pkgutil


class Stage(enum.IntEnum):
    GENERATORS = 0  # kinds that write sources for the others
    PICTURES = 1  # early, because other kinds check their picture names and ask for sizes
    ASSETS = 2
    PACKS = 3  # last, because it moves what the others have baked


def all_kinds():
    modules = [importlib.import_module(f"{__name__}.{module.name}") for module in pkgutil.iter_modules(__path__)]
    return [module.bake for module in sorted(modules, key=lambda module: getattr(module, "STAGE", Stage.ASSETS))]

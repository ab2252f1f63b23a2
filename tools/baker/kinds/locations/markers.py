"""content/locations/markers.yaml: what each level's marker stands for."""
from ...mistake import Mistake
from ..levels import Level
from .location import LEVELS_EACH

HARD_LEVELS_TO_OPEN = 3
# From the spot where a marker should seem to stand to the position that the game builds it around.
MARKER_OFFSET = (-9, -6)


class Markers:
    SOURCE = "locations/markers.yaml"

    def __init__(self, job):
        self._source = job.yaml(self.SOURCE)
        self._source.allow_only(["comics", "blockers", "wait", "version"])
        self._blockers = self._source.get("blockers", {})
        self._job = job

    def _level(self, number):
        path = f"levels/{number:03}.yaml"
        if not self._job.glob(path):
            raise Mistake(self.SOURCE, f"{number} is no blocker, so {path} has to exist")
        return Level(self._job, path)

    def _is_hard(self, number):
        return number not in self._blockers and self._level(number).hard

    def describe(self, first_level, stops):
        return [self._marker(level, x, y) for level, (x, y) in enumerate(stops, first_level)]

    def _marker(self, level, x, y):
        marker = {"id": level, "label_id": level, "x": round(x + MARKER_OFFSET[0]), "y": round(y + MARKER_OFFSET[1]),
                  "mode": "blocker" if level in self._blockers else self._level(level).picture.mode}
        if self._is_hard(level):
            marker["hard_mode"] = True
        if level in self._source.get("comics", {}):
            marker["comics"] = self._source["comics"][level]
        return marker

    def paywalls(self):
        offers = [{"id": level, "t": blocker.get("type", "none"), "cs": blocker.get("comics", 0),
                   "p": [{"t": "coins", "c": blocker["coins"]}] if "coins" in blocker else []}
                  for level, blocker in self._blockers.items()]
        return {"v": {"n": self._source["version"], "d": 0}, "pt": self._source["wait"],
                "frid": next((offer["id"] for offer in offers if not offer["p"]), 0), "l": offers}

    def check(self, last_level):
        for key in ("comics", "blockers"):
            for level in self._source.get(key, []):
                if not 1 <= level <= last_level:
                    raise Mistake(self._source.at(key), f"there is no level {level}")
        for level, blocker in self._blockers.items():
            blocker.allow_only(["type", "coins", "comics"])
            if level % LEVELS_EACH in (0, 1) or level + 1 in self._blockers:
                raise Mistake(blocker.where, "a blocker needs a level of its own location on either side")
            if blocker.get("type") == "hard_levels" and sum(map(self._is_hard, range(1, level))) < HARD_LEVELS_TO_OPEN:
                raise Mistake(blocker.where, f"fewer than {HARD_LEVELS_TO_OPEN} hard levels come before this blocker")

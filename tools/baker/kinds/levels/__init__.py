"""content/levels: one file a level, named by its number."""
from pathlib import PurePath

from ...mistake import Mistake, unknown
from .picture import KITTEN, Picture

KEYS = ("title", "field", "shots", "stars", "goal", "hard", "boss", "timer", "spin", "octopuses", "intro", "unlocks",
        "reward", "win_comics", "tutorial")
BONUSES = ("fireball", "octopus", "recolor")
BOSSES = {"frog": 1, "chameleon": 2, "walrus": 3, "poodle": 4, "porcupine": 5, "pig": 6, "henry": 7, "davy": 8,
          "diamond_walrus": 9, "dark_chameleon": 10}
TOP_CELLS_TO_CLEAR = 6
FEWEST_SHOTS = 6  # with five the warning would show before the first shot
# After a few losses a hard level is played with this much more ammunition.
EASIER_SHOTS = 1.4


def bake(bakery):
    # Also the levels of an event map, in a folder named by its map prefix.
    bakery.each("levels/*.yaml", bake_level)


class Level:
    def __init__(self, job, path):
        self.number = int(PurePath(path).stem)
        self.source = job.yaml(path)
        self.source.allow_only(KEYS)
        for key in ("field", "shots", "stars"):
            if key not in self.source:
                raise Mistake(path, f"'{key}' is missing")
        self.picture = Picture(self.source["field"], self.source.at("field"))
        self.hard = self.source.get("hard", False)

    def require(self, holds, key, message):
        if not holds:
            raise Mistake(self.source.at(key), message)

    def to_json(self):
        source = self.source
        stars = source["stars"]
        self.require(source["shots"] >= FEWEST_SHOTS, "shots", f"a level needs {FEWEST_SHOTS} shots or more")
        self.require(len(stars) == 3 and 0 < stars[0] < stars[1] < stars[2], "stars", "expected three rising scores")
        self.require(source.get("unlocks") in (None, *BONUSES), "unlocks", unknown("bonus", source.get("unlocks"), BONUSES))
        level = {
            "mode": self.picture.mode, "stackSize": source["shots"], "condition": self.goal(),
            **{f"star{number}": score for number, score in enumerate(stars, 1)},
            "has_bonus": [bonus == source.get("unlocks") for bonus in BONUSES],
            "octopuses": [place in source.get("octopuses", []) for place in range(1, 7)],
            **self.boss(),
        }
        if "intro" in source:
            level["info_popup"] = f"info_{source['intro']}"
        if "reward" in source:
            level["reward_popup"] = {"id": f"reward_{source['reward']['popup']}", **source["reward"].without("popup")}
        if "win_comics" in source:
            level["win_comics"] = source["win_comics"]
        if "tutorial" in source:
            # The screens of a level that opens with its intro start from that intro's close.
            self.require("intro" not in source, "tutorial", "a level with an intro starts no scripted tutorial")
            level["tutorial"] = source["tutorial"]
        return {**level, "balls": self.picture.entries()}

    def goal(self):
        most = {"classic": 11, "resque": len(self.picture.cells_of(KITTEN)), "boss": 1}[self.picture.mode]
        goal = self.source.get("goal", TOP_CELLS_TO_CLEAR if self.picture.mode == "classic" else most)
        self.require(1 <= goal <= most, "goal", f"the goal must lie between 1 and {most}")
        return goal

    def boss(self):
        self.require(("boss" in self.source) == bool(self.picture.boss), "boss", "'boss' and a B in the field go together")
        if not self.picture.boss:
            return {}
        boss = self.source["boss"]
        boss.allow_only(("kind", "attack", "armour"))
        self.require(boss.get("kind") in BOSSES, "boss", unknown("boss", boss.get("kind"), BOSSES))
        return {"boss": {"id": BOSSES[boss["kind"]], "attack": boss.get("attack", 3), "in_sphere": boss.get("armour", 0)},
                "timer": self.source.get("timer", 0), "rotation": self.source.get("spin", 0)}


def bake_level(job, path):
    level = Level(job, path)
    baked = level.to_json()
    folder = PurePath(path).parent.name
    name = f"{folder}_{level.number:03}" if folder != "levels" else f"{level.number:03}"
    job.write_json(f"levels/{name}.json", {"level": baked})
    if level.hard:
        easier = {**baked, "easy": True, "stackSize": round(baked["stackSize"] * EASIER_SHOTS)}
        job.write_json(f"levels/{name}_l.json", {"level": easier})

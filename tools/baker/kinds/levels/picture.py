"""The text picture of a level's field, and the rules that a playable field keeps."""
import re
from dataclasses import dataclass, field

from ...mistake import Mistake

COLORS = "rbygp"
PLAIN, KITTEN, BOSS, ELECTRIC, NEST, VULTURE, ICE = 0, 7, 8, 11, 13, 14, 17
COVERS = {"": PLAIN, "c": 1, "f": 3, "g": 12, "d": 15}
# sign: (kind, further members of its entry)
SIGNS = {
    "o": (2, {}), "x": (4, {}), "T": (5, {"params": True}), "t": (5, {"params": False}),
    "+": (6, {"params": True}), "-": (6, {"params": False}), "B": (BOSS, {}), "*": (9, {}), "=": (10, {}),
    "k": (KITTEN, {"params": 0}), "k3": (KITTEN, {"params": 1}), "k7": (KITTEN, {"params": 2}),
    "N": (NEST, {}), "#": (16, {}),
}
NEVER_BURST = {4, 5, 6, ELECTRIC, NEST, 16, ICE}
MOST_RINGS = 4


def neighbours(cell):
    """Right, below right, below left, left, above left, above right."""
    col, row = cell
    left = col - 1 + row % 2
    return [(col + 1, row), (left + 1, row + 1), (left, row + 1), (col - 1, row), (left, row - 1), (left + 1, row - 1)]


@dataclass
class Bubble:
    kind: int
    color: int = 0
    members: dict = field(default_factory=dict)

    def entry(self, cell):
        return {"color": self.color, "type": self.kind, "pos": "{},{}".format(*cell), **self.members}


class Picture:
    def __init__(self, text, where):
        self._file, self._line = where.rsplit(":", 1)
        self.bubbles = {}
        self._filled = set()  # by big kittens
        self._generators = {}
        for row, line in enumerate(text.splitlines()):
            signs = line.split()
            if len(signs) != 11 - row % 2:
                self.fail((0, row), f"this row has {len(signs)} cells instead of {11 - row % 2}")
            for col, sign in enumerate(signs):
                self._read(sign, (col, row))
        self.boss = next(iter(self.cells_of(BOSS)), None)
        self.mode = "boss" if self.boss else "resque" if self.cells_of(KITTEN) else "classic"

    def fail(self, cell, message):
        raise Mistake(f"{self._file}:{int(self._line) + 1 + cell[1]}", message)

    def cells_of(self, kind):
        return [cell for cell, bubble in self.bubbles.items() if bubble.kind == kind]

    def _read(self, sign, cell):
        if sign == ":":
            self._filled.add(cell)
        elif sign in SIGNS:
            self.bubbles[cell] = Bubble(SIGNS[sign][0], members=dict(SIGNS[sign][1]))
        elif sign[0] in COLORS and sign[1:] in COVERS:
            self.bubbles[cell] = Bubble(COVERS[sign[1:]], COLORS.index(sign[0]))
        elif re.fullmatch(r"I\d?", sign):
            self.bubbles[cell] = Bubble(ICE, members={"max_count": int(sign[1:] or 0)})
        elif re.fullmatch(r"E\d", sign):
            self.bubbles[cell] = Bubble(ELECTRIC, members={"rnd": 2})
            self._generators.setdefault(sign, []).append(cell)
        elif sign != ".":
            self.fail(cell, f"unknown sign '{sign}'")

    def entries(self):
        self._check()
        for master, slave in self._generators.values():
            self.bubbles[master].members["params"] = "{},{}".format(*slave)
        vultures = []
        for index, nest in enumerate(self.cells_of(NEST)):
            self.bubbles[nest].members["v_index"] = index
            perch = next((cell for cell in neighbours(nest) if cell in self.bubbles and cell[1] > 0), None)
            if not perch:
                self.fail(nest, "a nest needs a bubble beside it for its vulture to sit on")
            vultures.append(Bubble(VULTURE, members={"v_index": index, "z_pos": 1}).entry(perch))
        return [bubble.entry(cell) for cell, bubble in self.bubbles.items()] + vultures

    def steps_from(self, starts):
        """How many bubbles away from the nearest start each bubble that hangs from one is."""
        steps = dict.fromkeys(starts, 0)
        queue = list(starts)
        for cell in queue:
            for other in neighbours(cell):
                if other not in steps and (other in self.bubbles or other in self._filled):
                    steps[other] = steps[cell] + 1
                    queue.append(other)
        return steps

    def _check(self):
        held = self.steps_from([self.boss] if self.boss else [cell for cell in self.bubbles if cell[1] == 0])
        for cell, bubble in self.bubbles.items():
            if cell not in held:
                self.fail(cell, f"the bubble in column {cell[0]} hangs from nothing")
            if bubble.kind in NEVER_BURST and (held[cell] == 1 if self.boss else self.mode == "classic" and cell[1] == 0):
                self.fail(cell, "a bubble that never bursts stands in the way of the goal")
            if self.boss and bubble.kind in (BOSS, KITTEN) and cell != self.boss:
                self.fail(cell, "a boss shares its level with no other boss and no kitten")
            if self.boss and rings_between(cell, self.boss) > MOST_RINGS:
                self.fail(cell, f"more than {MOST_RINGS} rings around the boss do not fit the screen")
        for sign, cells in self._generators.items():
            if len(cells) != 2:
                self.fail(cells[0], f"generators come in pairs: '{sign}' stands {len(cells)} times")
        self._check_kittens()

    def _check_kittens(self):
        needed = set()
        for cell in self.cells_of(KITTEN):
            body = {0: [], 1: neighbours(cell)[1:3], 2: neighbours(cell)}[self.bubbles[cell].members["params"]]
            if any(row == 0 for _, row in [cell, *body]):
                self.fail(cell, "a kitten in the top row can never be freed")
            needed.update(body)
        for cell in needed ^ self._filled:
            self.fail(cell, "':' marks exactly the two cells below a k3 and the six around a k7")


def rings_between(a, b):
    across = (a[0] - a[1] // 2) - (b[0] - b[1] // 2)
    down = a[1] - b[1]
    return max(abs(across), abs(down), abs(across + down))

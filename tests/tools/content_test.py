"""Checks rules of the game's own pictures that no bake would notice."""
import sys
import unittest
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(PROJECT / "tools"))

from baker import template  # noqa: E402
from baker.kinds.pictures import definitions, document  # noqa: E402


def pictures_of(source):
    """Every variant of every picture of a source, by name, with the files that it draws from."""
    path = PROJECT / "content" / source
    root = document.parse(path.read_text(), source)
    found = {}
    for element in definitions.picture_elements(root):
        for scope in definitions.scopes_of(element):
            name = template.substitute(element.get("name", ""), scope, element.where)
            found[name] = {template.substitute(href, scope, element.where) for href in hrefs(element)}
    return found


def hrefs(element):
    own = [element.get("href")] if element.get("href") else []
    return own + [href for child in element.elements() for href in hrefs(child)]


class ContentTest(unittest.TestCase):
    def test_the_boss_mode_promises_no_particular_boss(self):
        # Levels of this mode are fought against every boss of the crew, so its picture may show none of them.
        goals = pictures_of("pictures/popups/level.svg")
        self.assertIn("goal_2", goals)
        self.assertEqual([href for href in goals["goal_2"] if href.startswith("models/bosses/")], [])


if __name__ == "__main__":
    unittest.main()

"""Bakes small content folders and checks what comes out."""
import contextlib
import io
import json
import shutil
import struct
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

from PIL import Image

PROJECT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(PROJECT / "tools"))

from baker import cli  # noqa: E402
from baker.kinds.locations import stops  # noqa: E402

DOTS = """<svg origin="center">
  <picture name="dot_$c" for="c in red blue" size="20" sheet="balls/dots"><use href="#square" fill="$c"/></picture>
  <picture name="wide" size="40 20">
    <clipPath id="middle"><use href="#square"/></clipPath>
    <rect x="-20" y="-10" width="40" height="20" fill="blue" clip-path="url(#middle)"/>
  </picture>
</svg>"""
RED, BLUE = (255, 0, 0, 255), (0, 0, 255, 255)


class BakerTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.res = self.folder / "out/assets/res"
        self.write("palette.yaml", '{red: "#ff0000", blue: "#0000ff"}')
        self.write("pictures/shared/a.svg", '<svg><rect id="square" x="-10" y="-10" width="20" height="20"/></svg>')
        self.write("pictures/balls/dots.svg", DOTS)
        for name in ("package.json", "package-lock.json"):
            shutil.copy(PROJECT / "content" / name, self.folder / "content")

    def write(self, path, text):
        file = self.folder / "content" / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)

    def bake(self, status=0, out="out"):
        log = io.StringIO()
        with contextlib.redirect_stdout(log), contextlib.redirect_stderr(log):
            result = cli.main([f"--{option}={self.folder / name}" for option, name in
                               (("content", "content"), ("out", out), ("cache", "cache"))])
        self.assertEqual(result, status, log.getvalue())
        return log.getvalue()

    def baked(self, path):
        return json.loads((self.res / path).read_bytes())

    def pixel(self, name, x, y):
        picture = self.baked("pictures.json")["pictures"][name]
        with Image.open(self.res / picture["texture"]) as texture:
            return texture.getpixel((picture["rect"][0] + x, picture["rect"][1] + y))

    def test_variants_share_an_atlas_with_extruded_edges(self):
        self.bake()
        self.assertEqual(self.baked("balls/dots.plist"), {"frames": ["dot_red.png", "dot_blue.png"]})
        red = self.baked("pictures.json")["pictures"]["dot_red.png"]
        self.assertEqual((red["texture"], red["size"], red["rect"][2:]), ("atlas/field.png", [20, 20], [30, 30]))
        for spot in (-4, 15, 33):
            self.assertEqual(self.pixel("dot_red.png", spot, spot), RED)
            self.assertEqual(self.pixel("dot_blue.png", spot, spot), BLUE)

    def test_pictures_baked_sparser_than_usual_share_textures_of_their_own(self):
        self.write("pictures/balls/more.svg", """<svg origin="center">
  <picture name="haze" size="20" density="1"><use href="#square" fill="red"/></picture>
  <picture name="sharp" size="20" density="3"><use href="#square" fill="blue"/></picture>
</svg>""")
        self.bake()
        textures = {name: it["texture"] for name, it in self.baked("pictures.json")["pictures"].items()}
        self.assertEqual((textures["dot_red.png"], textures["balls/sharp.png"], textures["balls/haze.png"]),
                         ("atlas/field.png", "atlas/field.png", "atlas/field_soft.png"))
        self.assertEqual(self.pixel("balls/haze.png", 10, 10), RED)

    def test_a_clip_path_may_use_a_shared_shape(self):
        self.bake()
        self.assertEqual(self.pixel("balls/wide.png", 30, 15), BLUE)
        self.assertEqual(self.pixel("balls/wide.png", 5, 15)[3], 0)

    def test_outputs_follow_their_sources_and_what_those_depend_on(self):
        self.write("layouts/A.yaml", "children: [{sprite: {image: balls/wide, fit: 20}}]")
        self.write("data/gone.txt", "soon")
        self.bake()
        self.assertEqual(self.bake(), "")
        self.assertIn(" 0 jobs run", self.bake(out="second checkout"))

        self.write("palette.yaml", '{red: "#0000ff", blue: "#0000ff"}')
        self.write("pictures/balls/dots.svg", DOTS.replace('size="40 20"', 'size="80 20"'))
        (self.folder / "content/data/gone.txt").unlink()
        self.bake()
        self.assertEqual(self.pixel("dot_red.png", 15, 15), BLUE)
        self.assertEqual(self.baked("A.layout")["root"]["children"][0]["scale"], [0.25, 0.25])
        self.assertFalse((self.res / "gone.txt").exists())

        (self.res / "A.layout").unlink()
        self.bake()
        self.assertTrue((self.res / "A.layout").exists())

    def test_mistakes_name_their_lines_and_do_not_stop_the_rest(self):
        cases = {
            "layouts/A.yaml": ("children:\n  - node\n  - sprite: {image: dot_rde}", "3: error: unknown picture"),
            "layouts/B.yaml": ("clips:\n  go:\n    ghost.x: {0: 1}", "3: error: unknown node 'ghost'"),
            "layouts/C.yaml": ("children:\n  - layout: {file: Missing}", "2: error: unknown file 'Missing.layout'"),
            "layouts/D.yaml": ("size: 1\ncolour: red", "2: error: unknown key 'colour'; did you mean 'color'?"),
            "pictures/e.svg": ('<svg size="4">\n<rect fill="rde"/></svg>', "2: error: unknown colour 'rde'"),
            "pictures/f.svg": ("<svg>\n<g></svg>", "2: error: mismatched tag"),
            "strings/g.yaml": ("a: b\na: c", "2: error: this key is repeated"),
        }
        for path, (text, _) in cases.items():
            self.write(path, text)
        self.write("layouts/Good.yaml", "size: 1")
        for _ in range(2):  # the second bake must not take the first for a success
            log = self.bake(status=1)
            for path, (_, message) in cases.items():
                self.assertIn(f"content/{path}:{message}", log)
        self.assertTrue((self.res / "Good.layout").exists())

    def test_components_take_parameters_overrides_and_children(self):
        self.write("components/box.yaml", """
components:
  box:
    params: {side: 10}
    node: {children: [{panel inner: {size: $(max(side, 1) * 2), origin: center, slot: true}}]}""")
        self.write("layouts/A.yaml", """
children:
  - box outer: {side: 50, z: 3, children: [{node n$i: {for: i in 1..3, if: i != 2, pos: [$i, 100%]}}]}""")
        self.bake()
        outer, = self.baked("A.layout")["root"]["children"]
        self.assertEqual((outer["name"], outer["z"]), ("outer", 3))
        self.assertEqual([(node["name"], node["pos"]) for node in outer["children"][0]["children"]],
                         [("n1", [51, 100]), ("n3", [53, 100])])

    def test_clips_are_laid_end_to_end_and_rest_what_they_do_not_animate(self):
        self.write("layouts/A.yaml", """
children: [{node a: {pos: [0, 7]}}]
clips:
  rise: {a.dy: {0: 0, 10 backOut: 5}}
  wait: {length: 4, loop: true}
  late: {at: 100, a.y: {2: 1, 6: 2}}""")
        self.bake()
        self.assertEqual(self.baked("A.layout")["timeline"], {
            "length": 106, "clips": {"rise": [0, 10], "wait": [11, 15], "late": [100, 106]}, "loops": ["wait"],
            "tracks": [{"node": "a", "property": "y", "keys": [
                [0, 7, "backOut"], [10, 12, "step"], [11, 7, "step"], [100, 1], [102, 1], [106, 2]]}]})

    def test_topics_are_merged(self):
        self.write("strings/a.yaml", "Yes: Fish & <chips>")
        self.write("strings/small.yaml", "wait: no")
        self.write("config/a.yaml", '{"\\xF1at": [1], params: {cat: 1}}')
        self.write("config/b.yaml", '{"\\xF1at": [2], params: {dog: 2}}')
        self.bake()
        self.assertIn('"yes">Fish &amp; &lt;chips&gt;<', (self.res / "localization/strings.xml").read_text())
        self.assertIn('"wait">no<', (self.res / "small_strings.xml").read_text())
        self.assertEqual((self.res / "config/config.json").read_bytes(),
                         b'{"\xf1at":[1,2],"params":{"cat":1,"dog":2}}')

        self.write("config/c.yaml", "params: {dog: 3}")
        self.assertIn("config/c.yaml:1: error: 'dog' has another value at config/b.yaml:1", self.bake(status=1))

    def test_a_model_has_its_moves_end_to_end_and_a_face_for_each_mood(self):
        self.write("models/shared/rigs.yaml", """rigs:
          toy: {idle: {length: 10, tail.turn: 5}, hop: {length: 4, mood: sad, head.dy: -3}, back: {reverse: hop}}""")
        model = """{file: toy.c3b, texture: toy.png, timing: toy, rig: toy, moods: [idle, sad], moves: {%s}, parts: [
          ball head: {at: [0, -5], r: 20, color: blue,
                      paint: '<use href="#square" fill="red" if="mood == ''sad''"/>'}]}"""
        self.write("models/toy.model.yaml", model % "")
        self.bake()
        self.assertEqual(self.baked("models/timing.json")["animations"],
                         {"toy": {"idle": "0,10", "hop": "11,15", "back": "15,11"}})
        with Image.open(self.res / "models/toy.png") as texture:
            self.assertEqual([texture.convert("RGBA").getpixel((x, 32)) for x in (32, 97)], [BLUE, RED])
        data = (self.res / "models/toy.c3b").read_bytes()
        nodes = json.loads(data[20:20 + struct.unpack_from("<I", data, 12)[0]])["nodes"]
        self.assertEqual([node["translation"] for node in nodes if node.get("name") == "head"], [[0, 5, 0]])

        self.write("models/toy.model.yaml", model % "hop: {haed.dy: 1}")
        self.assertIn("toy.model.yaml:1: error: unknown part 'haed'; did you mean 'head'?", self.bake(status=1))

    def test_markers_leave_room_up_and_left_for_the_daily_quest_icons(self):
        def apart(a, b):
            return abs(a[0] - b[0]) < 60 and abs(a[1] - b[1]) < 60
        # Right, up, then left and gently up: evenly spaced, the left run's icons would cover their neighbours.
        line = ([(100 + x, x * 0.2) for x in range(0, 500, 5)] + [(600, 100 + y) for y in range(0, 100, 5)]
                + [(600 - x, 200 + x * 0.2) for x in range(0, 500, 5)])
        self.assertIsNotNone(stops.clashes(stops.evenly(line, 8), apart))
        spread = stops.spread(line, 8, apart)
        self.assertEqual(len(spread), 8)
        self.assertIsNone(stops.clashes(spread, apart))
        # Far more markers than such a path holds.
        self.assertIsNone(stops.spread(line, 40, apart))

    def test_markers_keep_left_of_the_panels_where_the_path_turns_under_them(self):
        def apart(a, b):
            return abs(a[0] - b[0]) < 60 and abs(a[1] - b[1]) < 60
        line = ([(100 + x, x * 0.2) for x in range(0, 500, 5)] + [(600, 100 + y) for y in range(0, 100, 5)]
                + [(600 - x, 200 + x * 0.2) for x in range(0, 500, 5)])
        self.assertGreater(max(x for x, _ in stops.spread(line, 6, apart)), 520)
        spread = stops.spread(line, 6, apart, right=520)
        self.assertEqual(len(spread), 6)
        self.assertLessEqual(max(x for x, _ in spread), 520)
        self.assertIsNone(stops.clashes(spread, apart))
        # Where most of the path runs under the panels, there is no room.
        self.assertIsNone(stops.spread(line, 6, apart, right=300))

    def test_packs_take_files_out_of_the_package_and_are_versioned_by_content(self):
        self.write("packs.yaml", "packs: {late.zip: [late/*]}\nkeep: [late/spinner*]")
        versions = []
        for text in ("one", "two", "one"):
            self.write("data/late/a.txt", text)
            self.bake()
            versions.append(self.baked("../../packs/config_resources.json")["resources"][0]["v"])
        self.assertNotEqual(versions[0], versions[1])
        self.assertEqual(versions[0], versions[2])
        self.assertFalse((self.res / "late/a.txt").exists())
        with zipfile.ZipFile(self.folder / "out/packs/late.zip") as archive:
            self.assertEqual(archive.read("res/late/a.txt"), b"one")

        self.write("data/late/spinner.txt", "")
        self.assertIn("needed before the packs have arrived", self.bake(status=1))


if __name__ == "__main__":
    unittest.main()

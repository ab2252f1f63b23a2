"""The two typefaces, under the names that the game asks for."""
from pathlib import Path

from ..mistake import Mistake

HEAVY_PACKAGE = "@expo-google-fonts/lilita-one"
HEAVY_FILE = "400Regular/LilitaOne_400Regular.ttf"
HEAVY_FAMILY = "Lilita One"
PLAIN_FILE = Path("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")


def heavy_font(job):
    return job.package(HEAVY_PACKAGE) / HEAVY_FILE


def bake(bakery):
    bakery.each("package.json", bake_fonts)


def bake_fonts(job, source):
    job.write("fonts/Heavy.ttf", heavy_font(job).read_bytes())
    if not PLAIN_FILE.exists():
        raise Mistake(source, "the system package fonts-liberation is not installed")
    job.write("fonts/arial.ttf", PLAIN_FILE.read_bytes())

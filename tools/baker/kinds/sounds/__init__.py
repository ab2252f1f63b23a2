"""content/sounds: effects from recipes, music from ABC tunes, and the catalogue that names them all."""
import re
import tempfile
from pathlib import Path
from xml.sax.saxutils import quoteattr

from ... import template
from ...mistake import Mistake, unknown
from ...yaml_source import Mapping, as_mapping
from .loudness import measure

RATE = "44100"
SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
# General MIDI programs.
INSTRUMENTS = {"celesta": 8, "glockenspiel": 9, "vibraphone": 11, "marimba": 12, "xylophone": 13, "accordion": 21,
               "pizzicato": 45, "harp": 46, "timpani": 47, "choir": 53, "trumpet": 56, "trombone": 57, "tuba": 58,
               "bassoon": 70, "kalimba": 108, "steeldrum": 114, "woodblock": 115}
PHRASE = re.compile(r"(\w+) (\d+): ([^;]*);?(.*)")

# In dBFS over a sound's loudest 100 ms: every effect, jingles included, and every looping tune. A sound's `level`,
# within LEVELS, shifts it, so that the effects keep within a band of 6 dB whatever their recipes, and the loudest
# bar of any tune stays well under the quietest click of the interface.
EFFECT_LOUDNESS = -18
MUSIC_LOUDNESS = -24
LEVELS = (-2, 2)
HIGHEST_PEAK = -1


def bake(bakery):
    sounds = [sound for found in bakery.each("sounds/*.yaml", read_sounds) for sound in found or []]
    bakery.run(bake_sound, [(where, file_of(name), recipe) for name, recipe, where in sounds])
    lines = [f"  <sound id={quoteattr(name)}>{file_of(name)}</sound>\n" for name, _, _ in sounds]
    catalogue = f'<?xml version="1.0" encoding="UTF-8"?>\n<root>\n{"".join(lines)}</root>\n'
    bakery.write("sound/audio.xml", catalogue.encode(), "sounds")


def file_of(name):
    return f"sound/{re.sub(r'[^A-Za-z0-9_]', '_', name)}.ogg"


def read_sounds(job, source):
    entries = as_mapping(job.yaml(source), source)
    sounds = []
    for name, recipe in entries.items():
        where = entries.at(name)
        if not isinstance(recipe, Mapping):
            recipe = Mapping({"layers": recipe}, where)
        recipe.allow_only(("layers", "tune", "beats", "level", "for"))
        for scope in template.rounds_of(recipe, {}):
            sounds.append([template.substitute(name, scope, where),
                           template.substitute_all(recipe.without("for"), scope, where), where])
    return sounds


def bake_sound(job, path, recipe):
    with tempfile.TemporaryDirectory() as folder:
        studio = Studio(job, Path(folder))
        looping = "beats" in recipe
        if "tune" in recipe:
            tune = job.read(f"sounds/tunes/{recipe['tune']}.abc").decode()
            take = studio.loop(tune, recipe["beats"]) if looping else studio.trim(studio.perform(tune))
        else:
            layers = recipe["layers"] if isinstance(recipe["layers"], list) else [recipe["layers"]]
            take = studio.trim(studio.mix([studio.layer(layer) for layer in layers]))
        level = recipe.get("level", 0)
        if not isinstance(level, (int, float)) or not LEVELS[0] <= level <= LEVELS[1]:
            raise Mistake(job.where, f"a level is a number from {LEVELS[0]} to {LEVELS[1]} dB, not {level!r}")
        job.write(path, studio.master(take, looping, level))


class Studio:
    """Turns takes, which are files in a scratch folder, into further takes."""

    def __init__(self, job, folder):
        self.job = job
        self.folder = folder
        self.takes = 0

    def new_take(self, extension="wav"):
        self.takes += 1
        return str(self.folder / f"{self.takes}.{extension}")

    def sox(self, inputs, effects):
        take = self.new_take()
        self.job.command(["sox", "-R", "-V1", *inputs, "-e", "float", "-b", "32", take, *effects.split()])
        return take

    def layer(self, recipe):
        """A chain of sox effects that starts with `synth`, or "INSTRUMENT NOTES_A_MINUTE: ABC notes; sox effects"."""
        phrase = PHRASE.fullmatch(recipe)
        if not phrase:
            return self.sox(["-r", RATE, "-c", "1", "-n"], recipe + " gain -12")
        instrument, tempo, notes, effects = phrase.groups()
        if instrument not in INSTRUMENTS:
            raise Mistake(self.job.where, unknown("instrument", instrument, INSTRUMENTS))
        tune = f"X:1\nM:none\nL:1/4\nQ:1/4={tempo}\nK:C\n%%MIDI program {INSTRUMENTS[instrument]}\n{notes}\n"
        return self.sox([self.perform(tune)], f"remix - norm -12 {effects}")

    def perform(self, tune):
        source, midi, take = self.new_take("abc"), self.new_take("mid"), self.new_take()
        Path(source).write_text(tune)
        report = self.job.command(["abc2midi", source, "-o", midi]).decode()
        if complaint := re.search(r"^(Error|Warning).*", report, re.MULTILINE):
            raise Mistake(self.job.where, complaint[0])
        self.job.command(["fluidsynth", "-niq", "-g", "0.4", "-r", RATE, "-O", "float", "-F", take, SOUND_FONT, midi])
        return take

    def mix(self, takes):
        return takes[0] if len(takes) == 1 else self.sox(["-m", *takes], "")

    def trim(self, take):
        return self.sox([take], "highpass 45 norm -3 reverse silence 1 1s -50d fade t 0.015 reverse")

    def loop(self, tune, beats):
        """What rings on past the last beat is laid over the beginning, so that the loop has no seam."""
        seconds = beats * 60 / int(re.search(r"^Q:.*=(\d+)", tune, re.MULTILINE)[1])
        take = self.perform(tune)
        return self.mix([self.sox([take], f"trim 0 {seconds}"), self.sox([take], f"trim {seconds}")])

    def master(self, take, looping, level):
        figures = measure(take)
        wanted = (MUSIC_LOUDNESS if looping else EFFECT_LOUDNESS) + level
        gain = min(wanted - figures["loudest"], HIGHEST_PEAK - figures["peak"])
        ogg = self.new_take("ogg")
        self.job.command(["sox", "-R", "-V1", take, "-C", "4", ogg, "gain", str(gain)])
        return Path(ogg).read_bytes()

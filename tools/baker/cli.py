"""The command line. The heavy modules are imported only once there is work to do."""
import argparse
import fcntl
import os
import sys
import time
from pathlib import Path

from .output import Output, fingerprint
from .sources import Sources
from .store import Store

CODE = Path(__file__).resolve().parent
PROJECT = CODE.parent.parent


def parse_arguments(arguments):
    cache = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "velmora"
    parser = argparse.ArgumentParser(prog="bake", description="Bakes the game's content.")
    parser.add_argument("--content", type=Path, default=PROJECT / "content", help="the sources")
    parser.add_argument("--out", type=Path, default=PROJECT / "build/data", help="the data folder")
    parser.add_argument("--cache", type=Path, default=cache, help="the cache, shared between checkouts")
    parser.add_argument("--preview", nargs="+", metavar="PATTERN",
                        help="also draw a contact sheet of the pictures whose name or source file matches")
    parser.add_argument("--sheet", type=Path, default=PROJECT / "build/preview.png", help="where that sheet goes")
    return parser.parse_args(arguments)


def main(arguments=None):
    options = parse_arguments(arguments)
    options.out.mkdir(parents=True, exist_ok=True)
    with open(options.out / ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # all presets share the data folder
        output = Output(options.out)
        state = fingerprint(options.content, CODE)
        if output.is_current(state) and not options.preview:
            return 0
        return bake(options, output, state)


def bake(options, output, state):
    from .bakery import Bakery
    from .kinds.pictures.preview import write_contact_sheet

    started = time.monotonic()
    bakery = Bakery(Sources(options.content, PROJECT / "build/npm"), Store(options.cache))
    bakery.bake()
    written = output.update(bakery.files, bakery.store, None if bakery.mistakes else state)
    if options.preview:
        print(f"{write_contact_sheet(bakery, options.preview, options.sheet)} pictures in {options.sheet}")
    mistakes = list(dict.fromkeys(bakery.mistakes))
    for mistake in mistakes:
        print(mistake, file=sys.stderr)
    print(f"content: {len(bakery.files)} files, {written} written, {bakery.jobs_run} jobs run, "
          f"{len(mistakes)} mistakes, {time.monotonic() - started:.1f} s")
    return 1 if mistakes else 0

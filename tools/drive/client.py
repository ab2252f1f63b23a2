"""A velmora-drive process as a Python object, for the tools that play the game."""
import argparse
import json
import os
import subprocess
import tempfile
import threading
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "build/data/assets/res"
# Real seconds. The slowest command takes a few; one that takes this long has hung.
PATIENCE = 300


class Refused(Exception):
    """A command failed; the game goes on."""


class Gone(Exception):
    """The process has crashed, hung or been killed."""


class Game:
    def __init__(self, driver, *options):
        self.log = tempfile.TemporaryFile("w+", errors="replace")
        self.process = subprocess.Popen([driver, *map(str, options)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.log, bufsize=0)
        self.answers = open(self.process.stdout.fileno(), errors="replace", closefd=False)

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.quit()
        self.log.close()

    def run(self, script):
        """Runs commands separated by ";" and gives the last answer."""
        for command in script.split(";"):
            answer = self._ask(command.strip())
            if not answer["ok"]:
                raise Refused(f"{command.strip()}: {answer['error']}")
        return answer

    def attempt(self, script):
        """As `run`, but None when a command fails."""
        try:
            return self.run(script)
        except Refused:
            return None

    def quit(self):
        """Ends the game in good order, and gives its exit status."""
        self.process.stdin.close()
        return self.process.wait(PATIENCE)

    def last_words(self):
        self.log.seek(0)
        return "".join(self.log.readlines()[-12:])

    def _ask(self, command):
        watchdog = threading.Timer(PATIENCE, self.process.terminate)
        watchdog.start()
        try:
            self.process.stdin.write(f"{command}\n".encode())
            line = self.answers.readline()
        except BrokenPipeError:
            line = ""
        finally:
            watchdog.cancel()
        if not line.endswith("\n"):
            raise Gone(f"{command}: the game ended with status {self.process.wait()}\n{self.last_words()}")
        return json.loads(line)


def option_parser(description):
    """With the options that all these tools take."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", default=ROOT / "build/release/velmora-drive")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="games at a time")
    return parser

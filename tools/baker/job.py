"""One remembered piece of work."""
import json
import subprocess

from . import yaml_source
from .mistake import Mistake
from .sources import LOCK_FILE


def resource_path(path):
    """"res/x" and "x" name the same file."""
    return path.removeprefix("res/")


def to_json(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False).encode(errors="surrogateescape")


class Job:
    """A job function's only way to the outside: what it reads through here decides when it runs again."""

    def __init__(self, bakery, where):
        self._bakery = bakery
        self.where = where
        self.record = {"read": {}, "globs": {}, "facts": [], "blobs": [], "files": {}, "sources": {}, "expects": [],
                       "mistakes": []}

    def read(self, path):
        self.record["read"][path] = self._bakery.sources.digest(path)
        return self._bakery.sources.read(path)

    def yaml(self, path):
        """The file's first document; its mappings know their lines."""
        return next(iter(self.yaml_documents(path)), yaml_source.Mapping(where=path))

    def yaml_documents(self, path):
        return yaml_source.parse(self.read(path), path)

    def glob(self, pattern):
        self.record["globs"][pattern] = self._bakery.sources.glob(pattern)
        return self.record["globs"][pattern]

    def fact(self, table, key):
        """What an earlier kind published in `Bakery.facts`, or None."""
        value = self._bakery.facts[table].get(key)
        if [table, key, value] not in self.record["facts"]:
            self.record["facts"].append([table, key, value])
        return value

    def known(self, table):
        """All keys of a table of facts. Only for the wording of mistakes: it is no dependency."""
        return self._bakery.facts[table].keys()

    def package(self, name):
        self.read(LOCK_FILE)
        return self._bakery.sources.package(name)

    def put(self, data):
        """Keeps bytes for a later job and returns their name."""
        self.record["blobs"].append(self._bakery.store.put(data))
        return self.record["blobs"][-1]

    def get(self, blob):
        return self._bakery.store.get(blob)

    def write(self, path, data):
        """Adds a file below res/."""
        if resource_path(path) in self.record["files"]:
            raise Mistake(self.where, f"'{path}' is written twice")
        self.record["files"][resource_path(path)] = self.put(data)

    def write_json(self, path, value):
        self.write(path, to_json(value))

    def generate(self, source, text):
        """Adds a source for the kinds that bake later, as if it were a file under content/. JSON passes for YAML."""
        self.record["sources"][source] = self.put(text.encode())

    def expect(self, path, where):
        """Makes it a mistake if no kind bakes this file."""
        self.record["expects"].append([resource_path(path), where])

    def complain(self, where, message):
        """Reports a mistake that need not stop the job."""
        self.record["mistakes"].append(str(Mistake(where, message)))

    def command(self, arguments, stdin=b"", **options):
        """Runs a tool and returns its output."""
        try:
            result = subprocess.run(arguments, input=stdin, capture_output=True, **options)
        except FileNotFoundError:
            raise Mistake(self.where, f"{arguments[0]} is not installed") from None
        if result.returncode != 0:
            raise Mistake(self.where, f"{arguments[0]}: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout

"""The content folder as one bake sees it."""
import fcntl
import fnmatch
import os
import shutil
import subprocess
from pathlib import Path

from .mistake import Mistake
from .store import digest

LOCK_FILE = "package-lock.json"


def files_below(folder):
    """Sorted relative paths, without hidden files and Python's caches."""
    found = []
    for parent, folders, names in os.walk(folder):
        folders[:] = [name for name in folders if name not in ("__pycache__", "node_modules")]
        prefix = parent[len(str(folder)) + 1:]
        found += [os.path.join(prefix, name) for name in names if not name.startswith(".")]
    return sorted(found)


class Sources:
    """Every file is read once, so a file saved in the middle of a bake cannot be remembered under the wrong digest."""

    def __init__(self, folder, packages):
        self.folder = Path(folder)
        self._packages = Path(packages)
        self._data = {path: (self.folder / path).read_bytes() for path in files_below(self.folder)}
        self._digests = {path: digest(data) for path, data in self._data.items()}
        self._matches = {}

    def add(self, path, data):
        self._data[path] = data
        self._digests[path] = digest(data)
        self._matches.clear()

    def glob(self, pattern):
        """`*` also matches across folders."""
        if pattern not in self._matches:
            self._matches[pattern] = fnmatch.filter(self._data, pattern)
        return self._matches[pattern]

    def read(self, path):
        if path not in self._data:
            raise Mistake(path, "no such file")
        return self._data[path]

    def digest(self, path):
        return self._digests.get(path)

    def package(self, name):
        """The folder of an npm package, which is installed on first use."""
        self._packages.mkdir(parents=True, exist_ok=True)
        stamp = self._packages / "installed"
        with open(self._packages / "busy", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not stamp.exists() or stamp.read_text() != self.digest(LOCK_FILE):
                self._install()
                stamp.write_text(self.digest(LOCK_FILE))
        return self._packages / "node_modules" / name

    def _install(self):
        if not shutil.which("npm"):
            raise Mistake(LOCK_FILE, "npm is needed to fetch the font and the emoji")
        for name in ("package.json", LOCK_FILE):
            (self._packages / name).write_bytes(self.read(name))
        command = ["npm", "ci", "--prefer-offline", "--ignore-scripts", "--no-audit", "--no-fund"]
        result = subprocess.run(command, cwd=self._packages, capture_output=True, text=True)
        if result.returncode != 0:
            raise Mistake(LOCK_FILE, f"npm failed: {result.stderr.strip()}")

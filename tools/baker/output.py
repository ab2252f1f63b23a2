"""The data folder: kept equal to the last bake, and able to tell cheaply that nothing needs doing."""
import json
import os
from pathlib import Path

from .sources import files_below
from .store import digest, write_atomically


def _stamp(path):
    try:
        status = os.stat(path)
    except OSError:
        return None
    return [status.st_mtime_ns, status.st_size]


def fingerprint(*folders):
    """Changes when any file below the folders is added, removed or touched."""
    stamps = [(path, _stamp(f"{folder}/{path}")) for folder in folders for path in files_below(folder)]
    return digest(json.dumps(stamps).encode())


class Output:
    def __init__(self, folder):
        self.folder = Path(folder)
        self._state_file = self.folder / ".baked.json"
        try:
            self._state = json.loads(self._state_file.read_bytes())
        except (OSError, ValueError):
            self._state = {"sources": None, "files": {}}

    def is_current(self, sources):
        return self._state["sources"] == sources and all(map(self._is_intact, self._state["files"]))

    def update(self, files, store, sources):
        """Writes what differs, removes what is no longer baked, and returns the number of files written."""
        self._remove_all_but(files)
        changed = [path for path, blob in files.items()
                   if not self._is_intact(path) or self._state["files"][path]["blob"] != blob]
        for path in changed:
            write_atomically(self.folder / path, store.get(files[path]))
        entries = {path: {"blob": blob, "stamp": _stamp(self.folder / path)} for path, blob in files.items()}
        self._state = {"sources": sources, "files": entries}
        write_atomically(self._state_file, json.dumps(self._state).encode())
        return len(changed)

    def _is_intact(self, path):
        entry = self._state["files"].get(path)
        return entry is not None and entry["stamp"] == _stamp(f"{self.folder}/{path}")

    def _remove_all_but(self, files):
        # Only below the baker's own two folders, in case --out names a folder that holds other things.
        for area in ("assets", "packs"):
            for path in files_below(self.folder / area):
                if f"{area}/{path}" not in files:
                    (self.folder / area / path).unlink()

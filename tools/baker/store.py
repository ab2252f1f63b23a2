"""The cache that all checkouts of one user share. Any part of it may be deleted between bakes."""
import hashlib
import json
import os
from pathlib import Path

# A job is remembered for this many states of its inputs, so that checkouts do not evict each other.
RECORDS_PER_JOB = 12


def digest(data):
    return hashlib.blake2b(data, digest_size=16).hexdigest()


def write_atomically(path, data):
    """A running game or a concurrent bake sees the old file or the new one, never half of one."""
    path.parent.mkdir(parents=True, exist_ok=True)
    partial = path.with_name(f".{path.name}.{os.getpid()}")
    partial.write_bytes(data)
    partial.replace(path)


class Store:
    """Blobs named by their digest, and records of what each job read and wrote."""

    def __init__(self, folder):
        self.folder = Path(folder)

    def put(self, data):
        blob = digest(data)
        if not self.has(blob):
            write_atomically(Path(self._path("blobs", blob)), data)
        return blob

    def get(self, blob):
        return Path(self._path("blobs", blob)).read_bytes()

    def has(self, blob):
        return os.path.exists(self._path("blobs", blob))

    def records(self, key):
        try:
            with open(self._path("jobs", key), "rb") as file:
                return json.load(file)
        except (OSError, ValueError):
            return []

    def remember(self, key, record):
        records = [record, *self.records(key)][:RECORDS_PER_JOB]
        write_atomically(Path(self._path("jobs", key)), json.dumps(records).encode())

    def _path(self, area, name):
        return f"{self.folder}/{area}/{name[:2]}/{name[2:]}"

"""Runs the kinds and their jobs, and collects files and mistakes."""
import collections
import functools
import json
import multiprocessing
import os
import traceback
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from . import kinds
from .job import Job, resource_path
from .mistake import Mistake, unknown
from .sources import files_below
from .store import digest

CODE = Path(__file__).parent
PACKAGE_ROOT = "assets/res/"

_forked_bakery = None  # how a worker process finds the bakery that it was forked from


class Bakery:
    def __init__(self, sources, store):
        self.sources = sources
        self.store = store
        self.files = {}  # blobs by path in the data folder
        self.facts = collections.defaultdict(dict)  # tables of JSON values that kinds publish for later jobs
        self.mistakes = []
        self.jobs_run = 0
        self._authors = {}
        self._expected = []

    def bake(self):
        for kind in kinds.all_kinds():
            try:
                kind(self)
            except Mistake as mistake:
                self.mistakes.append(str(mistake))
        for path, where in self._expected:
            if path not in self._authors:
                self.complain(where, unknown("file", path, self._authors))

    def each(self, pattern, function):
        """Runs `function(job, path)` for every source that matches."""
        return self.run(function, [(path, path) for path in self.sources.glob(pattern)])

    def run(self, function, calls):
        """Runs `function(job, *arguments)` for each `(where, *arguments)` unless the outcome is remembered.

        Arguments and results are JSON values. Returns the results in order, with None for a job that failed.
        """
        code = [_code_digest(function.__module__), function.__module__, function.__name__]
        keys = [digest(json.dumps([code, call[1:]]).encode()) for call in calls]
        records = [next(filter(self._still_holds, self.store.records(key)), None) for key in keys]
        due = [index for index, record in enumerate(records) if record is None]
        for index, record in zip(due, self._run_in_parallel(function, [calls[index] for index in due])):
            records[index] = record
            if not record["mistakes"]:
                self.store.remember(keys[index], record)
        for call, record in zip(calls, records):
            self.mistakes += record["mistakes"]
            self._expected += record["expects"]
            for path, blob in record["files"].items():
                self.add(path, blob, call[0])
            for path, blob in record["sources"].items():
                self.sources.add(path, self.store.get(blob))
        return [record.get("result") for record in records]

    def add(self, path, blob, where):
        """Makes a blob a file below res/."""
        path = resource_path(path)
        if path in self._authors:
            self.complain(where, f"'{path}' is also baked from {self._authors[path]}")
            return
        self._authors[path] = where
        self.files[PACKAGE_ROOT + path] = blob

    def write(self, path, data, where):
        self.add(path, self.store.put(data), where)

    def complain(self, where, message):
        self.mistakes.append(str(Mistake(where, message)))

    def _still_holds(self, record):
        return (all(self.sources.digest(path) == seen for path, seen in record["read"].items())
                and all(self.sources.glob(pattern) == seen for pattern, seen in record["globs"].items())
                and all(self.facts[table].get(key) == seen for table, key, seen in record["facts"])
                and all(map(self.store.has, record["blobs"])))

    def _run_in_parallel(self, function, calls):
        global _forked_bakery
        _forked_bakery = self
        self.jobs_run += len(calls)
        work = functools.partial(_run_job, function)
        if len(calls) <= 1:
            return list(map(work, calls))
        with ProcessPoolExecutor(min(len(calls), os.cpu_count()), multiprocessing.get_context("fork")) as pool:
            return list(pool.map(work, calls))


def _run_job(function, call):
    where, *arguments = call
    job = Job(_forked_bakery, where)
    try:
        job.record["result"] = function(job, *arguments)
    except Mistake as mistake:
        job.record["mistakes"].append(str(mistake))
    except Exception:  # one odd source must not keep the others from being baked
        job.complain(where, f"the baker failed on this:\n{traceback.format_exc(limit=-3)}")
    return json.loads(json.dumps(job.record))  # so that a fresh result looks just like a remembered one


@functools.cache
def _code_digest(module):
    """Covers the baker's core and the module's own kind, so that editing one kind does not bake the others again."""
    own = "/".join(module.split(".")[1:3])
    paths = [path for path in files_below(CODE) if "/" not in path or path.startswith((own + ".", own + "/"))]
    return digest(b"".join((CODE / path).read_bytes() for path in paths))

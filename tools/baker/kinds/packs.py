"""Moves the files that content/packs.yaml names from the package into the archives that the backend serves."""
import fnmatch
import io
import zipfile

from ..bakery import PACKAGE_ROOT
from ..job import to_json
from ..yaml_source import as_mapping
from . import Stage

STAGE = Stage.PACKS
MANIFEST = "packs.yaml"


def bake(bakery):
    contents = {}
    for manifest in filter(None, bakery.each(MANIFEST, read_manifest)):
        for name, patterns, where in manifest["packs"]:
            if files := take_files(bakery, patterns, manifest["keep"], where):
                contents[name] = files
        for path in [path for path in bakery.files if matches(path, manifest["served"])]:
            bakery.files["packs/" + path.removeprefix(PACKAGE_ROOT)] = bakery.files.pop(path)
    entries = []
    for name, blob in zip(contents, bakery.run(bake_archive, [(MANIFEST, files) for files in contents.values()])):
        if blob:
            bakery.files[f"packs/{name}"] = blob
            # The game only asks whether a version differs, so a piece of the digest serves as one.
            entries.append({"v": {"n": 1, "d": int(blob[:7], 16)}, "name": name})
    bakery.files["packs/config_resources.json"] = bakery.store.put(to_json({"resources": entries} if entries else {}))


def read_manifest(job, source):
    manifest = as_mapping(job.yaml(source), source)
    manifest.allow_only(("keep", "packs", "served"))
    packs = as_mapping(manifest.get("packs"), manifest.at("packs"))
    return {"keep": manifest.get("keep", []), "served": manifest.get("served", []),
            "packs": [[name, packs[name], packs.at(name)] for name in packs]}


def matches(path, patterns):
    return any(fnmatch.fnmatchcase(path, PACKAGE_ROOT + pattern) for pattern in patterns)


def take_files(bakery, patterns, keep, where):
    files = {}
    for path in sorted(path for path in bakery.files if matches(path, patterns)):
        if matches(path, keep):
            bakery.complain(where, f"'{path.removeprefix(PACKAGE_ROOT)}' is needed before the packs have arrived")
        else:
            # Stored as "res/x", an entry answers for both "res/x" and "x".
            files[path.removeprefix("assets/")] = bakery.files.pop(path)
    return files


def bake_archive(job, files):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for path, blob in files.items():
            method = zipfile.ZIP_STORED if path.endswith((".png", ".jpg", ".ogg")) else zipfile.ZIP_DEFLATED
            archive.writestr(zipfile.ZipInfo(path), job.get(blob), method)  # undated: equal files, equal archive
    return job.put(buffer.getvalue())

"""content/layouts: node trees with their timelines, built from the pieces in content/components."""
import posixpath

from ... import template
from ...mistake import Mistake
from ...yaml_source import Mapping, as_mapping
from .library import Library
from .nodes import NodeBuilder
from .timeline import TimelineBuilder
from .tree import expand_node

ARMATURE_SUFFIX = ".ExportJson"
TIMELINE_KEYS = ("clips", "tracks", "length")
FILE_KEYS = ("file", "for", "if", "root", "components", "styles", *TIMELINE_KEYS)


def bake(bakery):
    bakery.each("layouts/*.yaml", bake_file)


def bake_file(job, source):
    library = Library.shared(job)
    for document in job.yaml_documents(source):
        try:
            document = as_mapping(document, source)
            library.add_local(document)
            if document.without("components", "styles"):
                for scope in template.rounds_of(document, {}):
                    bake_layout(job, library, source, document, scope)
        except Mistake as mistake:
            job.complain(*mistake.args)


def bake_layout(job, library, source, document, scope):
    path = output_path(source, template.substitute(document.get("file", ""), scope, document.where))
    root = expand_node(library, document.get("root", "node"), document.without(*FILE_KEYS), scope, document.where)
    root = NodeBuilder(job, library).build(root)
    animation = Mapping({key: document[key] for key in TIMELINE_KEYS if key in document}, source, document.places)
    timeline = TimelineBuilder(job, root, posixpath.basename(path).split(".")[0]).build(animation, scope)
    job.write_json(path, {"root": root.to_json(), "timeline": timeline})


def output_path(source, file):
    folder, name = posixpath.split(source.removeprefix("layouts/").removesuffix(".yaml"))
    path = posixpath.join(folder, str(file) or name).lstrip("/")
    return path if path.endswith(ARMATURE_SUFFIX) else path + ".layout"

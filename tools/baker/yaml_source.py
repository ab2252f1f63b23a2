"""YAML whose mappings remember their lines."""
import functools
import re

import yaml

from .mistake import Mistake, unknown

BOOL = "tag:yaml.org,2002:bool"
MERGE = "tag:yaml.org,2002:merge"

# While YAML is parsed, its punctuation is hidden inside `$(...)`, so that expressions never need quotes.
EXPRESSION = re.compile(r"\$\((?:[^()\n]|\((?:[^()\n]|\((?:[^()\n]|\([^()\n]*\))*\))*\))*\)")
HIDE = {ord(sign): 0xE000 + ord(sign) for sign in ",:[]{}#?"}
REVEAL = {hidden: sign for sign, hidden in HIDE.items()}


class Mapping(dict):
    def __init__(self, items=(), where="", places=None):
        super().__init__(items)
        self.where = where
        self.places = dict(places or {})

    def at(self, key):
        """"file:line" of a key, or else of the mapping."""
        return self.places.get(key, self.where)

    def merged(self, other):
        """A copy in which the other's entries win."""
        return Mapping({**self, **other}, self.where, {**self.places, **other.places})

    def without(self, *keys):
        return Mapping({key: value for key, value in self.items() if key not in keys}, self.where, self.places)

    def allow_only(self, keys):
        for key in self:
            if key not in keys:
                raise Mistake(self.at(key), unknown("key", key, keys))


def as_mapping(value, where):
    if value is None:
        return Mapping(where=where)
    if not isinstance(value, Mapping):
        raise Mistake(where, f"expected 'key: value' pairs, not '{value}'")
    return value


class _Loader(yaml.CSafeLoader):
    """Only true and false are booleans, so that "on", "off", "yes" and "no" can be names; dates stay texts."""

    path = ""
    yaml_implicit_resolvers = {
        letter: [(tag, pattern) for tag, pattern in resolvers if tag != BOOL and not tag.endswith("timestamp")]
        for letter, resolvers in yaml.CSafeLoader.yaml_implicit_resolvers.items()}

    def place(self, node):
        return f"{self.path}:{node.start_mark.line + 1}"

    def construct_located_mapping(self, node):
        seen = set()
        for key, _ in node.value:
            if not isinstance(key, yaml.ScalarNode) or key.value in seen and key.tag != MERGE:
                raise Mistake(self.place(key), "this key is repeated, or is not a plain word")
            seen.add(key.value)
        items = self.construct_mapping(node, deep=True)
        return Mapping(items, self.place(node), {self.construct_object(key): self.place(key) for key, _ in node.value})


_Loader.add_implicit_resolver(BOOL, re.compile("^(?:true|false)$"), "tf")
_Loader.add_constructor("tag:yaml.org,2002:str", lambda _, node: node.value.translate(REVEAL))
_Loader.add_constructor("tag:yaml.org,2002:map", _Loader.construct_located_mapping)


@functools.cache
def parse(data, path):
    """The file's documents. They are shared between callers, who must not change them."""
    loader = _Loader(EXPRESSION.sub(lambda match: match[0].translate(HIDE), data.decode()))
    loader.path = path
    documents = []
    try:
        while loader.check_data():
            documents.append(loader.get_data())
    except yaml.MarkedYAMLError as error:
        raise Mistake(f"{path}:{error.problem_mark.line + 1}", f"{error.problem} {error.context or ''}") from None
    except yaml.YAMLError as error:
        raise Mistake(path, str(error)) from None
    return [document for document in documents if document is not None]

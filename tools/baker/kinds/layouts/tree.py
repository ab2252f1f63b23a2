"""Expands loops, conditions and components into a tree of plain nodes."""
import dataclasses

from ... import template
from ...mistake import Mistake, unknown
from ...yaml_source import Mapping, as_mapping
from .nodes import TYPE_KEYS

MAX_NESTING = 60


@dataclasses.dataclass
class Draft:
    """A node as its author described it."""

    type: str
    properties: Mapping
    children: list
    where: str

    def slot(self):
        """The node that takes the children given to a component, if one is marked."""
        if self.properties.get("slot"):
            return self
        return next(filter(None, (child.slot() for child in self.children)), None)


def expand_node(library, heading, body, scope, where, depth=0):
    """`heading` is "type" or "type name", where the type may be a component."""
    if depth > MAX_NESTING:
        raise Mistake(where, "this component contains itself")
    kind, _, name = template.to_text(template.substitute(str(heading), scope, where)).partition(" ")
    properties = template.substitute_all(body.without("children", "for", "if"), scope, where)
    if name:
        properties.setdefault("name", name)
    children = _expand_children(library, body, scope, depth + 1)
    if kind in TYPE_KEYS:
        return Draft(kind, properties, children, where)
    if kind not in library.components:
        raise Mistake(where, unknown("node type or component", kind, [*TYPE_KEYS, *library.components]))
    return _instantiate(library, library.components[kind], Draft(kind, properties, children, where), depth + 1)


def _expand_children(library, body, scope, depth):
    entries = body.get("children") or []
    if not isinstance(entries, list):
        raise Mistake(body.at("children"), "children are a list: start each with '- '")
    children = []
    for entry in entries:
        if isinstance(entry, str):
            entry = Mapping({entry: None}, body.at("children"))
        heading, child = _only_entry(as_mapping(entry, body.at("children")))
        children += [expand_node(library, heading, child, inner, entry.where, depth)
                     for inner in template.rounds_of(child, scope)]
    return children


def _only_entry(mapping):
    if len(mapping) != 1:
        raise Mistake(mapping.where, "a node is one 'type name: {...}'; are its keys indented far enough?")
    (heading, body), = mapping.items()
    return heading, as_mapping(body, mapping.where)


def _instantiate(library, component, use, depth):
    parameters = as_mapping(component.get("params"), component.where)
    scope = {"name": use.properties.get("name", "")}
    for name, default in parameters.items():
        given = name in use.properties
        scope[name] = use.properties[name] if given else template.substitute_all(default, scope, parameters.at(name))
    node = expand_node(library, *_only_entry(component.without("params")), scope, use.where, depth)
    node.properties = node.properties.merged(use.properties.without(*(name for name in parameters if name != "name")))
    slot = node.slot() or node
    slot.children += use.children
    if not use.properties.get("slot"):  # a component built on this one may offer the same slot again
        slot.properties = slot.properties.without("slot")
    return node

"""An SVG source as a tree whose elements know their lines."""
import functools
from xml.parsers import expat

from ...mistake import Mistake


class Element:
    def __init__(self, tag, attributes, where, parent):
        self.tag = tag
        self.attributes = attributes
        self.where = where
        self.parent = parent
        self.children = []  # elements and texts
        self.ids = {}  # of everything below
        self.pictures = {}  # below, by name

    def get(self, name, default=None):
        return self.attributes.get(name, default)

    def elements(self):
        return [child for child in self.children if isinstance(child, Element)]

    def lineage(self):
        """This element, then its ancestors."""
        return [self, *self.parent.lineage()] if self.parent else [self]

    def find(self, name):
        """The nearest element with this id, so that pictures in one file can reuse short ids."""
        return next((element.ids[name] for element in self.lineage() if name in element.ids), None)


@functools.cache
def parse(data, path):
    parser = expat.ParserCreate()
    parser.buffer_text = True
    top = Element("", {}, path, None)
    stack = [top]

    def start(tag, attributes):
        element = Element(tag, attributes, f"{path}:{parser.CurrentLineNumber}", stack[-1])
        stack[-1].children.append(element)
        if "id" in attributes:
            for ancestor in stack:
                ancestor.ids.setdefault(attributes["id"], element)
        if tag == "picture" and len(stack) > 1:
            stack[1].pictures.setdefault(attributes.get("name"), element)
        stack.append(element)

    parser.StartElementHandler = start
    parser.EndElementHandler = lambda tag: stack.pop()
    parser.CharacterDataHandler = lambda text: stack[-1].children.append(text)
    try:
        parser.Parse(data, True)
    except expat.ExpatError as error:
        raise Mistake(f"{path}:{error.lineno}", expat.ErrorString(error.code)) from None
    root = top.elements()[0]
    root.parent = None
    return root

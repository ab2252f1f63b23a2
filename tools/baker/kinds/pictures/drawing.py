"""Expands one picture of our SVG dialect into plain SVG."""
import re
from xml.sax.saxutils import escape, quoteattr

from ... import template
from ...mistake import Mistake, unknown
from ...palette import Palette
from ...store import digest
from ..fonts import HEAVY_FAMILY
from . import document, emoji, paint

# These draw nothing where they stand; they are expanded when referred to, with the variables in force there.
DEFINITIONS = {"defs", "symbol", "linearGradient", "radialGradient", "clipPath", "mask", "filter", "pattern", "marker"}
SHAPES = {"g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "text", "tspan", "textPath", "stop",
          "use", "emoji", "children", "svg", "title", "desc"}
CONTROLS = {"for", "if", "let", "id", "params"}
REFERENCE = re.compile(r"url\(([^)]*#[^)]+)\)")
MAX_NESTING = 40


def numbers(text, where):
    try:
        values = [float(word) for word in text.replace(",", " ").split()]
    except ValueError:
        raise Mistake(where, f"expected numbers, not '{text}'") from None
    return [int(value) if value.is_integer() else value for value in values]


def with_lets(element, scope):
    for name, expression in template.bindings(element.get("let", ""), element.where):
        scope = {**scope, name: template.evaluate(expression, scope, element.where)}
    return scope


class Settings:
    """The attributes of a picture, which it inherits from the elements around it."""

    def __init__(self, picture, scope):
        self._picture = picture
        self._scope = scope

    def text(self, name, default):
        for element in self._picture.lineage():
            if name in element.attributes:
                return template.to_text(template.substitute(element.get(name), self._scope, element.where))
        return default

    def numbers(self, name):
        return numbers(self.text(name, ""), self._picture.where)

    def box(self):
        """Left, top, width and height in the picture's own coordinates."""
        size = self.numbers("size")
        if not size or min(size) <= 0:
            raise Mistake(self._picture.where, 'a picture needs a size="width height"')
        width, height = (size * 2)[:2]
        centred = self.text("origin", "") == "center"
        return [-width / 2, -height / 2, width, height] if centred else [0, 0, width, height]


def tag(name, attributes, content=""):
    return f"<{name}{''.join(f' {key}={quoteattr(value)}' for key, value in attributes.items())}>{content}</{name}>"


class Drawing:
    def __init__(self, job):
        self._job = job
        self._palette = Palette(job)
        self._definitions = {}
        self._masked_clips = set()
        self._callers = []  # the <use> elements being expanded, each with its scope

    def standalone(self, picture, scope, box, pixels):
        body = self._children(picture, {"mix": self._palette.mix, "W": box[2], "H": box[3], **scope})
        return tag("svg", {
            "xmlns": "http://www.w3.org/2000/svg", "xmlns:xlink": "http://www.w3.org/1999/xlink",
            "width": str(pixels[0]), "height": str(pixels[1]), "viewBox": " ".join(map(str, box)),
            "preserveAspectRatio": "none", "font-family": HEAVY_FAMILY, "text-anchor": "middle",
            "stroke-linejoin": "round", "stroke-linecap": "round", "color-interpolation-filters": "sRGB",
        }, tag("defs", {}, "".join(self._definitions.values())) + body)

    def define(self, name, attributes, content):
        """Adds a definition, named after its content so that ids never clash, and returns the reference to it."""
        key = "d" + digest(tag(name, attributes, content).encode())[:10]
        self._definitions[key] = tag(name, {"id": key, **attributes}, content)
        return f"url(#{key})"

    def _children(self, parent, scope):
        parts = []
        for child in parent.children:
            if isinstance(child, str):
                if parent.tag in ("text", "tspan", "textPath"):
                    parts.append(escape(template.to_text(template.substitute(child, scope, parent.where))))
            elif child.tag not in DEFINITIONS:
                parts.append(self._repeated(child, scope))
        return "".join(parts)

    def _repeated(self, element, scope):
        if element.tag not in SHAPES and not element.tag.startswith("fe"):
            raise Mistake(element.where, unknown("element", element.tag, SHAPES | DEFINITIONS))
        rounds = template.repeat(element.get("for"), scope, element.where)
        return "".join(self._element(element, with_lets(element, inner)) for inner in rounds
                       if template.holds(element.get("if", True), inner, element.where))

    def _element(self, element, scope):
        attributes = self._attributes(element, scope)
        name = "g"
        if element.tag == "use":
            content = self._use(element, attributes, scope)
        elif element.tag == "children":
            content = self._callers_children()
        elif element.tag == "emoji":
            content = emoji.expand(self._job, self._palette, attributes, element.where)
        else:
            name, content = element.tag, self._children(element, scope)
        if "href" in attributes:
            attributes["href"] = self._refer(attributes["href"], element, scope)[len("url("):-1]
        for key, value in attributes.items():
            attributes[key] = REFERENCE.sub(lambda match: self._refer(match[1], element, scope), value)
        if attributes.get("clip-path") in self._masked_clips:
            attributes["mask"] = attributes.pop("clip-path")
        return tag(name, paint.Painter(self, self._palette, element.where).apply(attributes), content)

    def _attributes(self, element, scope):
        return {name.removeprefix("xlink:"): template.to_text(template.substitute(value, scope, element.where))
                for name, value in element.attributes.items() if name not in CONTROLS}

    def _refer(self, reference, element, scope):
        target = self._resolve(reference, element)
        scope = with_lets(target, scope)
        attributes = self._attributes(target, scope)
        if "href" in attributes:
            attributes["href"] = self._refer(attributes["href"], target, scope)[len("url("):-1]
        attributes = paint.Painter(self, self._palette, target.where).apply(attributes)
        content = self._children(target, scope)
        if target.tag == "clipPath" and "<g" in content:
            return self._clip_by_mask(attributes, content)
        return self.define(target.tag, attributes, content)

    def _clip_by_mask(self, attributes, content):
        """A clip path ignores groups, and so whatever a <use> expands to. A mask of the same shape does not."""
        whiten = self.define("filter", {"filterUnits": "userSpaceOnUse", **paint.EVERYWHERE},
                             '<feFlood flood-color="#fff"/><feComposite in2="SourceAlpha" operator="in"/>')
        mask = self.define("mask", {"maskUnits": "userSpaceOnUse", **paint.EVERYWHERE},
                           tag("g", {**attributes, "filter": whiten}, content))
        self._masked_clips.add(mask)
        return mask

    def _resolve(self, reference, element):
        """Seeks "#id" in the element's own file, then in the shared ones; "folder/file.svg#id" in that file."""
        file, _, name = reference.partition("#")
        if not file and (target := element.find(name)):
            return target
        paths = self._job.glob(f"pictures/{file}" if file else "pictures/shared/*.svg")
        roots = [document.parse(self._job.read(path), path) for path in paths]
        if file and roots and not name:
            return roots[0]
        if not file:
            roots.append(element.lineage()[-1])
        tables = [root.ids for root in roots] + [root.pictures for root in roots]
        for table in tables:
            if name in table:
                return table[name]
        known = [f"{file}#{name}" for table in tables for name in table]
        raise Mistake(element.where, unknown("reference", reference, known))

    def _use(self, element, attributes, scope):
        """Takes the attributes that are arguments out of `attributes`."""
        if len(self._callers) > MAX_NESTING:
            raise Mistake(element.where, "this uses itself")
        target = self._resolve(attributes.pop("href", "#"), element)
        inner = dict(scope)
        for name, default in template.bindings(target.get("params", ""), target.where):
            inner[name] = template.to_value(attributes.pop(name) if name in attributes
                                            else template.substitute(default, inner, target.where))
        self._callers.append((element, scope))
        if target.tag in ("picture", "svg"):
            content = self._centred_picture(target, attributes, inner)
        elif target.tag == "symbol":
            content = self._children(target, with_lets(target, inner))
        else:
            content = self._repeated(target, inner)
        self._callers.pop()
        if "x" in attributes or "y" in attributes:
            content = tag("g", {"transform": f"translate({attributes.pop('x', 0)} {attributes.pop('y', 0)})"}, content)
        return content

    def _centred_picture(self, picture, attributes, scope):
        for element in reversed(picture.lineage()):
            first_variant = template.repeat(element.get("for"), scope, element.where)[0]
            chosen = {name: template.to_value(attributes.pop(name)) for name in first_variant if name in attributes}
            scope = with_lets(element, {**first_variant, **scope, **chosen})
        left, top, width, height = Settings(picture, scope).box()
        scale = numbers(attributes.pop("size"), picture.where)[0] / width if "size" in attributes else 1
        transform = f"scale({scale}) translate({-left - width / 2} {-top - height / 2})"
        return tag("g", {"transform": transform}, self._children(picture, {**scope, "W": width, "H": height}))

    def _callers_children(self):
        if not self._callers:
            return ""
        caller = self._callers.pop()
        content = self._children(*caller)
        self._callers.append(caller)
        return content

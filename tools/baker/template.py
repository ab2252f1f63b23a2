"""`$name` and `$(expression)`, the same in pictures, layouts and particles."""
import functools
import itertools
import math
import random
import re

from .mistake import Mistake
from .yaml_source import Mapping

_START = re.compile(r"\$(\$|\(|[A-Za-z_]\w*)")
_FORMATTED = re.compile(r"(.*):(0\d+)")
_RANGE = re.compile(r"(-?\d+)\.\.(-?\d+)")


def clamp(value, low=0, high=1):
    return max(low, min(high, value))


def ramp(value, start, end):
    return clamp((value - start) / (end - start))


def noise(seed, low=0, high=1):
    return random.Random(str(seed)).uniform(low, high)


FUNCTIONS = {
    "__builtins__": {}, "true": True, "false": False, "pi": math.pi, "sqrt": math.sqrt, "floor": math.floor,
    **{function.__name__: function for function in (abs, min, max, round, int, str, len, range, clamp, ramp, noise)},
    "sin": lambda degrees: math.sin(math.radians(degrees)),
    "cos": lambda degrees: math.cos(math.radians(degrees)),
    "lerp": lambda a, b, t: a + (b - a) * t,
    "smooth": lambda t: t * t * (3 - 2 * t),
    "out": lambda t: 1 - (1 - t) ** 3,
}


@functools.cache
def _compile(expression):
    return compile(expression.strip(), "expression", "eval")


def evaluate(expression, scope, where):
    try:
        formatted = _FORMATTED.fullmatch(expression)
        if formatted:
            return format(eval(_compile(formatted[1]), {**FUNCTIONS, **scope}), formatted[2])
        return eval(_compile(expression), {**FUNCTIONS, **scope})
    except Exception as error:
        raise Mistake(where, f"in '{expression}': {error}") from None


def to_text(value):
    if isinstance(value, float):
        return f"{value:.4f}".rstrip("0").rstrip(".")
    return str(value)


def to_value(text):
    """A word from an attribute or a list of variants, as a number or a boolean if it is one."""
    if not isinstance(text, str):
        return text
    if re.fullmatch(r"-?(0|[1-9]\d*)", text):
        return int(text)
    if re.fullmatch(r"-?\d*\.\d+", text):
        return float(text)
    return {"true": True, "false": False}.get(text, text)


def _closing_bracket(text, start, where):
    depth = 1
    for index in range(start, len(text)):
        depth += {"(": 1, ")": -1}.get(text[index], 0)
        if depth == 0:
            return index
    raise Mistake(where, f"unclosed '$(' in '{text}'")


def substitute(text, scope, where):
    """A text that is nothing but one placeholder keeps the type of its value."""
    pieces, position = [], 0
    while match := _START.search(text, position):
        pieces.append(text[position:match.start()])
        expression, position = match[1], match.end()
        if expression == "(":
            position = _closing_bracket(text, match.end(), where) + 1
            expression = text[match.end():position - 1]
        value = "$" if expression == "$" else evaluate(expression, scope, where)
        if match.start() == 0 and position == len(text):
            return value
        pieces.append(to_text(value))
    return "".join(pieces) + text[position:]


def substitute_all(value, scope, where):
    """Substitutes throughout a YAML value, keys included."""
    if isinstance(value, str):
        return substitute(value, scope, where)
    if isinstance(value, list):
        return [substitute_all(item, scope, where) for item in value]
    if isinstance(value, Mapping):
        result = Mapping(where=value.where)
        for key, item in value.items():
            name = substitute_all(key, scope, value.at(key))
            result[name] = substitute_all(item, scope, value.at(key))
            result.places[name] = value.at(key)
        return result
    return value


def bindings(text, where):
    """Splits "a = 1; b = 2" into its names and texts."""
    pairs = [part.partition("=") for part in text.split(";") if part.strip()]
    if not all(equals and name.strip().isidentifier() for name, equals, _ in pairs):
        raise Mistake(where, f"expected 'name = value; ...', not '{text}'")
    return [(name.strip(), value.strip()) for name, _, value in pairs]


def _values(words):
    for word in words:
        span = _RANGE.fullmatch(word)
        yield from range(int(span[1]), int(span[2]) + 1) if span else [word]


def repeat(loops, scope, where):
    """One scope for each round of "i in 1..3; c in red green; x,y in 0,0 5,9"; just `scope` for no loops."""
    if not loops:
        return [scope]
    rounds = []
    for loop in to_text(substitute(loops, scope, where)).split(";"):
        words = loop.split()
        if len(words) < 2 or words[1] != "in":
            raise Mistake(where, f"expected 'name in values', not '{loop.strip()}'")
        names = words[0].split(",")
        rounds.append([dict(zip(names, map(to_value, str(value).split(",")))) for value in _values(words[2:])])
    return [functools.reduce(dict.__or__, choice, dict(scope)) for choice in itertools.product(*rounds)]


def holds(condition, scope, where):
    return bool(evaluate(condition, scope, where) if isinstance(condition, str) else condition)


def rounds_of(mapping, scope):
    """The scopes in which a YAML mapping is used, by its `for` and `if` keys."""
    return [inner for inner in repeat(mapping.get("for"), scope, mapping.at("for"))
            if holds(mapping.get("if", True), inner, mapping.at("if"))]

"""Faults in the sources, as opposed to faults in the baker."""
import difflib


class Mistake(Exception):
    """Something an author has to correct. `where` is "file" or "file:line", relative to the content folder."""

    def __init__(self, where, message):
        super().__init__(where, message)

    def __str__(self):
        return "content/{}: error: {}".format(*self.args)


def unknown(what, name, known):
    """The message for a name that does not exist, with the nearest one that does."""
    nearest = difflib.get_close_matches(str(name), [str(candidate) for candidate in known], 1)
    return f"unknown {what} '{name}'" + (f"; did you mean '{nearest[0]}'?" if nearest else "")

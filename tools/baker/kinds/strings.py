"""content/strings: one file a topic. Files named small*.yaml make the table of the loading screen."""
from xml.sax.saxutils import escape, quoteattr

from ..yaml_source import as_mapping

MAIN_TABLE = "localization/strings.xml"
SMALL_TABLE = "small_strings.xml"


def bake(bakery):
    tables = {MAIN_TABLE: {}, SMALL_TABLE: {}}
    for source, entries in zip(bakery.sources.glob("strings/*.yaml"), bakery.each("strings/*.yaml", read_topic)):
        table = tables[SMALL_TABLE if source.startswith("strings/small") else MAIN_TABLE]
        for key, text, where in entries or []:
            first_text, first_place = table.setdefault(key, (text, where))
            if first_text != text:
                bakery.complain(where, f"'{key}' has another text at {first_place}")
    for path, table in tables.items():
        bakery.write(path, to_xml(table).encode(), "strings")


def read_topic(job, source):
    topic = as_mapping(job.yaml(source), source)
    entries = []
    for key, text in topic.items():
        if isinstance(text, (str, int)) and not isinstance(text, bool):
            # The game lowers a key before it looks it up.
            entries.append([str(key).lower(), str(text), topic.at(key)])
        else:
            job.complain(topic.at(key), f"the text of '{key}' needs quotes")
    return entries


def to_xml(table):
    lines = [f"  <string id={quoteattr(key)}>{escape(text)}</string>\n" for key, (text, _) in sorted(table.items())]
    return f'<?xml version="1.0" encoding="UTF-8"?>\n<root>\n{"".join(lines)}</root>\n'

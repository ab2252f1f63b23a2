"""The components and text styles that a layout can use."""
from ...mistake import Mistake, unknown
from ...yaml_source import as_mapping


class Library:
    def __init__(self):
        self.components = {}
        self._styles = {}

    @classmethod
    def shared(cls, job):
        library = cls()
        for source in job.glob("components/*.yaml"):
            try:
                document = as_mapping(job.yaml(source), source)
                document.allow_only(("components", "styles"))
                for table, name, definition in library._definitions(document):
                    if table.setdefault(name, definition) is not definition:
                        job.complain(definition.where, f"'{name}' is also defined at {table[name].where}")
            except Mistake as mistake:
                job.complain(*mistake.args)
        return library

    def add_local(self, document):
        """A layout file's own definitions, which may hide shared ones."""
        for table, name, definition in self._definitions(document):
            table[name] = definition

    def styled(self, properties):
        """The properties with their `style`, and the styles which that builds on, filled in."""
        seen = []
        while "style" in properties:
            name = properties["style"]
            if name not in self._styles or name in seen:
                raise Mistake(properties.at("style"), unknown("style", name, self._styles.keys() - seen))
            seen.append(name)
            properties = self._styles[name].merged(properties.without("style"))
        return properties

    def _definitions(self, document):
        for key, table in (("components", self.components), ("styles", self._styles)):
            section = as_mapping(document.get(key), document.at(key))
            for name, definition in section.items():
                yield table, name, as_mapping(definition, section.at(name))

"""content/data: YAML becomes JSON, anything else is copied."""


def bake(bakery):
    bakery.each("data/*", bake_file)


def bake_file(job, source):
    path = source.removeprefix("data/")
    if path.endswith(".yaml"):
        job.write_json(path.removesuffix(".yaml") + ".json", job.yaml(source))
    else:
        job.write(path, job.read(source))

"""content/config: one file a topic, merged into config/config.json."""
from ..mistake import Mistake
from ..yaml_source import Mapping, as_mapping

# The game spells one key with the bare byte 0xF1, which is not UTF-8; the surrogate is encoded as that byte.
RAW_BYTES = {0xF1: 0xDCF1}


def bake(bakery):
    bakery.run(bake_config, [("config",)])


def bake_config(job):
    config = Mapping()
    for source in job.glob("config/*.yaml"):
        try:
            config = merge(job, config, as_mapping(job.yaml(source), source))
        except Mistake as mistake:
            job.complain(*mistake.args)
    job.write_json("config/config.json", with_raw_keys(config))


def merge(job, first, second):
    result = first.merged(second)
    for key in first.keys() & second.keys():
        if isinstance(first[key], Mapping) and isinstance(second[key], Mapping):
            result[key] = merge(job, first[key], second[key])
        elif isinstance(first[key], list) and isinstance(second[key], list):
            result[key] = first[key] + [item for item in second[key] if item not in first[key]]
        elif first[key] != second[key]:
            job.complain(second.at(key), f"'{key}' has another value at {first.at(key)}")
    return result


def with_raw_keys(value):
    if isinstance(value, dict):
        return {str(key).translate(RAW_BYTES): with_raw_keys(item) for key, item in value.items()}
    return value

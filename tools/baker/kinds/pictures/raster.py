"""Draws plain SVG."""
import io
import os
from xml.sax.saxutils import escape

from PIL import Image

from ...store import write_atomically
from ..fonts import heavy_font

JPEG_QUALITY = 90


def draw(job, svg, as_jpeg):
    source = job.get(svg)
    environment = {**os.environ, "RAYON_NUM_THREADS": "1"}  # the jobs already keep every core busy
    if b"<text" in source:
        environment["FONTCONFIG_FILE"] = str(font_configuration(job))
    image = job.command(["rsvg-convert"], source, env=environment)
    if as_jpeg:
        buffer = io.BytesIO()
        Image.open(io.BytesIO(image)).convert("RGB").save(buffer, "JPEG", quality=JPEG_QUALITY, subsampling=0)
        image = buffer.getvalue()
    return job.put(image)


def font_configuration(job):
    """Offers the game's font and no other, so that lettering is the same on every machine."""
    folder = heavy_font(job).parent
    path = folder.parent / "fonts.conf"
    text = f"<fontconfig><dir>{escape(str(folder))}</dir><cachedir prefix='xdg'>fontconfig</cachedir></fontconfig>"
    write_atomically(path, text.encode())
    return path

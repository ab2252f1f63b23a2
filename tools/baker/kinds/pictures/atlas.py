"""Packs small pictures into shared textures."""
import io

from PIL import Image

# Each picture's edge is repeated this far and its cell starts on a multiple of it, which keeps neighbours apart down
# to the second mipmap level.
PADDING = 4
PAGE_SIZES = [(256, 256), (512, 256), (512, 512), (1024, 512), (1024, 1024), (2048, 1024), (2048, 2048), (4096, 2048)]
ROW_STEP = 64
MAX_SIDE = 1016
MAX_AREA = 460 * 460


def is_small(pixels):
    return max(pixels) <= MAX_SIDE and pixels[0] * pixels[1] <= MAX_AREA


def _cell(side):
    return -(-side // PADDING) * PADDING + 2 * PADDING


def pack(sizes):
    """Returns (page size, rectangles by name) for as few and as small pages as hold the pictures."""
    pages = []
    waiting = sorted(sizes, key=lambda name: (-sizes[name][1], -sizes[name][0], name))
    while waiting:
        for page in PAGE_SIZES:
            rects = _fill(page, waiting, sizes)
            if len(rects) == len(waiting):
                break
        pages.append((_trimmed(page, rects), rects))
        waiting = [name for name in waiting if name not in rects]
    return pages


def _trimmed(page, rects):
    """Cuts off the empty rows: with a software renderer every one of them is resident memory."""
    bottom = max(y + height + PADDING for _, y, _, height in rects.values())
    return page[0], min(page[1], -(-bottom // ROW_STEP) * ROW_STEP)


def _fill(page, names, sizes):
    """Lays the pictures, tallest first, on shelves; what does not fit is left out."""
    rects, shelves, bottom = {}, [], 0
    for name in names:
        width, height = map(_cell, sizes[name])
        shelf = next((shelf for shelf in shelves if shelf["x"] + width <= page[0]), None)
        if shelf is None:
            if width > page[0] or bottom + height > page[1]:
                continue
            shelf = {"x": 0, "y": bottom}
            shelves.append(shelf)
            bottom += height
        rects[name] = [shelf["x"] + PADDING, shelf["y"] + PADDING, *sizes[name]]
        shelf["x"] += width
    return rects


def compose(job, path, size, placements):
    page = Image.new("RGBA", tuple(size))
    for blob, (x, y, width, height) in placements:
        page.paste(Image.open(io.BytesIO(job.get(blob))).convert("RGBA"), (x, y))
        _extrude(page, x, y, x + width, y + height)
    buffer = io.BytesIO()
    page.save(buffer, "PNG", compress_level=3)
    job.write(path, buffer.getvalue())


def _extrude(page, left, top, right, bottom):
    for edge, target in ((left, left - PADDING), (right - 1, right)):
        column = page.crop((edge, top, edge + 1, bottom))
        page.paste(column.resize((PADDING, column.height), Image.NEAREST), (target, top))
    for edge, target in ((top, top - PADDING), (bottom - 1, bottom)):
        row = page.crop((left - PADDING, edge, right + PADDING, edge + 1))
        page.paste(row.resize((row.width, PADDING), Image.NEAREST), (left - PADDING, target))

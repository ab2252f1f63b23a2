"""A contact sheet, for looking at pictures without running the game."""
import fnmatch
import io

from PIL import Image, ImageDraw, ImageFont

SHEET_WIDTH = 1600
LARGEST = (780, 780)
GAP = 10
CAPTION = 14
BACKGROUND = (38, 84, 110)
BOUNDS = (48, 100, 128, 255)


def write_contact_sheet(bakery, patterns, path):
    """Returns the number of pictures shown."""
    font = ImageFont.load_default()
    cells, x, y, bottom = [], GAP, GAP, GAP
    for name, picture in bakery.facts["drawings"].items():
        if not any(fnmatch.fnmatch(text, f"*{pattern}*") for pattern in patterns for text in (name, picture["where"])):
            continue
        image = Image.open(io.BytesIO(bakery.store.get(picture["image"]))).convert("RGBA")
        image.thumbnail(LARGEST)
        caption = "{} {}x{}".format(name.removesuffix(".png"), *picture["size"])
        width = max(image.width, font.getmask(caption).size[0])
        if x + width > SHEET_WIDTH:
            x, y = GAP, bottom
        cells.append((image, caption, x, y))
        x += width + GAP
        bottom = max(bottom, y + image.height + CAPTION + GAP)

    sheet = Image.new("RGB", (SHEET_WIDTH, bottom), BACKGROUND)
    for image, caption, x, y in cells:
        sheet.paste(Image.alpha_composite(Image.new("RGBA", image.size, BOUNDS), image), (x, y))
        ImageDraw.Draw(sheet).text((x, y + image.height + 2), caption, font=font)
    path.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(path)
    return len(cells)

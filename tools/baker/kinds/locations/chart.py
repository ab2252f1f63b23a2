"""A location as the map shows it: sea, islands, trail and everything that stands still."""
from .location import BEACH, HEIGHT, SHALLOWS, WIDTH
from .props import back_to_front
from .svg import area, element, line, path, point

# The picture is cut into strips, so that scrolling never has to load much at once.
STRIPS = 8
OVERLAP = 4  # hides the seams at any scale
DENSITY = 1.25
BLEND = 0.16  # the share of a location over which its sea turns into the neighbour's


def draw(location, name, sea_below, sea_above):
    """Returns the strips' pictures and their nodes."""
    ground = element("symbol", {"id": "ground"}, sea(location, sea_below, sea_above) + land(location) + trail(location))
    height = HEIGHT // STRIPS
    pictures, nodes = ground, []
    for index in range(STRIPS):
        bottom, top = index * height, (index + 1) * height + OVERLAP
        props = [prop for prop in location.standing if prop.box()[1] < top and prop.box()[3] > bottom]
        image = f"{name}_{index + 1}.jpg"
        content = element("g", {"at": f"0 {top}"}, element("use", {"href": "#ground"}) + back_to_front(props))
        pictures += element("picture", {"name": image, "size": f"{WIDTH} {top - bottom}", "density": DENSITY}, content)
        nodes.append({"sprite": {"image": f"locations/{image}", "anchor": [0, 0], "pos": [0, bottom]}})
    return pictures, nodes


def sea(location, below, above):
    own, shallows = location.source["sea"], location.colors["shallows"]
    top, bottom = (f"$(mix('{own}', '{other}', 0.5))" for other in (above, below))
    return "".join([
        element("rect", {"y": -HEIGHT - OVERLAP, "width": WIDTH, "height": HEIGHT + OVERLAP,
                         "fill": f"linear({top}, {own} {BLEND}, {own} {1 - BLEND}, {bottom})"}),
        path(area(location.patches(26)), fill="night.dark/.07"),
        path(area(location.coasts_off_the_seams(), SHALLOWS), fill=f"{shallows}/.2"),
        path(area(location.coasts_off_the_seams(), SHALLOWS * 0.6), fill=f"{shallows}/.3"),
        element("g", {"opacity": 0.6}, back_to_front(location.sunken)),
        path(area(location.land, 21, -4), fill=f"{shallows}/.55"),
    ])


def land(location):
    colors = location.colors
    raised = area(location.islands, -BEACH, 12)
    return "".join([
        path(area(location.land, 8, -7), fill=colors.get("foam", "white/.9")),
        path(area(location.land, 0, -7), fill=colors["wet"]),
        path(area(location.land), fill=colors["beach"]),
        path(area(location.islands, 5 - BEACH, -12), fill=f"{colors['wet']}/.55"),
        path(area(location.islands, -BEACH, -8), fill=colors["cliff"]),
        path(area(location.islands, -BEACH, -8), line="black/.13 9", stroke_dasharray="5 26 9 17",
             stroke_linecap="butt", clip_path="url(#cliffs)"),
        path(area(location.islands, -BEACH, 6), fill=colors["edge"]),
        path(raised, fill=colors["ground"]),
        element("clipPath", {"id": "cliffs"}, path(area(location.islands, -BEACH, -8))),
        element("clipPath", {"id": "raised"}, path(raised)),
        element("g", {"clip-path": "url(#raised)"},
                path(area(location.patches(50)), fill="white/.11")
                + path(area(location.patches(36)), fill=f"{colors['edge']}/.3")),
    ])


def trail(location):
    colors = location.colors
    stretches = list(location.trail_stretches())
    over_land = "".join(line(points) for on_land, points in stretches if on_land)
    # The crossing to the next location is always sailed, so that both halves of it look alike.
    bridged = stretches[1:-1] if location.source.get("planks") else []
    over_bridges = "".join(line(points) for on_land, points in bridged if not on_land)
    over_sea = "".join(line(points) for on_land, points in stretches if not on_land and (False, points) not in bridged)
    pads = "".join(element("ellipse", {"at": point(x, y), "rx": 56, "ry": 30}) for x, y in location.stops)

    def road(color, grown):
        return (path(over_land, line=f"{color} {40 + 2 * grown}")
                + element("g", {"fill": color, "outline": f"{color} {grown}"}, pads))

    on_ground = element("g", {"clip-path": "url(#cliffs-and-top)"}, road(colors["edge"], 4) + road(colors["trail"], 0))
    outline = element("clipPath", {"id": "cliffs-and-top"},
                      path(area(location.islands, 1 - BEACH, -9) + area(location.islands, -BEACH, 13)))
    steps = path(over_land, line=f"{colors['steps']} 8", stroke_dasharray="9 18")
    return outline + on_ground + steps + planks(over_bridges) + wake(over_sea)


def planks(data):
    boards = {"stroke_dasharray": "12 3", "stroke_linecap": "butt"}
    return (path(data, line="night.dark/.22 40", at="0 9") + path(data, line="wood.dark 30")
            + path(data, line="wood.dark 42", at="0 4", **boards) + path(data, line="wood.light 42", **boards))


def wake(data):
    return (path(data, line="night.dark/.2 9", stroke_dasharray="9 18", at="0 3")
            + path(data, line="white 9", stroke_dasharray="9 18"))

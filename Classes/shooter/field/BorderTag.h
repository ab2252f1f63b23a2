#pragma once

/// The node tags of what bubbles run into.
enum BorderTag : int { TAG_SIDE_WALL = 41, TAG_FLOOR, TAG_OCTOPUS, TAG_LIMIT_LINE, TAG_BARREL_DIVIDER };

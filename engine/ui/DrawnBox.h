#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The smallest upright box, in the world, around what a node and its visible descendants draw: sprites, images and
/// the characters of labels and texts, unless fully transparent. Plain nodes, panels and touch areas take no room.
/// Empty (zero size at the origin) when nothing is drawn.
Rect drawnBox(const Node& node);

/// The box around both; an empty box adds nothing.
Rect unite(const Rect& a, const Rect& b);

}  // namespace engine

/*
 * Gives each new layer the design size current at its construction.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() { Node::setContentSize(director().getVisibleSize()); }

}  // namespace engine

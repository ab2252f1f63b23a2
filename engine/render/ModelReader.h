#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Model.h"

namespace engine {

/// Reads the bytes of a binary glTF file; none when they are not one, or point outside themselves.
/// Colours are taken as they stand (sRGB), missing normals are made smooth, and embedded pictures are ignored.
std::optional<Model> readModel(std::string_view bytes);

}  // namespace engine

#pragma once

#include <string_view>

namespace engine {

/// How a picture meets what is already there. All colours in the renderer are premultiplied by their alpha.
enum class BlendMode {
    Normal,
    Add,    ///< brightens
    Erase,  ///< removes what lies under the picture's opaque parts
    Mask,   ///< keeps only what lies under the picture's opaque parts
};

/// By the word that layouts and particle files use.
constexpr BlendMode blendModeNamed(std::string_view name) {
    return name == "add" ? BlendMode::Add : name == "erase" ? BlendMode::Erase : BlendMode::Normal;
}

}  // namespace engine

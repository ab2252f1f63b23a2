#pragma once

namespace engine {

/// How a picture meets what is already there. All colours in the renderer are premultiplied by their alpha.
enum class BlendMode {
    Normal,
    Add,    ///< brightens
    Erase,  ///< removes what lies under the picture's opaque parts
    Mask,   ///< keeps only what lies under the picture's opaque parts
};

}  // namespace engine

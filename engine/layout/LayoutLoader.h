// Layout files: a node tree and its timeline, each loaded on its own. Paths have no extension; docs/formats.md
// has the format.
#pragma once

#include "engine/files/Json.h"
#include "engine/ui/Widget.h"

namespace engine {

inline constexpr char kLayoutExtension[] = ".layout";

/// A root node that implements this supplies the touch callbacks that its layout names.
class LayoutCallbackHandler {
public:
    virtual ~LayoutCallbackHandler() = default;
    /// Empty for an unknown name.
    virtual ui::Widget::TouchCallback onLocateTouchCallback(const std::string& name) = 0;
};

/// Null, and reported, when the file is missing or damaged.
Node* loadLayout(std::string_view path);
/// The same with an empty node in place of null.
Node* loadLayoutOrEmpty(std::string_view path);

/// Nodes whose "class" is X are made by the reader registered as "XReader".
void registerLayoutReader(std::string readerName, std::function<Node*()> create);

/// The parsed file, extension included, which is read once; null when it is missing or damaged.
std::shared_ptr<const Json> layoutDocument(std::string_view file);
Node* buildLayoutTree(const Json& root);

}  // namespace engine

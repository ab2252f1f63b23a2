#pragma once

#include "engine/core/Std.h"

namespace engine {

/// Receives a document piece by piece.
class XmlHandler {
public:
    /// In the document's order.
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    virtual ~XmlHandler() = default;
    virtual void startElement(const std::string& name, const Attributes& attributes) = 0;
    virtual void endElement(const std::string& /*name*/) {}
    /// All the text between two tags in one call, entities resolved. Text that is only white space is left out.
    virtual void text(const std::string& /*content*/) {}

    /// The attribute's value, or the empty text.
    static std::string attribute(const Attributes& attributes, std::string_view name);
};

/// False when the document is not well formed; the handler has then seen what came before the fault.
bool parseXml(std::string_view document, XmlHandler& handler);
/// A data file. A missing or damaged one is logged by name.
bool parseXmlFile(std::string_view path, XmlHandler& handler);

}  // namespace engine

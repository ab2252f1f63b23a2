/*
 * Drives an expat parser over a whole document and passes what it finds to an `XmlHandler`. The
 * callbacks share one `Reading`: `onText` just appends to its text, while `onStart` and `onEnd`
 * hand over the gathered text before they report their tag. So the text before a child element
 * reaches the handler ahead of that child's start.
 */
#include "engine/files/Xml.h"

#include <expat.h>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

/// Gathers the text that the parser delivers in arbitrary pieces.
struct Reading {
    XmlHandler& handler;
    std::string text;

    // White space is judged but not trimmed: " a " is passed on with both spaces, and line breaks
    // alone are dropped.
    void flushText() {
        if (text.find_first_not_of(" \t\r\n") != text.npos) handler.text(text);
        text.clear();
    }
};

void onStart(void* context, const XML_Char* name, const XML_Char** pairs) {
    auto& reading = *static_cast<Reading*>(context);
    reading.flushText();
    XmlHandler::Attributes attributes;
    // Expat gives names and values in turn, ended by a null pointer.
    for (; *pairs; pairs += 2) attributes.emplace_back(pairs[0], pairs[1]);
    reading.handler.startElement(name, attributes);
}

void onEnd(void* context, const XML_Char* name) {
    auto& reading = *static_cast<Reading*>(context);
    reading.flushText();
    reading.handler.endElement(name);
}

void onText(void* context, const XML_Char* text, int length) {
    static_cast<Reading*>(context)->text.append(text, static_cast<size_t>(length));
}

}  // namespace

std::string XmlHandler::attribute(const Attributes& attributes, std::string_view name) {
    const auto found = std::ranges::find(attributes, name, &Attributes::value_type::first);
    return found == attributes.end() ? std::string() : found->second;
}

bool parseXml(std::string_view document, XmlHandler& handler) {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              XML_ParserFree);
    Reading reading{handler};
    XML_SetUserData(parser.get(), &reading);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    // The document is given as the last piece, so an element left open at its end counts as an
    // error.
    return XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
}

bool parseXmlFile(std::string_view path, XmlHandler& handler) {
    const auto document = files().read(path);
    if (document && parseXml(*document, handler)) return true;
    reportMissing(document ? "or damaged file" : "file", path);
    return false;
}

}  // namespace engine

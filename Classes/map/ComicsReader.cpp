/*
 * Gathers each step's attributes from its nested elements and files the step under the current
 * chapter when its closing tag arrives.
 */
#include "map/ComicsReader.h"

void ComicsReader::startElement(const std::string& name, const Attributes& attributes) {
    if (name == "chapter") {
        const std::string id = attribute(attributes, "id");
        if (id.empty()) return;
        chapter = static_cast<int>(engine::parseInt(id));
        // A repeated chapter id replaces the earlier steps instead of adding to them.
        chapters[chapter].clear();
    } else if (name == "step") {
        // Starts blank, so an element missing from this step does not inherit the previous step's
        // value.
        step = {};
        step.captionId = attribute(attributes, "text_id");
    } else if (name == "char1" || name == "char2") {
        ChapterStepData::Character& character = name == "char1" ? step.char1 : step.char2;
        character.picture = attribute(attributes, "img");
        character.textId = attribute(attributes, "text_id");
    } else if (name == "element") {
        step.layout = attribute(attributes, "layout");
        step.part = attribute(attributes, "part");
        step.fullscreen = attribute(attributes, "is_fullscreen") == "true";
    }
}

void ComicsReader::endElement(const std::string& name) {
    if (name == "step") chapters[chapter].push_back(step);
}

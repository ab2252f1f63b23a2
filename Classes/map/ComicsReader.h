#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"

/// One picture of a story. Any of its texts may be empty.
struct ChapterStepData {
    struct Character {
        std::string picture;
        std::string textId;
    };

    std::string captionId;
    Character char1;
    Character char2;
    std::string layout;       ///< the full-screen picture
    std::string part;         ///< the clip of that layout to play
    bool fullscreen = false;  ///< as the file says; every picture is drawn over the whole screen alike
};

using ComicsChapters = std::map<int, std::vector<ChapterStepData>>;

/// Collects the chapters of "chapters.xml" as the parser walks it.
class ComicsReader final : public engine::XmlHandler {
public:
    void startElement(const std::string& name, const Attributes& attributes) override;
    void endElement(const std::string& name) override;

    ComicsChapters chapters;

private:
    int chapter = 0;
    ChapterStepData step;
};

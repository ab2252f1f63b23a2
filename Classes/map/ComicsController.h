#pragma once

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "map/ComicsReader.h"
#include "map/ComixChar.h"

/// Plays a chapter of the story over any scene, a step a tap. There is one viewer, which moves from scene to scene;
/// it stores nothing, so whoever starts a chapter remembers that it was seen.
class ComicsController final : public engine::Node {
public:
    static constexpr int NO_CHAPTER = -1;

    static ComicsController* getInstance();
    ComicsController();

    void showOnScene(engine::Node* layer);
    /// `callback` runs once: when the chapter ends or is skipped, or at once when there is no such chapter.
    void startComixWithCallback(int chapter, std::function<void()> callback);
    void startComix(int chapter);
    /// Builds the viewer and the chapter's first picture, and starts decoding what they and its characters show, so
    /// that the chapter's first frame finds them ready.
    void prepareChapter(int chapter);
    void nextComics();
    void skipChapter();
    bool isPlaying() const { return step != NO_STEP && getParent(); }

    /// The chapter that the map plays when it is next entered.
    void setEnterComics(int chapter) { enterChapter = chapter; }
    int getEnterComics() const { return enterChapter; }

private:
    static constexpr int NO_STEP = -1;

    void initRoot();
    void rebuildComix(const ChapterStepData& data);
    void showFullScreen(const ChapterStepData& data);

    ComicsChapters chapters;
    std::vector<ChapterStepData> steps;
    int step = NO_STEP;
    int enterChapter = NO_CHAPTER;
    std::function<void()> onEnd;

    engine::RefPtr<engine::Node> layout;
    engine::RefPtr<engine::Node> preparedPicture;
    std::string preparedLayout;
    ComixChar char1;
    ComixChar char2;
};

/*
 * Shows a chapter step by step: a tap on the holder calls nextComics, which draws the next step
 * or, after the last, ends the chapter through skipChapter. The layout has to exist before a
 * chapter starts, and either showOnScene or prepareChapter builds it. Every ending, including a
 * failed start, goes through skipChapter, which clears the state, detaches the viewer and runs the
 * stored callback.
 */
#include "map/ComicsController.h"

#include "app/ButtonHandlers.h"
#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "map/Timelines.h"

using namespace engine;

namespace {

// Above the popups' modal layer.
constexpr int kViewerZ = 101;
constexpr int kTopPanelZ = 4;
constexpr float kPictureSpeed = 0.7f;

}  // namespace

ComicsController* ComicsController::getInstance() { return singleton<ComicsController>(); }

ComicsController::ComicsController() {
    ComicsReader reader;
    // If parsing fails the map stays empty, and every chapter asked for ends at once.
    if (parseXmlFile("chapters.xml", reader)) chapters = std::move(reader.chapters);
}

void ComicsController::showOnScene(Node* layer) {
    // The viewer may still hang on an earlier scene, and a node can have only one parent.
    removeFromParent(false);
    if (!layout) initRoot();
    layer->addChild(this);
}

void ComicsController::initRoot() {
    layout = loadLayout("res/storyline/comics_layout");
    if (!layout) return;
    const Size screen = director().getVisibleSize();
    layout->setPosition(screen.center());
    addChild(layout);
    setLocalZOrder(kViewerZ);

    auto* holder = layout->require<ui::Widget>("comics_holder");
    // The holder keeps its width and is scaled to fill the screen, its height set in its own
    // units. Width 1000 on a 2000 by 1200 screen gives scale 2 and height 600, which is drawn as
    // 1200. The lower bound of 1 avoids dividing by zero.
    const float width = std::max(holder->getContentSize().width, 1.0f);
    const float scale = screen.width / width;
    holder->setContentSize({width, screen.height / scale});
    holder->setScale(scale);
    holder->addClickEventListener([this](Ref*) { nextComics(); });

    char1 = {holder->require<Sprite>("char_1_sprite"), holder->require("text_bubble1")};
    char2 = {holder->require<Sprite>("char_2_sprite"), holder->require("text_bubble2")};

    Node* topPanel = holder->require("top_panel");
    topPanel->setPositionY(screen.height / scale);
    topPanel->setLocalZOrder(kTopPanelZ);
    auto* skip = topPanel->require<ui::Button>("Button_skipComics");
    skip->addClickEventListener([this](Ref*) { skipChapter(); });
    ButtonHandlers::localize(*skip);
    ButtonHandlers::localize(*topPanel->require("lbl_press_to_continue"));
}

void ComicsController::startComixWithCallback(int chapter, std::function<void()> callback) {
    // Stored first, since startComix may end the chapter before it returns.
    onEnd = std::move(callback);
    startComix(chapter);
}

void ComicsController::startComix(int chapter) {
    const auto found = chapters.find(chapter);
    if (found == chapters.end() || !layout) {
        logError("comics chapter %i cannot be shown", chapter);
        // Ending here still runs the callback, so a caller waiting for the chapter is not left
        // hanging.
        return skipChapter();
    }
    trace("comic %d", chapter);
    steps = found->second;
    // nextComics increments before it reads, so from -1 the first step shown is 0.
    step = NO_STEP;
    char1.hide();
    char2.hide();
    nextComics();
}

void ComicsController::prepareChapter(int chapter) {
    const auto found = chapters.find(chapter);
    if (found == chapters.end() || found->second.empty()) return;
    if (!layout) initRoot();
    if (!layout) return;

    SpriteFrameCache& cache = SpriteFrameCache::instance();
    cache.decodeAhead(*layout);
    const ChapterStepData& first = found->second.front();
    // The name is kept beside the picture so that showFullScreen can tell whether the prepared
    // picture is the one it needs.
    preparedLayout = first.layout;
    preparedPicture = first.layout.empty() ? nullptr : loadLayout(first.layout);
    if (preparedPicture) cache.decodeAhead(*preparedPicture);
    std::vector<std::string> characters;
    for (const ChapterStepData::Character* character : {&first.char1, &first.char2}) {
        if (!character->picture.empty()) characters.push_back(ComixChar::picturePath(character->picture));
    }
    std::vector<const char*> names;
    // Pointers are taken only once the vector above is full, because its growth could move the
    // strings they point into.
    for (const std::string& name : characters) names.push_back(name.c_str());
    cache.decodeAhead({}, names);
}

void ComicsController::nextComics() {
    // With 3 steps, indices 0 to 2 are drawn and the next tap makes 3, which ends the chapter. An
    // empty chapter ends on the first call.
    if (++step >= std::ssize(steps)) return skipChapter();
    rebuildComix(steps[step]);
    AudioData::playSnd("SpeechBubblePopup");
}

void ComicsController::skipChapter() {
    trace("comic end");
    steps.clear();
    step = NO_STEP;
    // The viewer is kept for the process; its large picture need not be.
    if (layout) showFullScreen({});
    removeFromParent(false);
    // Emptied before the call and run last, so the callback may start another chapter with a
    // callback of its own without losing it.
    if (const auto callback = std::exchange(onEnd, nullptr)) callback();
}

void ComicsController::rebuildComix(const ChapterStepData& data) {
    auto* caption = layout->require<ui::Text>("label_comics_text");
    caption->setVisible(!data.captionId.empty());
    layout->require("caption_card")->setVisible(caption->isVisible());
    if (caption->isVisible()) caption->setString(LocalizationData::getLocStrMultiline(data.captionId));
    char1.rebuild(data.char1);
    char2.rebuild(data.char2);
    showFullScreen(data);
}

void ComicsController::showFullScreen(const ChapterStepData& data) {
    Node* frame = layout->require("fullscreen_sprite");
    frame->removeAllChildren();
    RefPtr<Node> picture = std::exchange(preparedPicture, nullptr);
    // Both prepared values are taken out whether they match or not, so a prepared picture serves
    // at most one call. An empty layout name leaves the frame bare.
    if (std::exchange(preparedLayout, {}) != data.layout || !picture) {
        picture = data.layout.empty() ? nullptr : loadLayout(data.layout);
    }
    if (!picture) return;

    const Size screen = director().getVisibleSize();
    if (Node* back = picture->getChildByName("back")) back->setContentSize(screen);
    picture->setPosition(screen.center());
    frame->addChild(picture);
    playTimeline(picture, data.layout, data.part)->setTimeSpeed(kPictureSpeed);
}

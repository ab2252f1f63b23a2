/*
 * Shows the banners that announce a level's goal or result. Each animationShow hands present an
 * entrance that calls onShowPopUp on the way; until then mayClose refuses to close the banner.
 * After that a tap or the leave timer hides it, whichever comes first.
 */
#include "Window/BannerWindows.h"

#include "Window/LevelTexts.h"
#include "Window/WindowController.h"
#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

constexpr float kUnrollSeconds = 0.5f;
constexpr float kRollUpSeconds = 0.2f;
constexpr float kBriefDelay = 1.2f;

const char* briefLayout(const std::string& id) {
    if (id == "brief_clear_top") return "res/anim_popups/briefStartClear";
    return id == "brief_save_kittens" ? "res/anim_popups/briefStartKittens" : "res/anim_popups/briefStartBoss";
}

}  // namespace

void WindowBanner::build() {
    if (auto* strip = dynamic_cast<ui::Widget*>(panel.get())) {
        strip->addClickEventListener([this](Ref*) { returnTouch(); });
    }
}

Action* WindowBanner::unroll() { return act::ease(easing::elasticOut, act::scaleTo(kUnrollSeconds, 1)); }

void WindowBanner::present(Action* entrance, Timing timing) {
    root->setScaleX(0);
    root->runAction(act::sequence(entrance, act::delay(timing.rest), act::scaleTo(kRollUpSeconds, 0, 1)));
    // Runs beside the sequence above, not after it: the debrief's strip is unrolled at 0.5 s,
    // starts to roll up at 2.8 s and is told to leave at 2.9 s.
    root->runAction(act::callAfter(timing.leave, [this] { returnTouch(); }));
}

void WindowBanner::onShowPopUp() {
    ready = true;
    onShowAnimationEnd();
}

WindowAnimBrief::WindowAnimBrief(const std::string& id, bool showAtOnce) : WindowBanner(id, showAtOnce) {
    setLayout(briefLayout(id));
    // Both wait until the banner can be seen.
    darken = false;
    playOpenSound = false;
}

void WindowAnimBrief::update() {
    if (!field()) return;
    const LevelData& level = field()->getLevelData();
    panel->require<ui::Text>("lbl_mode_name")->setString(modeName(level.mode));
    if (getId() == "brief_kill_boss" && level.boss.id > 0)
        panel->require<Sprite>("goal")->setImage(bossEmblem(level.boss.id));
}

void WindowAnimBrief::animationShow() {
    // Ready at 1.2 s, when the unrolling starts, and not at its end as in the debrief; a tap can
    // close it from then on.
    present(act::sequence(act::callAfter(kBriefDelay, [this] { onShowPopUp(true); }), unroll()),
            {.rest = 2, .leave = 3.4f});
}

void WindowAnimBrief::onShowPopUp(bool darkenScene) {
    // Makes up for darken and playOpenSound being off: the darkening is asked for and the sound
    // played only now, as the strip starts to unroll.
    WindowController::onShowWindows(darkenScene);
    AudioData::playSnd(openSound);
    WindowBanner::onShowPopUp();
}

void WindowAnimBrief::onClosed() {
    ShooterScene* scene = levelScene();
    if (!scene) return;
    // The boss is shown only when WindowController holds no further window.
    scene->setVisibleBoss(WindowController::isEmpty());
    scene->returnTouch();
}

WindowAnimDeBrief::WindowAnimDeBrief(const std::string& id, bool showAtOnce) : WindowBanner(id, showAtOnce) {
    const bool won = id == "debrief_win";
    setLayout(won ? "res/anim_popups/debriefLevelWin" : "res/anim_popups/debriefLevelFailed");
    openSound = won ? "LevelWonSound" : "LevelFailedSound";
}

void WindowAnimDeBrief::animationShow() {
    present(act::sequence(unroll(), act::call([this] { onShowPopUp(); })), {.rest = 2.3f, .leave = 2.9f});
}

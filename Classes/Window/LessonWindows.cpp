/*
 * Shows the popups that explain a novelty or present a level's gift, with layout and panel both
 * chosen by a name in the LevelData given as user data. The intro notes itself in the level's
 * record when shown, and starts play once it has closed. The reward popup builds a row of items,
 * turns the first request to hide into a flight of those items, and hides when a timed action on
 * the panel runs out. Both keep what the player has seen in the record that recordOf() finds.
 */
#include "Window/LessonWindows.h"

#include "Window/RewardFlight.h"
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "game/ResourceNode.h"
#include "game/base/GameResource.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

// The gift's items stand this far apart in their row, and leave it a little after one another.
constexpr float kRewardSpacing = 150;
// Seconds between the starts of two neighbouring items.
constexpr float kRewardStagger = 0.15f;
constexpr float kStartScale = 1;

// The record is found by level number and current map prefix together. One must exist, as the
// result is dereferenced here.
LevelSave& recordOf(const LevelData& level) {
    return *PlayerData::getInstance()->getLevel(level.number, GameController::getInstance()->mapPrefix);
}

/// The resource that a level's reward word gives; Nothing for a word that gives none.
GameResourceType resourceOf(const RewardData& reward) {
    // Goes from the word to an inventory slot, then back to the first resource type between Coins
    // and Moves that uses this slot. The search depends on the order of the enum: a type placed
    // outside that range is not found, and its gift is left out of the row.
    const InventoryResourceType slot = PlayerInventory::getRewardResourceTypeByName(reward.resource);
    for (int n = static_cast<int>(GameResourceType::Coins); n <= static_cast<int>(GameResourceType::Moves); ++n) {
        const auto type = static_cast<GameResourceType>(n);
        // Without the test for None, an unknown word would match a type that has no inventory slot
        // either.
        if (slot != InventoryResourceType::None && GameResource::GetInventoryType(type) == slot) return type;
    }
    return GameResourceType::Nothing;
}

void logTutorialStep(const std::string& name, bool skipped) {
    // With no current scene the step goes unlogged.
    if (BaseGameScene* scene = GameController::getCurrentLayer())
        TutorialManager::logTutorialStep(scene, name, skipped ? "skip" : "complete");
}

}  // namespace

// `layouts` is kept as a reference, so the table must outlive the window. Both getLayouts() meet
// this by returning a function's static map.
WindowLesson::WindowLesson(std::string id, bool showAtOnce, const Layouts& layouts)
    : LevelWindow(std::move(id), showAtOnce), layouts(layouts) {}

const LevelData& WindowLesson::level() const {
    // Stands in when no user data was given, so that callers can use the reference without a null
    // test.
    static const LevelData none;
    const LevelData* given = getUserData().get<LevelData>();
    return given ? *given : none;
}

std::string WindowLesson::getLayoutPath() const {
    // A name that the table lacks yields an empty path, and the shared table is not changed by the
    // lookup.
    const auto found = layouts.find(getPanelName());
    return found != layouts.end() ? found->second : "";
}

const WindowLesson::Layouts& WindowLevelIntro::getLayouts() {
    // Built at the first call and kept until the program ends. A new entry needs a key equal to
    // the panel's name inside the layout, because getPanelName() supplies both the key and the
    // panel.
    static const Layouts intros = {
        {"info_scratchy", "res/info_popups/infoScratchyPop"},
        {"info_chameleon", "res/info_popups/infoChameleonPop"},
        {"info_empty", "res/info_popups/infoEmptyPop"},
        {"info_frozen", "res/info_popups/infoFrozenPop"},
        {"info_tesla", "res/info_popups/infoTeslaPop"},
        {"info_gravity", "res/info_popups/infoGravityPop"},
        {"info_fireball", "res/info_popups/infoFireballPop"},
        {"info_netball", "res/info_popups/infoNetBallPop"},
        {"info_paintball", "res/info_popups/infoPaintBallPop"},
        {"info_bomb", "res/info_popups/infoBombPop"},
        {"info_bullet", "res/info_popups/infoBulletPop"},
        {"info_lightning", "res/info_popups/infoLightningPop"},
        {"info_tornado", "res/info_popups/infoTornadoPop"},
        {"info_sphere", "res/info_popups/infoSpherePop"},
        {"info_generator", "res/info_popups/infoGeneratorPop"},
        {"info_addBalls", "res/info_popups/infoAddBallPop"},
        {"info_clear_mode", "res/info_popups/infoClearModePop"},
        {"info_resque_mode", "res/info_popups/infoResqueModePop"},
        {"info_devi_mode", "res/info_popups/infoDeviMode"},
        {"info_progress", "res/info_popups/infoProgressPop"},
        {"info_pearls", "res/info_popups/infoPearlsCurrency"},
        {"info_piranha", "res/info_popups/infoPiranhaBooster"},
        {"info_quests", "res/info_popups/infoQuests"},
        {"info_third_ball", "res/info_popups/infoThirdBallPop"},
        {"info_aim", "res/info_popups/infoAimPop"},
        {"info_gravity_minus", "res/info_popups/infoGravityMinusPop"},
        {"info_gravity_plus", "res/info_popups/infoGravityPlusPop"},
        {"info_moves", "res/info_popups/infoMovesCounter"},
        {"info_ghost_ball", "res/info_popups/infoGhostBallPop"},
        {"info_vulture_ball", "res/info_popups/infoVulturePop"},
        {"info_dirty_ball", "res/info_popups/infoDirtyPop"},
        {"info_diamond", "res/info_popups/infoDiamondPop"},
        {"info_ice_block", "res/info_popups/infoIcePop"},
    };
    return intros;
}

std::string WindowLevelIntro::getPanelName() const { return level().infoPopup; }

void WindowLevelIntro::onShown() {
    // Undone in onClose(); a way of closing that passed by that method would leave the scene
    // without touches.
    setSceneTouchEnabled(false);
    // Filled only while still empty, so a later showing does not replace a name that the record
    // already holds.
    if (LevelSave& record = recordOf(level()); record.loading.empty()) record.setLoading(level().infoPopup);
}

void WindowLevelIntro::onClose() {
    // The box is optional: in a layout without one the intro counts as not skipped, and the step
    // is logged as "complete".
    const auto* skipBox = panel->findNode<ui::CheckBox>("skip_panel/skip_check_box");
    const bool skipped = skipBox && skipBox->isSelected();
    if (skipped) recordOf(level()).setInfoPopup(true);
    logTutorialStep(level().infoPopup, skipped);
    setSceneTouchEnabled(true);
}

void WindowLevelIntro::onClosed() {
    // Outside a level there is no play to start, and the scene used below would be null.
    if (!field()) return;
    // The field, then the lesson that the intro leads to, then the hint, which no lesson has over it.
    levelScene()->startPlay(false);
    TutorialManager::getInstance()->onTutorNotify(TNInfoPopupClose{});
    field()->activateTipsShot();
}

const WindowLesson::Layouts& WindowLevelReward::getLayouts() {
    static const Layouts rewards = {
        {"reward_addBalls", "res/reward_popup/rewardAddBallsPop"},
        {"reward_bullet", "res/reward_popup/rewardBulletPop"},
        {"reward_fireball", "res/reward_popup/rewardFireballPop"},
        {"reward_netball", "res/reward_popup/rewardNetBallPop"},
        {"reward_paintball", "res/reward_popup/rewardPaintBallPop"},
        {"reward_tornado", "res/reward_popup/rewardTornadoPop"},
        {"reward_piranha", "res/reward_popup/rewardPiranhaPop"},
        {"info_pearls", "res/info_popups/infoPearlsCurrency"},
        {"info_quests", "res/info_popups/infoQuests"},
        {"reward_third_ball", "res/reward_popup/rewardThirdBallPop"},
        {"reward_aim", "res/reward_popup/rewardAimPop"},
    };
    return rewards;
}

std::string WindowLevelReward::getPanelName() const { return level().rewardPopup; }

void WindowLevelReward::onShow() {
    // Set back for each showing, since animationHide() decides by these two whether the items have
    // yet to fly.
    flown = flying = false;
    // The gifts that explain a feature of the map show no row.
    Node* row = panel->findNode("rewards");
    if (!row) return;
    // Whatever stood in the row must go, because animationHide() flies each ResourceNode it finds
    // there.
    row->removeAllChildren();
    std::vector<std::pair<GameResourceType, int>> items;
    for (const RewardData& reward : level().rewards) {
        // Filtered before the places are worked out, so a word without a resource or a count below
        // 1 leaves no gap in the row.
        if (const GameResourceType type = resourceOf(reward); type != GameResourceType::Nothing && reward.count > 0)
            items.emplace_back(type, reward.count);
    }
    // Centres the row on its own origin: three items stand at -150, 0 and 150, two at -75 and 75.
    // For an empty list the unsigned size wraps round, but the loop does not run then and the
    // value goes unused.
    const float first = -kRewardSpacing * static_cast<float>(items.size() - 1) / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        ResourceNode* item = ResourceNode::create(items[i].first, static_cast<unsigned>(items[i].second));
        item->setName(format("reward_%zu", i));
        item->setPositionX(first + kRewardSpacing * static_cast<float>(i));
        row->addChild(item);
    }
}

// Answers each request to hide in one of three ways. While the items fly or the window hides, it
// refuses with false. With nothing to fly, or after the flight, it passes the request to Window.
// Otherwise it starts the flight and returns true, though the window itself hides only when the
// timed call at the end comes.
bool WindowLevelReward::animationHide() {
    if (flying || isHiding()) return false;
    Node* row = panel->findNode("rewards");
    if (flown || !row || row->getChildren().empty()) return Window::animationHide();
    flown = flying = true;
    if (auto* button = panel->findNode<ui::Button>("Button_closePopUp")) button->setEnabled(false);
    float last = 0;
    int n = 0;
    // Copies on the panel do the flying, placed where the items stand by way of world coordinates.
    // Each item hides after the same delay that brings its copy out, so the two look like one.
    for (const auto& shown : row->getChildren()) {
        auto* item = dynamic_cast<ResourceNode*>(shown.get());
        if (!item) continue;
        ResourceNode* flyer = ResourceNode::create(item->getType(), item->getCount());
        flyer->setPosition(panel->convertToNodeSpace(item->convertToWorldSpace({})));
        flyer->setScale(kStartScale);
        flyer->setOpacity(0);
        flyer->setVisible(false);
        panel->addChild(flyer);
        // Three items start at 0, 0.15 and 0.3 seconds, and `last` ends as the start of the final
        // one. Children that are no ResourceNode take no turn.
        last = kRewardStagger * static_cast<float>(n++);
        // Over a level nothing counts what a gift gives: the items are taken where they stand.
        Action* leave = RewardFlight::sceneHasCounters()
                            ? RewardFlight::toCounter(RewardFlight::counterPosition(item->getType(), panel.get()), {},
                                                      RewardFlight::kBrisk)
                            : RewardFlight::takenInPlace(RewardFlight::kBrisk);
        flyer->runAction(act::sequence(act::delay(last), act::show(), leave));
        item->runAction(act::sequence(act::delay(last), act::hide()));
    }
    AudioData::playSnd("Award");
    const RewardFlight::Pace& pace = RewardFlight::kBrisk;
    // The start of the last item plus every phase of its pace; with three items that is 0.3
    // seconds plus one whole flight.
    const float landed = last + pace.grow + pace.rest + pace.flight + pace.fadeOut;
    // Calls the base method directly, as the flight is over and only the hiding is left.
    panel->runAction(act::sequence(act::delay(landed), act::call([this] {
                                       flying = false;
                                       Window::animationHide();
                                   })));
    return true;
}

/// Once the popup stands, or is closed before, the gift has been shown; a game that ends while it unfolds shows it
/// again.
void WindowLevelReward::onShowAnimationEnd() {
    Window::onShowAnimationEnd();
    recordOf(level()).setRewardPopupDue(false);
}

void WindowLevelReward::onClose() { recordOf(level()).setRewardPopupDue(false); }

/// Shown by the map's entry for a game that ended before the level scene could show it, it lets the entry go on.
void WindowLevelReward::onClosed() {
    // The map is already there in this case, so its entry is resumed instead of the scene being
    // activated again.
    if (GameController::isSceneReady(SCENE_TYPE::MAP)) return resumeMapEntry();
    activateMap(level().number);
}

/*
 * Shows the combo event's popups: the map with its ship and chests, the reward, the start, the
 * time-over notice and, inside a level, the save and the lesson. The event popups take their event
 * from the user data in onShow and must cope with combo() being null. After new progress the map
 * plays one chain: update shows the old state, then blowWind, onWindArrived, sail, flyChest and
 * onChestLanded lead to the new one, and openChest may go on to the reward. The flags
 * progressPending, busy and opening mark the stages and keep the map from closing midway.
 */
#include "Window/ComboWindows.h"

#include "Window/PrizeFlight.h"
#include "Window/WindowController.h"
#include "Window/WindowMoreBubble.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "game/events/ComboData.h"
#include "map/GlobalMap.h"
#include "map/Timelines.h"
#include "social/playfab/cServerSettings.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kNoTime = "00:00:00";
constexpr auto kChests = "res/ui/chests_anim";
constexpr int kPrizeSlots = 5;
constexpr float kSlotSpacing = 120;

// The ship's path: a phase at position p covers the frames from base[p] to base[p] + span[p].
constexpr int kPathBase[] = {0, 1, 100, 200};
constexpr int kPathSpan[] = {1, 99, 100, 100};
constexpr int kLastPathFrame = 300;
/// However little was gained, the ship sails this far.
constexpr int kLeastSail = 10;
constexpr float kSailStep = 0.06f;
constexpr float kWindDelay = 0.5f;
constexpr float kWindSeconds = 0.5f;
constexpr float kWindRest = 0.1f;
constexpr float kChestFlight = 0.5f;
constexpr float kChestRest = 0.1f;
constexpr float kChestArc = 100;
/// The pose of "current_chest" before any chest is earned: none shows.
constexpr int kNoChestFrame = 655;

struct ChestPoses {
    const char* node;
    const char* appear;
    const char* disappear;
    const char* open;
    int closed;
    int opened;  ///< -1: the wooden chest stays as laid out
};

constexpr ChestPoses kChestPoses[] = {
    {"chest_wood", "wooden_appear", "wooden_disappear", "wooden_open", 520, -1},
    {"chest_bronze", "bronze_appear", "bronze_disappear", "bronze_open", 25, 160},
    {"chest_silver", "silver_appear", "silver_dissappear", "silver_open", 190, 325},
    {"chest_gold", "gold_appear", "gold_disappear", "gold_open", 355, 490},
};
constexpr int kChestCount = std::size(kChestPoses);

const char* const kGlitter[][2] = {{"glow_%i", "res/ui/Rays_anim_2"},
                                   {"glint2_%i", "res/episodes/ep_09_anim/glint_2"},
                                   {"glint_%i", "res/episodes/ep_09_anim/glint"}};

/// The chests opened in the reward popup, by the reward phase's position from 0.
const char* const kOpenClips[] = {"wooden_chest", "bronze_chest", "silver_chest", "golden_chest"};
constexpr auto kInstantChestClip = "bronze_chest_2";

bool isMapShown() { return GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning(); }

/// A chest, still, at a pose of the chests' timeline; the one before it goes.
void poseChest(Node* chest, int frame) {
    chest->stopAllActions();
    Timeline::runOn(chest, kChests)->gotoFrameAndPause(frame);
}

}  // namespace

// A payload of another type, or none, leaves content null instead of keeping the event of an
// earlier showing.
void ComboContentHolder::takeCombo(const Payload& userData) {
    const auto* handle = userData.get<EventsController::ComboHandle>();
    content = handle ? handle->part : nullptr;
}

// The map.

WindowComboMap::WindowComboMap(bool showAtOnce) : Window("combo_map_popup", showAtOnce) {
    setLayout("res/popups/ComboMapWnd");
    loopsTimeline = false;
    onButton("goTo", [this] { goTo(); });
}

void WindowComboMap::build() {
    constexpr float kFrameHeight = 880;
    keepTopBarInSight(kFrameHeight);
    panel->setScale(getTargetScale());
    panel->require<ui::Text>("map_event_counter_ship_0/counter")->setString("0");
}

void WindowComboMap::onShow() {
    takeCombo(getUserData());
    busy = opening = false;
    timeline->gotoFrameAndPause(0);
    shipFrame = targetFrame = 0;
    if (ActiveComboEventContent* event = combo()) {
        // Reading newProgress also clears it, so the journey is played once and a later showing
        // starts from the new state.
        progressPending = std::exchange(event->newProgress, false);
        openPending = !event->isRewarded() && event->canReward() && event->isTimerFinished();
    } else {
        progressPending = openPending = false;
    }
    poseChest(panel->require("current_chest"), kNoChestFrame);
    for (int i = 1; i < kChestCount; ++i) poseChest(panel->require(kChestPoses[i].node), kChestPoses[i].closed);
}

// Maps a phase's progress to a frame of the ship's path. At position 2 with 25 of 50 gained the
// frame is 100 + 100 * 25 / 50 = 150. Position 0 spans a single frame, so integer division keeps
// the ship at 0 until the phase is full. A missing phase, a need of 0 or less, or a position off
// the path gives 0, and the sum is done in 64 bits before the clamp.
int WindowComboMap::pathFrame(const Phase* phase, int position, bool old) {
    if (!phase || phase->need <= 0) return 0;
    const bool onPath = position >= 0 && position < kChestCount;
    const int base = onPath ? kPathBase[position] : 0;
    const int span = onPath ? kPathSpan[position] : 0;
    const int64_t count = old ? phase->oldCount : phase->count;
    return static_cast<int>(std::clamp<int64_t>(base + span * count / phase->need, 0, kLastPathFrame));
}

// The last phase whose count has reached its need, or -1. The index can exceed the four chests of
// the chart, so callers cap it with kChestCount - 1 before using it.
int WindowComboMap::chestIndex(bool old) const {
    int index = -1;
    if (!combo()) return index;
    const auto& phases = combo()->getPhases();
    for (int i = 0; i < static_cast<int>(phases.size()); ++i) {
        const Phase& phase = phases[static_cast<size_t>(i)];
        if ((old ? phase.oldCount : phase.count) >= phase.need) index = i;
    }
    return index;
}

void WindowComboMap::update() {
    if (!combo()) return;
    // Until the showing animation ends, the player sees the state before the gain, from which the
    // journey starts.
    const bool old = progressPending;
    panel->require<ui::Text>("map_event_counter_ship_0/counter")
        ->setString(std::to_string(old ? combo()->getOldCountCombo() : combo()->getCountCombo()));
    // A running journey moves the ship itself; an update in between would put it on its target at
    // once.
    if (!busy) updateShip(old);
    updateChests(old);
    if (!progressPending && !busy && !opening && openPending) openChest();
}

void WindowComboMap::updateShip(bool old) {
    const ActiveComboEventContent& event = *combo();
    if (old) {
        shipFrame = pathFrame(event.getOldPhase(), event.getOldPhaseIndex(), true);
        targetFrame = pathFrame(event.getCurrentPhase(), event.getCurrentPhaseIndex(), false);
        // Short gains are stretched by moving the start back: with a target of 153 and a ship at
        // 150 the sail starts at 143. Near the beginning it is cut off at 0, so a target of 5
        // gives five frames.
        if (targetFrame - shipFrame <= kLeastSail) shipFrame = std::max(targetFrame - kLeastSail, 0);
    } else {
        shipFrame = targetFrame = pathFrame(event.getCurrentPhase(), event.getCurrentPhaseIndex(), false);
    }
    timeline->gotoFrameAndPause(shipFrame);
}

void WindowComboMap::updateChests(bool old) {
    const auto& phases = combo()->getPhases();
    int64_t needSoFar = 0;  // the needs come from the server
    for (int i = 0; i < static_cast<int>(phases.size()) && i < kChestCount; ++i) {
        const Phase& phase = phases[static_cast<size_t>(i)];
        // Each chest shows the total needed from the start, not its own phase's share: needs of
        // 10, 20 and 30 give 10, 30 and 60.
        needSoFar += phase.need;
        const bool full = (old ? phase.oldCount : phase.count) >= phase.need;
        auto* button = panel->require<ui::Button>(format("chest%i", i));
        button->require<ui::Text>("counter")->setString(std::to_string(needSoFar));
        button->setEnabled(!full);
        if (full && kChestPoses[i].opened >= 0) poseChest(panel->require(kChestPoses[i].node), kChestPoses[i].opened);
        for (const auto& [name, layout] : kGlitter) {
            Node* glitter = panel->require(format(name, i));
            // Left alone when already as wanted, so repeated updates do not restart the loops.
            if (glitter->isVisible() == !full) continue;
            glitter->setVisible(!full);
            if (full) {
                glitter->stopAllActions();
            } else {
                loopTimeline(glitter, layout);
            }
        }
    }
    const int chest = std::min(chestIndex(old), kChestCount - 1);
    // During the journey or the opening the current chest has its own animation, which a pose
    // would stop.
    if (chest >= 0 && !busy && !opening) poseChest(panel->require("current_chest"), kChestPoses[chest].closed);
}

void WindowComboMap::openChest() {
    // Phases beyond the chart's four share its last chest.
    const int chest = std::min(chestIndex(false), kChestCount - 1);
    // Cleared first, so that the updates during and after the opening do not start another.
    openPending = false;
    if (chest < 0) return;
    opening = true;
    Node* current = panel->require("current_chest");
    current->stopAllActions();
    // The event may be gone by the time the clip ends, so it is asked for again before the reward
    // popup is created.
    playTimeline(current, kChests, kChestPoses[chest].open, [this] {
        opening = false;
        if (combo()) WindowController::create("combo_reward_popup", true, EventsController::ComboHandle{combo()});
    });
}

// Starts the journey: from here busy takes over from progressPending in holding the popup open.
void WindowComboMap::onShowAnimationEnd() {
    Window::onShowAnimationEnd();
    // With its event gone, as a save taken from the backend replaces the events, there is nothing left to sail.
    if (!std::exchange(progressPending, false) || !combo()) return;
    busy = true;
    panel->runAction(act::sequence(act::delay(kWindDelay), act::call([this] { blowWind(); })));
}

void WindowComboMap::blowWind() {
    const GlobalMap* map = isMapShown() ? GlobalMap::getMapInstance() : nullptr;
    Node* point = map ? map->findNode("Button_showCombo/point") : nullptr;
    if (!point || !point->isVisibleInTree()) return onWindArrived();  // nowhere for the wind to come from
    wind = loadLayoutOrEmpty("res/combo/wind_anim");
    wind->setPosition(panel->convertToNodeSpace(point->convertToWorldSpace({})));
    panel->addChild(wind);
    playTimeline(wind, "res/combo/wind_anim", "appearence", [this] {
        const Node* sail = panel->require("map_event_counter_ship_0/ico_wind");
        // Aims at the sail's lower edge: its centre, less half its scaled height, so a sail 80
        // high at scale 0.5 is met 20 below its centre.
        const float lowered = sail->getContentSize().height * sail->getScaleY() / 2;
        const Vec2 target =
            panel->convertToNodeSpace(sail->convertToWorldSpace(sail->getContentSize().center())) - Vec2(0, lowered);
        wind->runAction(act::sequence(act::moveTo(kWindSeconds, target), act::delay(kWindRest), act::call([this] {
                                          playTimeline(wind, "res/combo/wind_anim", "disappear",
                                                       [this] { onWindArrived(); });
                                      })));
    });
}

// Also reached straight from blowWind, without a wind. The counter jumps to the new count here,
// and the ship then moves a frame every 0.06 s: ten frames take 0.6 s.
void WindowComboMap::onWindArrived() {
    if (wind) wind->setVisible(false);
    if (combo()) {
        panel->require<ui::Text>("map_event_counter_ship_0/counter")
            ->setString(std::to_string(combo()->getCountCombo()));
    }
    schedule("combo_ship", {.interval = kSailStep}, [this](float) { sail(); });
}

void WindowComboMap::sail() {
    shipFrame = std::min(shipFrame + 1, targetFrame);
    timeline->gotoFrameAndPause(shipFrame);
    if (shipFrame < targetFrame) return;
    unschedule("combo_ship");
    flyChest();
}

void WindowComboMap::flyChest() {
    if (!combo()) return onChestLanded();
    // busy is still set, so this brings the chart up to date but leaves the current chest for the
    // animations below.
    updateChests(false);
    const int earned = std::min(chestIndex(false), kChestCount - 1);
    const int before = std::min(chestIndex(true), kChestCount - 1);
    Node* current = panel->require("current_chest");
    current->stopAllActions();
    // The first chest simply appears in place; there is no flight from the chart.
    if (earned == 0 && before == -1) {
        playTimeline(current, kChests, kChestPoses[0].appear, [this] { onChestLanded(); });
        return;
    }
    if (earned == before || earned < 0) return onChestLanded();

    Node* chest = panel->require(kChestPoses[earned].node);
    // A second copy of the chest layout makes the flight while the one in the chart is hidden.
    chest->setVisible(false);
    RefPtr<Node> flying = loadLayoutOrEmpty(kChests);
    Timeline* pose = Timeline::runOn(flying, kChests);
    pose->play(kChestPoses[earned].appear, false);
    pose->pause();
    const Vec2 from = panel->convertToNodeSpace(chest->convertToWorldSpace({}));
    const Vec2 to = panel->convertToNodeSpace(current->convertToWorldSpace({}));
    flying->setPosition(from);
    flying->setScale(chest->getScale());
    panel->addChild(flying);
    // Moving and scaling take the same 0.5 s, so the copy has the current chest's scale as it
    // arrives. onChestLanded comes last, after the copy is gone.
    flying->runAction(act::sequence(act::spawn(act::bezierTo(kChestFlight, from, {from.x, to.y + kChestArc}, to),
                                               act::scaleTo(kChestFlight, current->getScale())),
                                    act::delay(kChestRest), act::removeSelf(), act::call([this] { onChestLanded(); })));
    if (before >= 0) playTimeline(current, kChests, kChestPoses[before].disappear);
}

void WindowComboMap::onChestLanded() {
    // Must be cleared before update, which otherwise would neither pose the new chest nor open it.
    busy = false;
    update();
}

// Without an event it is false whatever the flags say, so a popup whose event is gone can still be
// closed.
bool WindowComboMap::isSailing() const { return combo() && (progressPending || busy || opening); }

bool WindowComboMap::animationHide() {
    if (isSailing()) return false;
    return Window::animationHide();
}

void WindowComboMap::goTo() {
    if (isSailing()) return;
    animationHide();
    AudioData::playSnd("ButtonClick");
}

void WindowComboMap::onClose() {
    // Ends what would still call back into a closed popup: the delayed wind, its flight and the
    // ship's ticks.
    panel->stopAllActions();
    if (wind) wind->stopAllActions();
    unschedule("combo_ship");
    forgetCombo();
}

void WindowComboMap::onClosed() {
    resumeMapEntry();
    wind.reset();
}

// The reward.

WindowComboReward::WindowComboReward(bool showAtOnce) : Window("combo_reward_popup", showAtOnce) {
    setLayout("res/popups/ComboRewardWnd");
    onButton("claim", [this] {
        animationHide();
        AudioData::playSnd("ButtonClick");
    });
}

void WindowComboReward::onShow() {
    takeCombo(getUserData());
    chest.close(*panel, *panel->require("chest_open"), true);
}

const EventItems& WindowComboReward::prizes() const {
    // Static, because a reference is returned and has to outlive the call when there is no event
    // or reward phase.
    static const EventItems kNone;
    const Phase* phase = combo() ? combo()->getRewardPhase() : nullptr;
    return phase ? phase->rewards : kNone;
}

void WindowComboReward::update() {
    Node* open = panel->require("chest_open");
    showPrizes(*open, prizes(), kPrizeSlots);
    // A phase pays one to five prizes: the slots in use stand together in the middle.
    const int used = std::min(static_cast<int>(prizes().items.size()), kPrizeSlots);
    for (int i = 0; i < kPrizeSlots; ++i) {
        Node* slot = open->require(format("resource_%i", i));
        slot->setVisible(i < used);
        // Two prizes stand at -60 and 60, three at -120, 0 and 120.
        slot->setPositionX(kSlotSpacing * (static_cast<float>(i) - static_cast<float>(used - 1) / 2));
    }
}

void WindowComboReward::onShowAnimationEnd() {
    Window::onShowAnimationEnd();
    Node* open = panel->require("chest_open");
    open->setVisible(true);
    // The reward phase counts from 1.
    const int position = combo() ? combo()->getCountRewardPhase() - 1 : 0;
    // Instant events have a clip of their own. Others go by position, clamped: phase 1 opens the
    // wooden chest, phase 4 and beyond the golden one.
    const char* clip =
        combo() && combo()->instant ? kInstantChestClip : kOpenClips[std::clamp(position, 0, kChestCount - 1)];
    playTimeline(open, "res/popups/effects/combo_chest_anim", clip, [this] { chest.opened(*panel); });
    update();
}

// The base hide is handed on as a callback, so chest has a say in whether and when the popup
// closes; taps on claim come through here too.
bool WindowComboReward::animationHide() {
    return chest.requestHide(*panel, *panel->require("chest_open"), prizes(), kPrizeSlots,
                             [this] { return Window::animationHide(); });
}

void WindowComboReward::onClose() {
    chest.stop();
    // The prizes are collected on closing, not by the claim tap, so other ways of closing collect
    // them as well. The call needs the event, hence its place before forgetCombo.
    EventsController::getInstance()->getRewards(combo());
    forgetCombo();
}

void WindowComboReward::onClosed() {
    // With the map popup still behind, closing that one lets its own onClosed resume the map
    // entry; doing it here too would resume twice.
    auto* map = dynamic_cast<WindowComboMap*>(WindowController::getWindow("combo_map_popup"));
    if (map && map->isShown()) {
        map->goTo();
    } else {
        resumeMapEntry();
    }
}

// The start.

WindowComboStart::WindowComboStart(bool showAtOnce) : Window("combo_start_popup", showAtOnce) {
    setLayout("res/popups/ComboStartWnd");
    loopsTimeline = false;
    schedule("combo_start_timer", {.interval = 1}, [this](float) { updateTimer(); });
}

void WindowComboStart::build() { panel->require<ui::Text>("timer_frame/lbl_timer")->setString(kNoTime); }

void WindowComboStart::onShow() {
    takeCombo(getUserData());
    if (!combo()) return;
    EventsController::getInstance()->setStartShowedToComboEvent(combo());
    timeline->play(combo()->instant ? "into_combo" : "main_combo", false);
}

void WindowComboStart::update() {
    updateTimer();
    if (!combo()) return;
    const bool intro = combo()->instant;
    panel->require<ui::Text>("lbl_title")
        ->setString(LocalizationData::getLocStr(intro ? "combo_start_intro_title" : "combo_start_main_title"));
    panel->require<ui::Text>("lbl_info")
        ->setString(LocalizationData::getLocStr(intro ? "combo_start_intro_info" : "combo_start_main_info"));
}

void WindowComboStart::updateTimer() {
    // The timer is scheduled in the constructor, so a tick can come before the layout is there.
    if (!panel) return;
    auto* timer = panel->require<ui::Text>("timer_frame/lbl_timer");
    if (!combo()) {
        timer->setString(kNoTime);
        return;
    }
    // Instant events show no clock: the label gives the phase's progress, such as 3/10.
    if (combo()->instant) {
        if (const Phase* phase = combo()->getCurrentPhase())
            timer->setString(format("%i/%i", phase->count, phase->need));
        return;
    }
    std::string text;
    const int64_t left = combo()->getTimeLeftToComplete(cServerSettings::GetInstance()->GetServerTime());
    // With no time left, or when the conversion fails, the label keeps its last text.
    if (left > 0 && cServerSettings::CalcHMSFromTimestamp(left, text)) timer->setString(text);
}

void WindowComboStart::onClose() {
    unschedule("combo_start_timer");
    EventsController::getInstance()->setStartShowedToComboEvent(combo());
    forgetCombo();
}

// The time-over notice.

WindowComboCompleteTime::WindowComboCompleteTime(bool showAtOnce) : Window("combo_complete_time_popup", showAtOnce) {
    setLayout("res/popups/ComboCompleteTimeWnd");
    onButton("play", [this] { dismiss(); });
}

void WindowComboCompleteTime::onShow() {
    takeCombo(getUserData());
    if (combo()) EventsController::getInstance()->onEndTimerCombo(combo());
}

// The save in a level.

WindowComboSave::WindowComboSave(bool showAtOnce) : LevelWindow("combo_save_popup", showAtOnce) {
    setLayout("res/popups/ComboSaveWnd");
    onButton("play", [this] { play(); });
}

void WindowComboSave::onShow() {
    const ComboData* combos = getUserData().get<ComboData>();
    comboCount = combos ? combos->getCount() : -1;
    playOn = false;
    // Closing counts as giving up unless play says otherwise, so a close by other means ends in
    // WindowMoreBubble::giveUp.
    giveUp = true;
}

void WindowComboSave::update() {
    if (comboCount < 0) return;
    panel->require<ui::Text>("ico_wind_1/lbl_wind_counter")->setString(std::to_string(comboCount));
}

void WindowComboSave::play() {
    playOn = true;
    giveUp = false;
    AudioData::playSnd("ButtonClick");
    animationHide();
}

void WindowComboSave::onClose() {
    comboCount = -1;
    if (std::exchange(giveUp, false)) WindowMoreBubble::giveUp();
    if (playOn) WindowController::create("more_bubbles_pop");
}

// The lesson's explanation.

WindowLevelInfoCombo::WindowLevelInfoCombo(bool showAtOnce) : LevelWindow("info_combo", showAtOnce) {
    setLayout("res/info_popups/infoComboEvent");
}

// Scene touches are off while the explanation shows; onClose turns them on again and hides the
// lesson's tutorial.
void WindowLevelInfoCombo::onShow() { setSceneTouchEnabled(false); }

void WindowLevelInfoCombo::onClose() {
    setSceneTouchEnabled(true);
    TutorialManager::getInstance()->hideCurretTutorialByName("combo_event_tutor");
}

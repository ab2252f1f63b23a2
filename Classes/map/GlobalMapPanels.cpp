// The panels of offers and events, stacked in a drawer at the right edge of the map.
#include "data/GameData.h"
#include "data/GameTimersData.h"
#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "game/events/EventsController.h"
#include "map/ClockText.h"
#include "map/GlobalMap.h"
#include "map/Timelines.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kRightPanelLayout = "res/GlobalMapRightPanel";
constexpr int kRightPanelOpenFrame = 24;
constexpr float kRightPanelBelowTop = 210;
constexpr float kPanelSpacing = 190;
// How far a panel draws below its place, its timer included; and the least spacing at which two panels still clear
// each other.
constexpr float kPanelDepth = 160;
constexpr float kLeastPanelSpacing = 150;
constexpr int kFairCount = 3;
constexpr auto kPanelButton = "specialOffer_btn";
constexpr int kSecondsPerDay = 24 * 60 * 60;

/// A new panel waits beyond the edge of the screen, comes in a little too far, and settles.
void slideIn(Node& panel, const Node& button, std::function<void()> onEnd) {
    constexpr float kOvershootX = -65;
    constexpr float kRestX = -50;
    // The height is fixed for the whole slide, so the panel must have its place in the stack
    // before this is called.
    const float y = panel.getPositionY();
    panel.stopAllActions();
    // With a button 160 wide the panel waits at 160 for 1.2 seconds, moves to -65 in one second
    // and back to -50 in 0.2.
    panel.setPositionX(button.getContentSize().width);
    panel.runAction(act::sequence(act::delay(1.2f), act::moveTo(1, {kOvershootX, y}), act::moveTo(0.2f, {kRestX, y}),
                                  act::call(std::move(onEnd))));
}

}  // namespace

void GlobalMap::initRightPanel() {
    view.rightPanel = findInHud("right_panel");
    if (!view.rightPanel) return;
    // The HUD is scaled, so the screen height is first converted to its units: 1280 at a scale of
    // 0.8 is 1600, which puts the drawer at 1390.
    view.rightPanel->setPositionY(visibleSize.height / view.localHud->getScale() - kRightPanelBelowTop);
    Timeline::runOn(view.rightPanel, kRightPanelLayout)->gotoFrameAndPause(kRightPanelOpenFrame);
    // Also clears the paused timeline from the panel. Left there, it would count as a running
    // action and activateRightPanel would refuse every tap.
    onAnimCompleteRightPanel();
    if (Node* hud = view.rightPanel->getChildByName("hud")) initPanels(*hud);
}

void GlobalMap::initPanels(Node& hud) {
    // The order of the calls is the order of the panels from top to bottom. A name missing from
    // the layout adds a null entry, which the code that walks the stack has to skip.
    const auto stack = [&](const std::string& name) {
        return view.stackedPanels.emplace_back(hud.getChildByName(name)).get();
    };

    view.starterPackPanel = stack("specialOfferPanel");
    initStarterPackPanel();
    view.dailyQuestPanel = stack("dailyQuestPanel");
    // The leading space belongs to the name being looked up; without it the panels would not be
    // found.
    for (int fair = 1; fair <= kFairCount; ++fair) initFairPanel(stack(format(" fairOpenPanel%d", fair)));
    view.comboPanel = stack("combo");
    for (Node* panel : {view.comboPanel.get(), stack("eventPanel")}) {
        if (panel) panel->setVisible(false);
    }
}

void GlobalMap::initStarterPackPanel() {
    // Visibility comes first, because onStarterPackUpdate leaves a hidden panel alone and the
    // timer text would stay unset.
    updateVisibleStarterPack();
    onStarterPackUpdate();
    auto* button = view.starterPackPanel ? view.starterPackPanel->findNode<ui::Widget>(kPanelButton) : nullptr;
    if (!button) return;
    button->addClickEventListener([this](Ref*) { showStarterPack(); });
    if (Node* tag = button->getChildByName("tag_anim")) {
        playTimeline(tag->getChildByName("tag_anim"), "special_offer/tag_state", "normal");
        loopTimeline(tag, "special_offer/tag_anim", "tag_anim");
    }
    loopTimeline(button->getChildByName("rays_anim"), "special_offer/rays_anim");
    loopTimeline(button->getChildByName("glint_anim"), "special_offer/glint_anim");
}

void GlobalMap::initFairPanel(Node* panel) {
    if (!panel) return;
    panel->stopAllActions();
    auto* button = panel->findNode<ui::Widget>(kPanelButton);
    // A panel without a button never enters fairPanels. AnimateStartFairIcon relies on this when
    // it requires the button, and the searches rely on the list having no null entries.
    if (!button) return;
    button->addClickEventListener([this, panel](Ref*) { FairButtoClickCallback(*panel); });
    view.fairPanels.emplace_back(panel);
}

void GlobalMap::activateRightPanel() {
    // Taps during the animation are ignored. The state flips when the animation starts, not when
    // it ends.
    if (!view.rightPanel || view.rightPanel->getNumberOfRunningActions() > 0) return;
    view.rightPanelOpen = !view.rightPanelOpen;
    playTimeline(view.rightPanel, kRightPanelLayout, view.rightPanelOpen ? "show" : "hide",
                 [this] { onAnimCompleteRightPanel(); });
}

// Stops the finished timeline so that the next tap is accepted, then turns the arrow to match the
// drawer: "close" while it is open, "open" while it is shut.
void GlobalMap::onAnimCompleteRightPanel() {
    view.rightPanel->stopAllActions();
    Node* arrow = findInHud("panel_hide_right");
    if (!arrow) return;
    arrow->stopAllActions();
    playTimeline(arrow, "res/ui/close_btns_panel", view.rightPanelOpen ? "close" : "open");
}

void GlobalMap::UpdateTimer() {
    // Drawing may show or hide panels, so the stack is arranged afterwards.
    drawEventPanels(false);
    updateEventPanelsPostions();
}

void GlobalMap::drawEventPanels(bool refreshLook) {
    EventsController* timedEvents = EventsController::getInstance();
    timedEvents->DrawFairPanelsOnGlobalMap(view.fairPanels, refreshLook);
    timedEvents->DrawComboPanelsOnGlobalMap(view.comboPanel);
    timedEvents->DrawResetPanelsOnGlobalMap(nullptr);
}

void GlobalMap::onFairUpdated() { EventsController::getInstance()->DrawFairPanelsOnGlobalMap(view.fairPanels, false); }

float GlobalMap::panelSpacing(int panels) const {
    const Node* floor = findInHud("Button_showQuestDialog");
    const Node* hud = view.rightPanel ? view.rightPanel->getChildByName("hud") : nullptr;
    // With fewer than two panels there is no gap to compute, and the division below would be by
    // zero for one.
    if (panels < 2 || !floor || !hud) return kPanelSpacing;
    // The stack keeps above the map's buttons at the bottom, however short the screen and however many panels show.
    const float floorY = hud->convertToNodeSpace(floor->convertToWorldSpace({0, floor->getContentSize().height})).y;
    // The stack starts at 0 and grows downwards, so floorY is negative. With floorY at -900 and
    // five panels, room is 740 and the spacing 185. At -700 it would be 135 and is raised to 150;
    // at -1100 it would be 235 and is cut to 190.
    const float room = -floorY - kPanelDepth;
    return std::clamp(room / static_cast<float>(panels - 1), kLeastPanelSpacing, kPanelSpacing);
}

void GlobalMap::updateEventPanelsPostions() {
    const auto shown =
        std::ranges::count_if(view.stackedPanels, [](const Node* panel) { return panel && panel->isVisible(); });
    const float spacing = panelSpacing(static_cast<int>(shown));
    float y = 0;
    for (Node* panel : view.stackedPanels) {
        // Hidden panels take no place, so the others close up: three visible ones at a spacing of
        // 190 stand at 0, -190 and -380.
        if (!panel || !panel->isVisible()) continue;
        panel->setPositionY(y);
        y -= spacing;
    }
}

void GlobalMap::updateStatePanels() {
    if (const ActiveComboEventContent* combo = EventsController::getInstance()->getActiveComboContent()) {
        // Only the clip's first pose is wanted.
        const char* pose = combo->instant ? "intro_combo" : "main_combo";
        if (auto* timeline = playTimeline(view.comboPanel, "res/combo/ComboEventPanel", pose)) {
            view.comboPanel->stopAction(timeline);
        }
    }
    updateEventPanelsPostions();
}

void GlobalMap::updateVisibleStarterPack() {
    if (!view.starterPackPanel) return;
    view.starterPackPanel->setVisible(isMainMap() && PlayerData::getInstance()->isStarterPackActive());
}

void GlobalMap::onStarterPackUpdate() {
    // A hidden panel stays hidden here. This method can hide the panel once the pack has ended,
    // but showing it takes a direct call of updateVisibleStarterPack.
    if (!view.starterPackPanel || !view.starterPackPanel->isVisible()) return;
    updateVisibleStarterPack();
    auto* text = view.starterPackPanel->findNode<ui::Text>("specialOffer_btn/lbl_timer");
    if (!text) return;
    const int64_t left = GameTimersData::getInstance()->GetTimer(TIMER_STARTER_PACK);
    // Whole days, rounded down: 200000 seconds show as 2 days, while 80000 seconds give 0 and show
    // as a clock.
    const int days = static_cast<int>(left / kSecondsPerDay);
    text->setString(days > 0 ? LocalizationData::getFormatedLocStr("starter_pack_days", days) : clockText(left));
}

// Null when no fair panel carries the name that GameData gives for this map prefix.
Node* GlobalMap::findFairPanel(const std::string& prefix) const {
    const std::string panelName = GameData::getInstance()->GetButtonNameForFairMapName(prefix);
    const auto found = std::ranges::find(view.fairPanels, panelName, &Node::getName);
    return found == view.fairPanels.end() ? nullptr : found->get();
}

Node* GlobalMap::getFirstVisibleFairPanel() const {
    const auto found =
        std::ranges::find_if(view.fairPanels, [](const RefPtr<Node>& panel) { return panel->isVisible(); });
    return found == view.fairPanels.end() ? nullptr : found->get();
}

void GlobalMap::AnimateStartFairIcon(const std::string& prefix) {
    if (view.fairPanels.empty()) return;
    drawEventPanels(true);
    updateStatePanels();
    Node* panel = findFairPanel(prefix);
    if (!panel) return;
    panel->setVisible(true);
    // The callback is an action of the panel itself, so the panel still exists when it runs.
    slideIn(*panel, *panel->require(kPanelButton), [panel] { DrawRaysAtFairButton(*panel); });
}

// Runs when the slide has ended, so the tutorial hears of the fair once its button is in place.
void GlobalMap::DrawRaysAtFairButton(Node& panel) {
    playTimeline(panel.findNode("specialOffer_btn/effect"), "res/ui/Rays_anim_flash", "flash_glow");
    TutorialManager::getInstance()->onTutorNotify(TNFairStarted{});
    TutorialManager::getInstance()->onTutorNotify(TNFairUpdated{});
}

void GlobalMap::AnimateCompleteFairIcon(const std::string& prefix) {
    if (view.fairPanels.empty()) return;
    // Also cuts off a slide still under way; its closing call, with the rays and the tutorial
    // notices, then does not run.
    if (Node* panel = findFairPanel(prefix)) panel->stopAllActions();
    updateStatePanels();
}

void GlobalMap::animateStartComboPanel() {
    UpdateTimer();
    updateStatePanels();
    const Node* button = view.comboPanel ? view.comboPanel->findNode("Button_showCombo") : nullptr;
    if (!button) return;
    slideIn(*view.comboPanel, *button, [this] {
        view.comboPanel->stopAllActions();
        // The slide kept the height it started with. If other panels came or went meanwhile, this
        // moves the combo panel to its current place.
        updateEventPanelsPostions();
    });
}

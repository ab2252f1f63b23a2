#include "tutorial/TutorialController.h"

#include <array>
#include <limits>
#include <optional>
#include <utility>

#include "Window/Window.h"
#include "app/BaseGameScene.h"
#include "app/ButtonHandlers.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/CardPlacement.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kHandTimeline = "res/tutorial/hand_tutor";
constexpr auto kHand = "anim_new";
constexpr auto kHighlight = "highlight";
constexpr auto kTouchBlock = "touchBlock";
constexpr auto kClipper = "clipper";
constexpr auto kMask = "mask.png";
constexpr auto kFocusHand = "tap_hand";
constexpr auto kStepFormat = "step_%i";
constexpr std::array<const char*, TutorialController::kMaxSteps> kHandClips = {
    "move_gun", "tap_hand", "show_hand", "move_hand", "move_hand", "tap_hand", "move_hand", "tap_hand"};
// The panels are laid out for a 3:4 screen, whose height the level's back holder fills.
constexpr float kDesignAspect = 1.3333334f;
// The mask reaches a little past the screen's edges: one that ends exactly on them can go undrawn.
constexpr Vec2 kMaskCorner{-16, -16};
constexpr float kMaskOverscan = 1.1f;
// A pointer's hand may point off the middle of its button, up to this share of the hole's size either way, in steps
// of this share of that.
constexpr float kPointReach = 0.3f;
constexpr int kPointSteps = 3;
// The sizes of a pointer's hand, the whole one first, and how far its fingertip stands from the spot that it points
// at, as a share of the layout's distance: a small hand may rest its fingertip on the button.
constexpr std::pair<float, float> kHandSizes[] = {{1, 1}, {0.85f, 1}, {0.7f, 1}, {0.7f, 0}};
// The highlight's picture is a rounded frame with a faint fill: the fill counts for the stencil, the corners outside
// the frame do not, so the hole has the frame's rounded shape.
constexpr float kFrameStencil = 0.01f;

Vec2 screenCentre() { return director().getVisibleSize().center(); }

float screenAspect() {
    const Size screen = director().getVisibleSize();
    return screen.height / screen.width;
}

/// What of a panel's hand is the hand: its tap ring may spread past the screen's edge.
const Node* handPicture(const Node& cursor) {
    const Node* hand = cursor.findNode("hand");
    return hand ? hand : &cursor;
}

Timeline* playHand(Node* hand, const char* clip) {
    hand->stopAllActions();
    Timeline* timeline = Timeline::runOn(hand, kHandTimeline);
    timeline->play(clip, true);
    return timeline;
}

}  // namespace

TutorialController* TutorialController::getInstance() { return &immortal<TutorialController>(); }

Timeline* TutorialController::getHandTimeline(const Node* hand) const {
    const auto found = handTimelines.find(hand);
    return found != handTimelines.end() ? found->second.get() : nullptr;
}

bool TutorialController::isActive() const { return active && layer && layer->isRunning(); }

float TutorialController::currGunAngle() const {
    // A step's angle steers only the drawn line: the shot follows the finger.
    if (active && layer && layer->isVisible() && step.gun_angle >= 0) return step.gun_angle;
    return kFreeAim;
}

void TutorialController::init() {
    layer = loadLayoutOrEmpty(LAYER_PATH);
    Timeline::runOn(layer.get(), LAYER_PATH);
    stepCount = std::min(static_cast<int>(layer->getChildrenCount()) - 1, kMaxSteps);

    const float squeeze = kDesignAspect / screenAspect();
    for (int id = 1; id <= stepCount; ++id) {
        Node* panel = layer->getChildByName(format(kStepFormat, id));
        if (!ENGINE_CHECK(panel)) continue;
        // The back holder grows with the screen's height: the panel keeps its place and size on screen.
        panel->setPositionY(panel->getPositionY() * squeeze);
        panel->setScale(squeeze);
        const TutorStepData data = GameData::getInstance()->getTutorStepData(id);
        if (Node* hand = panel->getChildByName(kHand)) {
            handTimelines[hand] = playHand(hand, kHandClips[id - 1]);
            if (data.gun_angle >= 0) hand->setRotation(90 - data.gun_angle);
        }
        setupClipper(panel);
    }
    if (Node* focus = layer->getChildByName(FOCUS_PANEL)) {
        if (const Node* hand = focus->getChildByName(kHand)) focusHandPlace = hand->getPosition();
        setupClipper(focus);
    }
    seekLayoutButtons(layer.get());
}

// A dark mask over the whole screen, but for the hole that the "highlight" shape cuts.
void TutorialController::setupClipper(Node* panel) {
    if (Node* highlight = panel->getChildByName(kHighlight)) {
        ClippingNode* clipper = ClippingNode::create(*highlight, true);
        clipper->setName(kClipper);
        clipper->setAlphaThreshold(kFrameStencil);
        if (Sprite* mask = Sprite::create(kMask)) {
            const float width = mask->getContentSize().width;
            mask->setScale(layer->getContentSize().width / (kDesignAspect / screenAspect() * width) * kMaskOverscan);
            mask->setOpacity(highlight->getOpacity());
            mask->setName("mask");
            mask->setAnchorPoint({0, 0});
            // From the layer's corner, whatever the panel's place and size.
            mask->setPosition(panel->getNodeToParentTransform().inverse().apply(Vec2()) + kMaskCorner);
            clipper->addChild(mask);
        }
        panel->addChild(clipper, highlight->getLocalZOrder() - 1);
    }
    if (auto* block = panel->getChildByName<ui::Widget>(kTouchBlock))
        block->setContentSize(director().getVisibleSize());
}

void TutorialController::seekLayoutButtons(Node* node) {
    for (Node* child : node->getChildren()) {
        ButtonHandlers::localize(*child);
        if (!ButtonHandlers::isButtonNode(*child)) {
            seekLayoutButtons(child);
            continue;
        }
        ButtonHandlers::wire(*child, false, [this](Node*, const std::string& key) { itemClickEvent(key); });
    }
}

void TutorialController::showOnHolder(Node* holder, int stepId) {
    // A step that is done stays done, and asking for it again must not disturb the step on show.
    if (TutorialManager::getInstance()->getTutorFlagTmp(format(TutorialManager::TUTOR_STORED_FORMAT, stepId))) return;
    if (!ENGINE_CHECK(holder)) return;
    if (!layer) init();
    step = GameData::getInstance()->getTutorStepData(stepId);
    attachTo(holder);
    showStep(stepId);
    active = true;
}

void TutorialController::showStep(int id) {
    hideAllPanels();
    Node* panel = layer->getChildByName(format(kStepFormat, id));
    if (ENGINE_CHECK(panel)) panel->setVisible(true);
    layer->setVisible(true);
    if (step.charge.empty()) return;
    const Vec2 colors = BaseGameScene::PosFromString(step.charge);
    if (ShooterGame* game = ShooterScene::getShooterGame()) {
        game->chargeColorBall(static_cast<int>(colors.x));
        game->chargeColorBall(static_cast<int>(colors.y));
    }
}

void TutorialController::completeStep() {
    active = false;
    if (step.save) {
        TutorialManager::getInstance()->setTutorFlagTmp(format(TutorialManager::TUTOR_STORED_FORMAT, step.id), true);
        PlayerData::getInstance()->storeTutorial(true);
    }
    if (step.next < 1) return detach();
    step = GameData::getInstance()->getTutorStepData(step.next);
    showStep(step.id);
    active = true;
}

void TutorialController::waitForStart() {
    if (active) layer->setVisible(false);
}

void TutorialController::resumeIfActive() {
    if (!active) return;
    layer->setVisible(true);
    // The bars may have moved meanwhile, as the level's brief went.
    standFocusHandClear();
}

void TutorialController::obtainShot() {
    if (active && step.end_act == END_BY_SHOT) completeStep();
}

void TutorialController::reset() {
    if (layer) detach();
    active = false;
}

bool TutorialController::onTouchBegin(const Touch& /*touch*/) {
    touchedStep = active ? step.id : kNoStep;
    if (active && step.toogle) layer->setVisible(false);
    return active;
}

void TutorialController::onTouchEnded(const Touch& /*touch*/) {
    if (!active) return;
    // The shot that ends one step is fired by lifting the finger: that lift is not the next step's touch.
    const bool sameStep = std::exchange(touchedStep, kNoStep) == step.id;
    if (step.end_act == END_BY_DOWN && sameStep) return completeStep();
    if (step.toogle) layer->setVisible(true);
}

void TutorialController::itemClickEvent(const std::string& name) {
    if (!active || name != step.end_act) return;
    completeStep();
    if (BaseGameScene* scene = GameController::getCurrentLayer()) scene->CallLocalFunction(name);
}

void TutorialController::itemClickFuncEvent(const std::function<void()>& callback) {
    if (!active) return;
    completeStep();
    if (callback) callback();
}

void TutorialController::showHighlight(Node* node, Vec2 point, const std::string& name) {
    prepareHighlight(node, point, name, [this, name](Ref*) { itemClickEvent(name); });
}

void TutorialController::showHighlight(Node* node, Vec2 point, const std::function<void()>& onTap, float side) {
    prepareHighlight(
        node, point, "", [this, onTap](Ref*) { itemClickFuncEvent(onTap); }, side);
}

void TutorialController::prepareHighlight(Node* node, Vec2 point, const std::string& endAct,
                                          const ui::Widget::ClickCallback& onTap, float side) {
    if (!ENGINE_CHECK(node)) return;
    if (!layer) init();
    Node* focus = layer->getChildByName(FOCUS_PANEL);
    if (!ENGINE_CHECK(focus)) return;
    step = TutorStepData{.toogle = false, .end_act = endAct};
    attachTo(node);
    hideAllPanels();

    for (Node* child : focus->getChildren()) {
        if (auto* widget = dynamic_cast<ui::Widget*>(child)) widget->addClickEventListener(onTap);
    }
    focus->setVisible(true);
    focus->setPosition(point);
    if (Node* hand = focus->getChildByName(kHand)) handTimelines[hand] = playHand(hand, kFocusHand);
    if (Node* highlight = focus->getChildByName(kHighlight); highlight && highlight->getContentSize().width > 0)
        highlight->setScale(side > 0 ? side / highlight->getContentSize().width : 1);
    if (Node* clipper = focus->getChildByName(kClipper); clipper && !clipper->getChildren().empty())
        clipper->getChildren().front()->setPosition(clipper->convertToNodeSpace(kMaskCorner));
    // The block swallows every tap but those on the highlighted point.
    if (auto* block = focus->getChildByName<ui::Widget>(kTouchBlock)) {
        block->setAnchorPoint({0.5f, 0.5f});
        block->setPosition(focus->convertToNodeSpace(screenCentre()));
        block->addClickEventListener([](Ref*) {});
        block->setVisible(true);
    }
    layer->setVisible(true);
    active = true;
    standFocusHandClear();
}

std::vector<TutorialBase::Readable> TutorialController::pointerReadable() const {
    const Node* focus = layer ? layer->getChildByName(FOCUS_PANEL) : nullptr;
    if (!active || !focus || !focus->isVisible()) return {};
    const Node* highlight = focus->getChildByName(kHighlight);
    const Rect hole = highlight ? drawnBox(*highlight) : Rect();
    // A pointer on a popup, at what the popup shows; one on a level, at its bars, even while a popup that is
    // closing still stands over them.
    const bool onPopup = [this] {
        for (const Node* node = layer->getParent(); node; node = node->getParent()) {
            if (dynamic_cast<const Window*>(node)) return true;
        }
        return false;
    }();
    const bool inLevel = !onPopup && ShooterScene::getSceneInstance();
    std::vector<TutorialBase::Readable> around =
        inLevel ? TutorialBase::readableInLevel(layer.get()) : TutorialBase::readableOnScreen(layer.get());
    // Over a level's bars the hand stands near the barrels and the cannon's queue, which the player reads as the
    // counters beside them: the bubbles waiting to be swapped in and the swap's arrow count as words.
    if (inLevel) {
        for (TutorialBase::Readable& item : TutorialBase::readableAtCannon()) {
            item.words = true;
            around.push_back(std::move(item));
        }
    }
    // The hand points among the cannon and the aim, and at the button in its hole, but not over the words in it.
    std::erase_if(around, [&hole](const TutorialBase::Readable& item) {
        return item.cardOnly || (!item.words && hole.contains(item.box.center()));
    });
    return around;
}

std::vector<Rect> TutorialController::pointerHandPath() const {
    const Node* focus = layer ? layer->getChildByName(FOCUS_PANEL) : nullptr;
    const Node* hand = focus ? focus->getChildByName(kHand) : nullptr;
    if (!active || !hand || !focus->isVisible()) return {};
    const Node* picture = handPicture(*hand);
    std::vector<Rect> path{drawnBox(*picture)};
    if (Timeline* timeline = getHandTimeline(hand))
        timeline->forEachFrame([&path, picture] { path.push_back(drawnBox(*picture)); });
    return path;
}

void TutorialController::standFocusHandClear() {
    Node* focus = layer->getChildByName(FOCUS_PANEL);
    Node* hand = focus && focus->isVisible() ? focus->getChildByName(kHand) : nullptr;
    if (!hand) return;
    std::vector<Rect> words;
    std::vector<Rect> pictures;
    for (const TutorialBase::Readable& item : pointerReadable()) (item.words ? words : pictures).push_back(item.box);
    const Rect screen(director().getVisibleOrigin(), director().getVisibleSize());
    // The fingertip may point at another spot of the button, nearer its edge, the nearest to its middle first.
    const Node* highlight = focus->getChildByName(kHighlight);
    const Vec2 spread = highlight ? Vec2(highlight->getContentSize().width * std::abs(highlight->getScaleX()),
                                         highlight->getContentSize().height * std::abs(highlight->getScaleY())) *
                                        kPointReach
                                  : Vec2();
    std::vector<Vec2> spots;
    // Within the round of a round button, too.
    for (int column = -kPointSteps; column <= kPointSteps; ++column) {
        for (int row = -kPointSteps; row <= kPointSteps; ++row) {
            if (column * column + row * row <= kPointSteps * kPointSteps)
                spots.emplace_back(spread.x * column / kPointSteps, spread.y * row / kPointSteps);
        }
    }
    std::ranges::stable_sort(spots, {}, [](Vec2 spot) { return spot.length(); });
    // The hand turns about the spot, its fingertip as far from it as the layout puts it, the whole hand first; where
    // the hand has no room, as between the bars at the foot of the screen, a smaller one, nearer.
    const auto stand = [hand, this](float scale, float reach, Vec2 spot, float turn) {
        hand->setScale(scale);
        hand->setRotation(turn);
        hand->setPosition(spot + hand->getNodeToParentTransform().applyToVector(focusHandPlace * reach));
    };
    // Where no way keeps everything readable, the hand stays on screen and hides as little of the words and
    // counters as it can, then as little of the buttons and pictures, which a player knows by a glimpse.
    struct Pose {
        float scale = 1;
        float reach = 1;
        Vec2 spot;
        float turn = 0;
    } best;
    std::pair<float, float> leastHidden{std::numeric_limits<float>::max(), 0};
    const Affine toWorld = focus->getNodeToWorldTransform();
    for (const auto& [scale, reach] : kHandSizes) {
        // Another spot only moves the hand's path: each turn's path is found once, at the middle.
        std::vector<std::vector<Rect>> paths;
        for (const float turn : card_placement::kHandTurns) {
            stand(scale, reach, Vec2(), turn);
            paths.push_back(pointerHandPath());
        }
        for (const Vec2 spot : spots) {
            const Vec2 shift = toWorld.applyToVector(spot);
            for (size_t index = 0; index < paths.size(); ++index) {
                std::vector<Rect> path = paths[index];
                for (Rect& box : path) box.origin += shift;
                const std::optional<float> hiddenWords = card_placement::pathHides(path, words, screen);
                if (!hiddenWords) continue;
                const std::pair<float, float> hidden{*hiddenWords, *card_placement::pathHides(path, pictures, screen)};
                const Pose pose{scale, reach, spot, card_placement::kHandTurns[index]};
                if (hidden.first <= 0 && hidden.second <= 0) return stand(pose.scale, pose.reach, pose.spot, pose.turn);
                if (hidden < leastHidden) {
                    leastHidden = hidden;
                    best = pose;
                }
            }
        }
    }
    stand(best.scale, best.reach, best.spot, best.turn);
}

void TutorialController::hideAllPanels() {
    for (Node* child : layer->getChildren()) child->setVisible(false);
}

void TutorialController::attachTo(Node* parent) {
    if (layer->getParent() == parent) return;
    layer->removeFromParent(false);
    parent->addChild(layer.get());
}

void TutorialController::detach() { layer->removeFromParent(false); }

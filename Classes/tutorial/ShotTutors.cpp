/*
 * Runs the tutorial screens for aiming, freed bubbles and the cannon swap. An aiming screen opens
 * holes over its target bubbles, charges the cannon with their colour and lets its subclass lay
 * out the line in placeAim, whose angle is later compared with the released one. The knot screen
 * stays hidden until a lost-root event places it, then two hands take turns through clip-end
 * callbacks. The swap screen polls until nothing covers the field. Game events reach the screens
 * through listeners made in loadTutor and dropped in releaseTutor, and their handlers ignore
 * events while the screen is not active.
 */
#include "tutorial/ShotTutors.h"

#include <cmath>

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "game/PlayerInventory.h"
#include "map/ComicsController.h"
#include "shooter/ShooterEvents.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialManager.h"

using namespace engine;
using namespace shooter_event;

namespace {

constexpr auto kCursorShow = "show";
constexpr auto kCursorTap = "tap";
constexpr auto kCursorShowAndFade = "show_and_fade";
constexpr auto kGoalCounter = "mode_ico";
constexpr auto kUncoverCheck = "uncover_check";
// Drawn above the screen's darkness, which lies at 0 like everything else.
constexpr float kAboveDarkness = 1;

/// The cannon's centre in world space.
Vec2 cannonWorldPoint(const ShooterGame& game) { return game.convertToWorldSpace(game.getCannonPos()); }

// A node's position is relative to its parent, so the world point is converted into the parent's
// space; a node without a parent takes the world point as it is.
Vec2 inParentOf(const Node* node, Vec2 world) {
    return node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
}

void placeAt(Node* node, Vec2 world) {
    if (node) node->setPosition(inParentOf(node, world));
}

}  // namespace

// ---- Aiming screens

AimingTutor::AimingTutor(std::string name, std::string layoutPath, std::vector<Cell> targets, Cell aimCell)
    : TutorialBase(std::move(name), {.state = TUTOR_STATE_NO_SWAP}),
      layoutPath(std::move(layoutPath)),
      targets(std::move(targets)),
      aimCell(aimCell) {}

// Answers null when the layout or the child is missing, after the check has reported it, so
// callers test the result before they use it.
Node* AimingTutor::layoutNode(const char* name) const {
    Node* node = layout ? layout->getChildByName(name) : nullptr;
    ENGINE_CHECK(node);
    return node;
}

void AimingTutor::loadTutor() {
    // The aim takes every touch: the screen has no touch panel.
    loadPattern(layoutPath, "cursore");
    listeners.push_back(events().listen(kEmitterBeginMove, [this] {
        if (isActive()) onBeginMove();
    }));
    // A move without a begin seen by this screen, such as a drag already under way when it became
    // active, starts the aim as well. Once aiming is set, further moves change nothing.
    listeners.push_back(events().listen(kEmitterMove, [this] {
        if (isActive() && !aiming) onBeginMove();
    }));
    // An end event that carries no angle counts as a release at 0 degrees.
    listeners.push_back(events().listen(kEmitterEndMove, [this](const Event& event) {
        if (isActive()) onEndMove(event.valueOr(0.0f));
    }));
    loaded = true;
}

// The listeners capture this and reach into the cursor and text panel, so they go before the
// pattern does.
void AimingTutor::releaseTutor() {
    listeners.clear();
    releasePattern();
    loaded = false;
}

void AimingTutor::showTutor(Node* holder) {
    TutorialBase::showTutor(holder);
    aiming = false;
    playCursor(kCursorShow);
    ShooterGame* game = ShooterScene::getShooterGame();
    if (!ENGINE_CHECK(game) || !layout) return;

    // The last target bubble found gives the shot its colour; red remains if none of the cells
    // holds a bubble.
    COLOR_BALLS color = COLOR_RED;
    for (size_t i = 0; i < targets.size(); ++i) {
        BallItem* ball = game->getBallFromField(targets[i]);
        if (!ENGINE_CHECK(ball)) continue;
        // The hole number is the target's index, padded to two digits: the third target uses
        // ball_hole_02. A skipped empty cell leaves its own hole untouched and does not shift the
        // later ones.
        if (Node* hole = darkness ? darkness->getChildByName(format("ball_hole_%02d", static_cast<int>(i))) : nullptr)
            pokeHoleAt(hole, ball->getWorldPosition());
        color = ball->getBallColor();
    }

    // The lines and target places are children of the layout.
    const Vec2 target = layout->convertToNodeSpace(game->fieldToScreenPoint(aimCell));
    const Vec2 cannon = layout->convertToNodeSpace(cannonWorldPoint(*game));
    aimAngle = placeAim(*game, target, cannon);

    // Charging comes before liftCannon, which takes the bubble then at cannon place 0 and
    // remembers it. standClear comes last because keptClear reports that remembered bubble.
    game->chargeColorBall(color);
    if (Node* gunHole = darkness ? darkness->getChildByName("gun_hole") : nullptr)
        pokeHoleAt(gunHole, cannonWorldPoint(*game));
    liftCannon(kAboveDarkness);
    standClear();
}

// Entries may be null: the gun holder may be absent from the scene, and the weak pointer is empty
// once the bubble is gone or before one has been lifted.
std::vector<const Node*> AimingTutor::keptClear() const {
    std::vector<const Node*> kept;
    if (const ShooterScene* scene = ShooterScene::getSceneInstance())
        kept.push_back(scene->getSceneElement("gun_holder"));
    kept.push_back(liftedShot.get());
    return kept;
}

void AimingTutor::hideTutor() {
    TutorialBase::hideTutor();
    if (ShooterScene::getShooterGame()) liftCannon(0);
}

// A positive value raises the gun holder and the bubble now at place 0; zero or less lowers the
// holder and the remembered bubble, then forgets it. Raise and lower must come in pairs, or the
// bubble keeps its raised order. The order is set through walk so that the nodes under the holder
// and the bubble get it too.
void AimingTutor::liftCannon(float globalZ) {
    ShooterScene* scene = ShooterScene::getSceneInstance();
    ShooterGame* game = ShooterScene::getShooterGame();
    if (!scene || !game) return;
    const auto lift = [globalZ](Node& node) { node.setGlobalZOrder(globalZ); };
    if (Node* gun = scene->getSceneElement("gun_holder")) gun->walk(lift);
    // The bubble lifted with the cannon may be on its way by now, and comes down wherever it is.
    if (globalZ > 0) liftedShot = game->getCannonBall(0);
    if (BallItem* shot = liftedShot.get()) shot->walk(lift);
    if (globalZ <= 0) liftedShot.reset();
}

// Also drops the no-shot state that a missed release leaves behind, so the new aim starts without
// it.
void AimingTutor::onBeginMove() {
    showHints(false);
    aiming = true;
    TutorialManager::getInstance()->setStateParam(TUTOR_STATE_NO_SHOT, false);
}

// Both angles are in degrees and the tolerance is inclusive: with a line at 90, releases from 85
// to 95 are accepted and 96 is a miss. A miss brings the hints back, sets the no-shot state and
// clears aiming, so the next move can begin a new aim.
void AimingTutor::onEndMove(float angle) {
    TutorialManager* manager = TutorialManager::getInstance();
    if (std::abs(aimAngle - angle) <= kAimTolerance) {
        manager->hideCurretTutorial(this);
        // The direction comes from the shown line, not from the finger: a release at 93 for a line
        // at 90 still gives about (0, 1). aimAngle is read after the hide call, so this object has
        // to outlive it.
        const float radians = toRadians(aimAngle);
        manager->setForcedShotDirection({std::cos(radians), std::sin(radians)});
        manager->setStateParam(TUTOR_STATE_FORCED_SHOT, true);
        return;
    }
    showHints(true);
    manager->setStateParam(TUTOR_STATE_NO_SHOT, true);
    aiming = false;
}

void AimingTutor::showHints(bool visible) {
    if (cursor) cursor->setVisible(visible);
    if (textPanel) textPanel->setVisible(visible);
}

FirstShotTutor* FirstShotTutor::create(const std::string& name) { return make<FirstShotTutor>(name); }

FirstShotTutor::FirstShotTutor(std::string name)
    : AimingTutor(std::move(name), "res/tutorial/first_shot_tutor", {{3, 0}, {3, 1}, {3, 2}, {4, 2}, {2, 3}, {3, 3}},
                  {3, 4}) {}

// The angle is taken from the vector from cannon to target: a cannon at (300, 100) and a target at
// (300, 500) give 90 degrees. showTutor gets here only with a loaded layout.
float FirstShotTutor::placeAim(ShooterGame& /*game*/, Vec2 target, Vec2 cannon) {
    if (Node* place = layoutNode("target_place")) place->setPosition(target);
    if (cursor) cursor->setPosition(target);
    if (Node* line = layoutNode("first_shot_line")) updateLineTransform(line, cannon, target);
    return toDegrees((target - cannon).angle());
}

RicochetShotTutor* RicochetShotTutor::create(const std::string& name) { return make<RicochetShotTutor>(name); }

RicochetShotTutor::RicochetShotTutor(std::string name)
    : AimingTutor(std::move(name), "res/tutorial/ricochet_shot_tutor", {{5, 14}, {5, 15}, {6, 16}, {5, 17}}, {6, 17}) {}

// Mirroring the target turns the two legs into one straight line, which t cuts at the wall. For a
// cannon at (300, 100), a target at (500, 500) and a wall at 600, the mirrored x is 700, t is 300
// / 400 = 0.75 and the bounce is (600, 400). With cannon and target both on the left of the wall
// the divisor is positive; it must not be zero.
Vec2 RicochetShotTutor::bouncePoint(Vec2 cannon, Vec2 target, float wallX) {
    const float mirroredX = target.x + (wallX - target.x) * 2;
    const float t = (wallX - cannon.x) / (mirroredX - cannon.x);
    return {wallX, cannon.y + (target.y - cannon.y) * t};
}

float RicochetShotTutor::placeAim(ShooterGame& game, Vec2 target, Vec2 cannon) {
    if (Node* place = layoutNode("target_place_00")) place->setPosition(target);
    // The wall is taken half a bubble inside the field's edge, because the line follows the
    // bubble's centre and its rim touches first. Only the x of the converted point is used.
    const Vec2 wallWorld = game.convertToWorldSpace({ShooterGame::FIELD_WIDTH - BallItem::BALL_DIAM * 0.5f, 0});
    const Vec2 bounce = bouncePoint(cannon, target, layout->convertToNodeSpace(wallWorld).x);
    if (cursor) cursor->setPosition(bounce);
    if (Node* place = layoutNode("target_place_01")) place->setPosition(bounce);
    if (Node* line = layoutNode("shot_line_00")) updateLineTransform(line, cannon, bounce);
    if (Node* line = layoutNode("shot_line_01")) updateLineTransform(line, bounce, target);
    // Just the first leg decides the angle, since that is the direction in which the shot leaves
    // the cannon.
    return toDegrees((bounce - cannon).angle());
}

// ---- The knot screen

KnotTutor* KnotTutor::create(const std::string& name) { return make<KnotTutor>(name); }

KnotTutor::KnotTutor(std::string name) : TutorialBase(std::move(name), {.needUpdate = true}) {}

void KnotTutor::loadTutor() {
    loadPattern("res/tutorial/knot_tutor", "knot_cursore");
    counterCursor = layout ? layout->getChildByName("counter_cursore") : nullptr;
    if (ENGINE_CHECK(counterCursor)) counterTimeline = runCursorTimeline(counterCursor);
    lostRootListener = events().listen(kBallLostRoot, [this](const Event& event) {
        if (const BallItem* ball = event.get<BallItem>(); ball && isActive()) onBallLostRoot(ball);
    });
    loaded = true;
}

// counterCursor is a plain pointer into the layout, so it is cleared along with its timeline
// before the pattern is released.
void KnotTutor::releaseTutor() {
    lostRootListener.reset();
    counterTimeline.reset();
    counterCursor = nullptr;
    releasePattern();
    loaded = false;
}

void KnotTutor::showTutor(Node* holder) {
    TutorialBase::showTutor(holder);
    knotShown = false;
    counterNext = false;
    if (!layout) return;

    ShooterScene* scene = ShooterScene::getSceneInstance();
    Node* counter = scene && scene->root ? scene->root->findNode(kGoalCounter) : nullptr;
    if (ENGINE_CHECK(counter)) {
        const Vec2 world = counter->getWorldPosition();
        if (Node* hole = darkness ? darkness->getChildByName("counter_hole") : nullptr) pokeHoleAt(hole, world);
        placeAt(textPanel, world);
        placeAt(counterCursor, world);
    }
    // The text panel has just been put on the counter itself; this moves on from that starting
    // place, so it follows the placing of both.
    standClearOfBothHands();
    // The end of either hand's clip starts the next turn, which keeps the hands alternating
    // without a timer.
    for (Timeline* timeline : {cursorTimeline.get(), counterTimeline.get()}) {
        if (timeline) timeline->setClipEndCallback(kCursorShowAndFade, [this] { startCursoresAnim(); });
    }
    for (Node* hand : {cursor, counterCursor}) {
        if (hand) hand->setVisible(false);
    }
    // The hands start their turns while the layout is still hidden; onBallLostRoot makes it
    // visible.
    startCursoresAnim();
    layout->setVisible(false);
}

void KnotTutor::standClearOfBothHands() {
    // The hands take turns, so the card keeps clear of the one that is away too.
    std::vector<std::pair<Node*, bool>> shown;
    // Each hand's visibility is noted, forced on for the placing and then put back, so the turn in
    // progress is not disturbed.
    for (Node* hand : hands()) {
        if (!hand) continue;
        shown.emplace_back(hand, hand->isVisible());
        hand->setVisible(true);
    }
    standClear();
    for (auto [hand, visible] : shown) hand->setVisible(visible);
}

// counterNext is false after showTutor, so the order is knot hand, counter hand, knot hand. The
// flag flips after the choice, ready for the next clip end. A hand without a timeline gives no
// clip end and so no further turn.
void KnotTutor::startCursoresAnim() {
    Node* hand = counterNext ? counterCursor : cursor;
    Timeline* timeline = counterNext ? counterTimeline.get() : cursorTimeline.get();
    if (timeline) timeline->play(kCursorShowAndFade, false);
    if (hand) hand->setVisible(true);
    counterNext = !counterNext;
}

// Each freed bubble moves the hand to its own cell and restarts the closing delay: with bubbles
// lost at 0 and 0.4 s, a tap closes the screen from 1.9 s on.
void KnotTutor::onBallLostRoot(const BallItem* ball) {
    ShooterGame* game = ShooterScene::getShooterGame();
    if (!game || !layout) return;
    const Vec2 world = game->fieldToScreenPoint(ball->getGridPos());
    if (Node* hole = darkness ? darkness->getChildByName("knot_hole") : nullptr) pokeHoleAt(hole, world);
    placeAt(cursor, world);
    standClearOfBothHands();
    layout->setVisible(true);
    knotShown = true;
    elapsed = 0;
}

// Taps before a bubble has been freed, or within the delay after the last one, are ignored.
void KnotTutor::onClose() {
    if (knotShown && elapsed >= kCloseDelay) TutorialManager::getInstance()->hideCurretTutorial(this);
}

void KnotTutor::logComplete() {
    // The step is counted only when there is a current layer, but the event is logged either way.
    BaseGameScene* scene = GameController::getCurrentLayer();
    if (scene) ++scene->tutorialStepCount;
    SocialManager::getInstance()->logEventWithMapParam(
        "Tutorial_Finish", {{"name", getName()}, {"level", PlayerInventory::getActualLevel()}}, "fb_analytics");
}

// ---- The swap screen

BallSwapTutor* BallSwapTutor::create(const std::string& name) { return make<BallSwapTutor>(name); }

BallSwapTutor::BallSwapTutor(std::string name) : TutorialBase(std::move(name), {.once = true, .save = true}) {}

void BallSwapTutor::loadTutor() {
    loadPattern("res/tutorial/ball_swap_tutor", "cursore");
    gameStartListener = events().listen(kGameStart, [this] { onGameStart(); });
    loaded = true;
}

void BallSwapTutor::releaseTutor() {
    // The check captures this and may still be running if the screen goes before it was uncovered.
    unschedule(kUncoverCheck);
    gameStartListener.reset();
    releasePattern();
    loaded = false;
}

void BallSwapTutor::showTutor(Node* holder) {
    TutorialBase::showTutor(holder);
    playCursor(kCursorTap);
    // The layout stands its hole, hand and touch panel on the next bubble of a 3:4 screen; other screens move it.
    ShooterGame* game = ShooterScene::getShooterGame();
    Node* next = game ? game->getCannonPlace(1) : nullptr;
    Node* hole = darkness ? darkness->getChildByName("hole") : nullptr;
    // Without the next bubble's place or the hole, the layout keeps its own positions and the
    // hidden wait below is skipped.
    if (!next || !hole) return;
    const Vec2 world = next->getWorldPosition();
    pokeHoleAt(hole, world);
    placeAt(cursor, world);
    placeAt(touchPanel, world);
    // It comes with the level, under the level's banner and whatever follows it, where it could be neither read nor
    // tapped: it waits unseen until the field has started and nothing stands over it.
    layout->setVisible(false);
    schedule(kUncoverCheck, {}, [this](float) { showWhenUncovered(); });
}

// Runs repeatedly until the field's physics is active, no window is open and no comic plays. It
// then stops itself, so the reveal happens once, and the card is placed after the layout is
// visible.
void BallSwapTutor::showWhenUncovered() {
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!game || !game->isGamePhysicActive()) return;
    if (!WindowController::isEmpty() || ComicsController::getInstance()->isPlaying()) return;
    unschedule(kUncoverCheck);
    layout->setVisible(true);
    standClear();
}

// Charges the first two level colours in list order: a list of three gives its first and second, a
// single colour is charged once and an empty list charges nothing.
void BallSwapTutor::onGameStart() {
    ShooterGame* game = ShooterScene::getShooterGame();
    if (!game || !isActive()) return;
    const ColorList& colors = game->getLevelColors();
    for (size_t i = 0; i < std::min<size_t>(colors.size(), 2); ++i) game->chargeColorBall(colors[i]);
}

// The screen closes even when there is no scene to swap in.
void BallSwapTutor::clickOnSwap() {
    if (ShooterScene* scene = ShooterScene::getSceneInstance()) scene->callBallSwap();
    TutorialManager::getInstance()->hideCurretTutorial(this);
}

// The life of the field: construction, the start and the reset of an attempt, the frame, and the teardown.
#include "shooter/field/ShooterGame.h"

#include "data/GameData.h"
#include "data/UserProfileSave.h"
#include "game/events/ActiveComboEventContent.h"
#include "game/events/ComboData.h"
#include "game/events/EventsController.h"
#include "shooter/balls/BallDummy.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/balls/BallGravity.h"
#include "shooter/balls/BallIceBlock.h"
#include "shooter/balls/BallVultureNest.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/AimLine.h"
#include "shooter/field/BallFactory.h"
#include "shooter/field/GenerateMatrix.h"
#include "shooter/field/OctopusSprite.h"

using namespace engine;
using namespace shooter_event;

namespace {

constexpr int kUpdatePriority = 2;  // after the shots have moved
constexpr int kFooterZ = -1;
constexpr int kBossZ = 100;
constexpr float kFloorY = 90;

void readTuning() {
    constexpr int kUsualShotsToAttack = 3;
    GameData* config = GameData::getInstance();
    const int shotsToAttack = config->getIntParam("shoots_to_boss_attack");
    // A configured value below 1 gives way to the usual three shots.
    BossBall::SHOOTS_TO_ATTACK = shotsToAttack < 1 ? kUsualShotsToAttack : shotsToAttack;
    BallGravity::GRAVITY_FORCE = config->getIntParam("magnet_gravity");
    BallGravity::MAGIC_CONSTANT = static_cast<float>(config->getDoubleParam("gravity_radius_coeff"));
    BallGhost::BALLS_CAPTURED_MAX_COUNT = static_cast<uint8_t>(config->getIntParam("ghost_ball_max_balls_count"));
    BallGhost::ACTIVATION_MOVES_COUNT = static_cast<uint8_t>(config->getIntParam("ghost_ball_activation_moves"));
}

bool isComboEventCounting() {
    auto* content = EventsController::getInstance()->getActiveComboContent();
    return content && content->checkCalculate();
}

/// Listens to an event that means nothing without its payload.
template <class Content, class Handler>
Listener listenFor(const char* name, Handler handler, int priority = 1) {
    const auto unpack = [handler](const Event& event) {
        if (Content* content = event.get<Content>()) handler(content);
    };
    return events().listen(name, EventDispatcher::Callback(unpack), priority);
}

}  // namespace

ShooterGame* ShooterGame::create(Node* layout) {
    ShooterGame* game = make<ShooterGame>(*layout);
    game->init(*layout);
    return game;
}

ShooterGame::ShooterGame(const Node& layout)
    : cannon(layout), queue(GameData::getInstance()->getIntParam("max_same_color_balls")) {}

ShooterGame::~ShooterGame() = default;

void ShooterGame::init(Node& layout) {
    setName("ShooterGame");
    layout.require("game_field")->addChild(this);
    bossPlace = layout.require("boss_place")->getPosition();
    cannonPos = cannon.getPlace(0)->getPosition();
    // The last number is a height, not a top edge, so the floor is subtracted: the area runs from
    // y = 90 up to FIELD_TOP_SCREEN.
    visibleRect = {0, kFloorY, layout.getContentSize().width, FIELD_TOP_SCREEN - kFloorY};

    createNodes(layout);
    createBorders(layout);
    listenToTouches(layout);
    listenToEvents();
    readTuning();
    // Stays null when no combo event is counting at this moment, which is why startGame and
    // resetGame test it before clearing it.
    if (isComboEventCounting()) comboData = std::make_unique<ComboData>();
}

void ShooterGame::createNodes(const Node& layout) {
    centerNode = Node::create();
    centerNode->setName("_centerNode");
    addChild(centerNode);

    holder = HolderSprite::create();
    holder->setName("_ballHolder");
    holder->setPhysicsBody(PhysicsBody::create());
    // Physics must not move the holder; its position belongs to the scroll and its turning to the
    // centre node.
    holder->getPhysicsBody()->setDynamic(false);
    centerNode->addChild(holder);
    placeHolder();

    // Only loaded here. showFooter attaches it at each start outside a boss level, because
    // removeAllBalls empties the holder.
    footer = loadLayoutOrEmpty("res/ui/footer_top");
    footer->setPosition(FIELD_WIDTH / 2, BallItem::BALL_DIAM / 2);

    // Places count from 1 in the layout but from 0 in the vector, so octopuses[0] sits at oct_1
    // and lines up with level.octopuses[0].
    for (int place = 1; place <= LevelData::kOctopusPlaces; ++place) {
        octopuses.emplace_back(OctopusSprite::create(place, layout.require(format("oct_%i", place))));
    }
    aimLine = AimLine::create(layout.require("fx_circle"));
    addChild(aimLine);
    boosters = BoosterBehaviour::create();
    addChild(boosters);
}

void ShooterGame::listenToEvents() {
    // The bound handlers hold a plain pointer to this game, so the listeners must not outlive it;
    // clear drops them first.
    const auto to = [this](auto handler) { return std::bind_front(handler, this); };
    listeners.push_back(listenFor<BallItem>(kBallPlaced, to(&ShooterGame::onBallPlaced), kMatchesTheShot));
    listeners.push_back(listenFor<BallItem>(kEmitterShoot, to(&ShooterGame::onAfterEmitterShoot)));
    listeners.push_back(listenFor<BallGhost>(kCatchEmitterBall, to(&ShooterGame::catchEmmiterBallTo)));
    listeners.push_back(listenFor<BallGhost>(kPushEmitterBall, to(&ShooterGame::pushEmmiterBallsFrom)));
    listeners.push_back(listenFor<BallIceBlock>(kAppearanceIceBlock, to(&ShooterGame::appearanceIceBlock)));
    listeners.push_back(listenFor<BallVultureNest>(kActivateVultureNest, to(&ShooterGame::activateVultureNestBalls)));
    listeners.push_back(
        listenFor<CloneRequest>(kBallCloneNeeded, [this](auto* clones) { onBallCloneNeeded(*clones); }));
    // Unlike those above, this listener and the next call their handlers even when the event has
    // no bubble, so both handlers have to accept null.
    listeners.push_back(
        events().listen(kBallDisplaced, [this](const Event& e) { onBallDisplaced(e.get<BallItem>()); }));
    listeners.push_back(events().listen(kBallLostRoot, [this](const Event& e) { onBallLostRoot(e.get<BallItem>()); }));
    listeners.push_back(events().listen(kActivateGhostBall, [this] { activateGhostBalls(); }));
    listeners.push_back(events().listen(kGenerateIceBlock, [this] { generateIceBlock(); }));
}

// Keeps a copy from which startGame builds the field. It must be called before the first start;
// resetGame leaves the copy alone, so the same level can be started again.
void ShooterGame::initWithLevelData(const LevelData& data) {
    level = data;
    spentResources.clear();
}

bool ShooterGame::isPiranhaEnabled() const { return ENGINE_CHECK(boosters) && boosters->isPiranhaEnabled(); }

bool ShooterGame::isPiranhaActing() const { return boosters && boosters->isPiranhaActing(); }

// Expects an empty field, as after construction or resetGame, since nothing here removes old
// bubbles. The bubbles are built first, because the boss's centring, the record of the top row and
// the root bubbles are all taken from them.
void ShooterGame::startGame(bool keepFileColors) {
    if (!isBossMode()) showFooter();
    buildField(keepFileColors);
    shotsLeft = level.stackSize;
    logicWanted = restarted;
    ready = false;
    // Stops the spin and puts the holder at rest, so it has to come before centerOnBoss, which
    // sets both anew for a boss level.
    placeHolder();
    if (isBossMode()) centerOnBoss();

    // Row 0 is even and thus has all eleven columns, so each index here is a cell inside the
    // walls.
    for (int col = 0; col < hex::kColumns; ++col) topRowOccupied[col] = getBallFromField({col, 0}) != nullptr;
    checkField();
    updateRootBalls();

    if (comboData) comboData->clear();
    queue.clear();
    updateStack();
    events().dispatch(kBallCheckComplete);
    dispatchUpdateUi();

    for (size_t i = 0; i < octopuses.size(); ++i) {
        // hide stops running actions and switches the body off, which reset does not do; reset
        // then hides the octopus without waiting for the slide. A following show cancels that
        // slide and starts from above the screen.
        octopuses[i]->hide();
        octopuses[i]->reset(false);
        if (level.octopuses[i]) octopuses[i]->show(OCTOPUS_PLAIN, {});
    }
    GameData::getInstance()->resetCombo();
    events().dispatch(kGameStart);
    scheduleUpdate(kUpdatePriority);
}

void ShooterGame::showFooter() {
    holder->addChild(footer, kFooterZ);
    for (int col = 0; col < hex::kColumns; ++col) {
        Node* marker = footer->require(format("place%i", col));
        marker->setVisible(level.mode == LevelMode::Classic);
        // Stopped on hidden markers too, and before the timeline is started, so that a repeated
        // start does not pile up animations.
        marker->stopAllActions();
        if (marker->isVisible()) Timeline::runOn(marker, "res/ui/footer_node")->gotoFrameAndPlay(0);
    }
}

void ShooterGame::buildField(bool keepFileColors) {
    // Recolouring needs both the player's setting and a caller that does not insist on the file's
    // colours.
    const bool recolor = !keepFileColors && UserProfileSave::getInstance()->grandom_field;
    GenerateMatrix generated(level.columns, level.rows);
    levelColors.clear();
    for (const BallData& entry : level.balls) {
        if (!isColoredKind(entry.type)) continue;
        addDistinctColor(levelColors, entry.color);
        // All coloured bubbles have to be handed over before the colours are generated, hence one
        // pass to collect them and a second to create the bubbles.
        if (recolor) generated.addBall(entry.color, entry.type, entry.cell);
    }
    if (recolor) levelColors = generated.generateRandomBallsToField(levelColors);

    // A copy, because its colour may be replaced; level keeps the file's colours for the next
    // attempt.
    for (BallData entry : level.balls) {
        if (const GenerateBall* recolored = generated.getBall(entry.cell)) entry.color = recolored->color;
        if (BallItem* ball = createLevelBall(entry, level.boss.id)) placeLevelBall(ball);
    }
    // Counts entries of the level, not occupied cells, so a bubble that covers several cells
    // counts once.
    ballCount = static_cast<int>(level.balls.size());
    updateVulturesZOrder();
    analysisCombinations();
}

void ShooterGame::placeLevelBall(BallItem* ball) {
    const Cell cell = ball->getGridPos();
    holder->addChild(ball);
    ball->setPlaced(true);
    addBallOnField(ball, cell);
    registerKind(ball);
    // Remembered for centerOnBoss, which can therefore run only after the field is built.
    if (auto* levelBoss = dynamic_cast<BossBall*>(ball)) {
        boss = levelBoss;
        bossCell = cell;
    }
    // Each further cell that a large bubble covers gets a dummy that names it as owner, so a
    // lookup in that cell finds the bubble instead of a gap.
    for (const Cell covered : ball->getOccupiedCells()) {
        BallDummy* placeholder = BallDummy::create(covered.col, covered.row);
        placeholder->setOwner(ball);
        placeholder->setPlaced(true);
        addBallOnField(placeholder, covered);
    }
}

void ShooterGame::placeHolder() {
    spin.setConstantRate(0);
    centerNode->setRotation(0);
    centerNode->setPosition(bossPlace);
    // Before the position is set, or the rest of a running scroll would carry the holder away from
    // it.
    holder->stopScrolling();
    // Cancels the centre node's own offset: with bossPlace.x at 320 the holder lies at -320, so
    // column positions start at x = 0 of the field.
    holder->setPosition(-bossPlace.x, getRestY());
    holder->resume();
}

void ShooterGame::centerOnBoss() {
    if (boss) {
        boss->initWithData(level.boss);
        boss->setLocalZOrder(kBossZ);
        // Brings the boss onto the centre node's origin, the point around which the field spins: a
        // boss at (300, -200) puts the holder at (-300, 200).
        holder->setPosition(-boss->getPosition());
        measureDistancesFrom(boss);
    }
    spin.setConstantRate(level.rotation);
    ready = true;
}

void ShooterGame::update(float dt) {
    // The request is taken out before it is carried out, so one that arrives during the cloning is
    // kept for the next frame instead of being erased.
    if (const auto request = std::exchange(cloneRequest, std::nullopt)) cloneBall(*request);
    if (lastShotTimerOn) checkLastBallFlyingTime(dt);
    fallingCount = std::max(fallingCount, 0);
    // Stops at zero, so a long frame leaves no negative rest behind.
    shotCooldown = std::max(shotCooldown - dt, 0.0f);
    if (shotInProgress && !flyingShot) activateShot();
    if (phase == Phase::Ending) finishLevel(dt);
    updatepath(false);
    turnField(dt);
}

void ShooterGame::resetGame(bool isRestart) {
    restarted = isRestart;
    // Timers and the frame update stop before anything is taken apart; startGame schedules the
    // update again.
    unscheduleAll();
    unscheduleUpdate();
    removeAllBalls();
    resetCannon();
    resetShotFlags();
    hints.reset();
    stepTasks.clear();
    moving = false;

    phase = Phase::Running;
    endTimer = 0;
    score = 0;
    goalProgress = 0;
    successfulShots = 0;
    ballsInBarrels = 0;
    additionalPurchases = 0;
    spentResources.clear();
    if (comboData) comboData->clear();
    removeMultiplier(LevelData::kOctopusPlaces);
}

void ShooterGame::removeAllBalls() {
    clearCombinations();
    // Walks over a copy, since removing a child changes the list. This takes bubbles that hang
    // directly on the game, and leaves the centre node, the aim line and the boosters in place.
    for (Node* child : Children(getChildren())) {
        if (dynamic_cast<BallItem*>(child)) child->removeFromParent();
    }
    holder->removeAllChildren();
    // The layers and the lists by kind refer to the bubbles just removed, so they have to be
    // emptied together with the holder. A new list of bubbles needs its line here as well.
    for (auto& layer : layers) layer.clear();
    dropQueue.clear();
    cloneRequest.reset();
    boss.reset();
    bossCell = hex::kNowhere;
    scratchies.clear();
    ghosts.clear();
    diamonds.clear();
    nests.clear();
    vultures.clear();
    iceBlocks.clear();
    ballCount = 0;
    fallingCount = 0;
}

void ShooterGame::resetShotFlags() {
    // Goes first, so that the values set below stand whatever it does to them.
    endShot();
    resetLastShotTimer();
    matchCount = 0;
    removedCount = 0;
    dropHappened = dropGuard = bonusGuard = inPlacement = krakenShot = keepCombo = bossSpawnMark = false;
    ghostActivated = iceGenerating = comboEventAnimating = false;
}

void ShooterGame::clear() {
    // First, so that events sent during the teardown no longer reach a field that is half gone.
    listeners.clear();
    hints.reset();
    removeAllBalls();
    cannon.clear();
    boosters->reset();
    // The octopuses are children of their places in the layout, so removing the game would leave
    // them behind. The barrels remain and lose only their bodies.
    for (OctopusSprite* octopus : octopuses) octopus->removeFromParent();
    for (Node* barrel : barrels) barrel->setPhysicsBody(nullptr);
    // Last, because this may release the final reference to the game; no member may be touched
    // after it.
    removeFromParent();
}

// What a shot does once it has landed: the flood, the check of the field, and the queue of bubbles to clear.
#include "data/AudioData.h"
#include "game/events/ComboData.h"
#include "quests/QuestController.h"
#include "shooter/balls/BallDummy.h"
#include "shooter/balls/BallVultureNest.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;
using namespace shooter_event;

namespace {

// Goes to touch together with COLOR_NONE to take a mark back. The flood passes distances from 1 up
// and queueDrop passes 0, so -1 cannot be mistaken for either.
constexpr int kResetDistance = -1;

// The tests run from the largest count down, so each count gets the highest pattern it reaches: 6
// fails the first test and gives the pattern of five.
const char* landingSound(int matchCount) {
    if (matchCount >= 7) return "SevenBubblesPattern";
    if (matchCount >= 5) return "FiveBubblesPattern";
    return matchCount >= ShooterGame::kMinGroup ? "BubblePopped" : "BubbleSticked";
}

// Bonus shots pass this test, so they too go through matchShot and its drop queue.
bool canMatch(const BallItem* shot) {
    const BALL_TYPE type = shot->getType();
    return !shot->removed && type != BALL_CHAMELEON && type != BALL_EMPTY && type != BALL_SCRATCHY;
}

}  // namespace

void ShooterGame::onBallPlaced(BallItem* shot) {
    // Read before the shot is settled, because settling can stop its flight or take it off the
    // field, and the spin and the piranha need both values afterwards.
    const Vec2 landing = fieldToScreenPoint(shot->getGridPos());
    const Vec2 direction = shot->getDirection();
    // Reset before settling and not after, since setKeepCombo may be called while the shot takes
    // effect.
    keepCombo = false;
    removedCount = 0;
    if (shot->isPlaced()) {
        settleShot(shot);
    } else {
        endShotWithoutCell(shot);
    }

    pushSpin(landing, direction);
    if (shot->getType() == BALL_PLAIN) boosters->updatePiranha(BALL_PLAIN, shot->getBallColor(), matchCount, landing);
    // Waits for parseStepTasks, which runs once the field has come to rest. The count is captured
    // by value, so it stays that of this shot even if the field changes before then.
    stepTasks.emplace_back(
        [this, left = ballCount] { boosters->incBallPlaced(static_cast<int>(level.balls.size()), left); });
    AudioData::playSnd(landingSound(matchCount));

    // Cleared only now, because updateMultiplier reads krakenShot during the field check inside
    // settleShot.
    keepCombo = bossSpawnMark = krakenShot = false;
    endShot();
}

void ShooterGame::settleShot(BallItem* shot) {
    const BONUS_BALLS bonus = shot->getBonusType();
    // Holds the count without the shot, while ballCount now includes it; matchShot compares the
    // two.
    const int countBefore = ballCount++;
    holder->addChild(shot);
    // The shot must be on the field before matching: the flood looks up the bubble at its origin
    // cell and counts the shot itself on the way back.
    addBallOnField(shot, shot->getGridPos());
    if (bonus == BONUS_KRAKEN) krakenShot = true;

    // A shot that cannot match must not inherit the count of the one before.
    matchCount = 0;
    if (canMatch(shot)) matchShot(shot, countBefore);
    if (matchCount >= kMinGroup) removedCount += matchCount;
    if (shot->getType() == BALL_BONUS) {
        clearBallOnField(shot);
        fallingCount += shot->onLostRoot(true, false);
    }
    // Comes after removedCount is raised, so a combo that is merely kept makes checkField see a
    // group without adding bubbles to the removed ones.
    if (keepCombo) matchCount = kMinGroup;

    checkField();
    checkStack();
    events().dispatch(bonus == BONUS_BULLET ? kCannonBallCheckComplete : kBallCheckComplete);
    // The check may have burst the shot itself; only one that is still in its cell comes to rest.
    if (!shot->lost && shot->isPlaced()) {
        shot->setPlaced(true);
        shot->stopFlight();
    }
    if (isBossMode() && boss) boss->addBall();
}

// The drop queue normally runs a field check of its own, so a group bursts here, under the guards.
// The later check in settleShot finds matchCount still high and then awards the multiplier, which
// therefore rises once and not twice.
void ShooterGame::matchShot(BallItem* shot, int countBefore) {
    matchCount = touchCellNeighbours(shot->getGridPos(), shot->getBallColor(), 0);
    // bonusGuard keeps updateMultiplier from acting on this inner check and inPlacement keeps
    // checkWin out of it, since the shot is not fully settled.
    bonusGuard = inPlacement = true;
    processDropQueue();
    // A shot without a group still succeeds if it cost the field bubbles. With 40 before it there
    // are 41 with it; an end at 39 counts, an end at 40 does not.
    if (shot->getType() == BALL_PLAIN && (matchCount >= kMinGroup || ballCount < countBefore)) {
        ++successfulShots;
    } else {
        analysisCombinations();
    }
    bonusGuard = inPlacement = false;
}

void ShooterGame::endShotWithoutCell(BallItem* shot) {
    const bool isBonus = shot->getType() == BALL_BONUS;
    // A bonus that left the field counts as a group, so it is not punished as a miss, unless
    // lightning killed it. Any other shot without a cell is a miss.
    matchCount = isBonus && !shot->killedByLightning ? kMinGroup : 0;
    checkStack();
    if (isBossMode() && boss) boss->addBall();
    // A bonus that hit nothing neither earns nor costs a multiplier: with its group count, the
    // guard makes updateMultiplier return early.
    if (isBonus && !shot->hasHit()) bonusGuard = true;
    flyingShot.reset();
    shot->removeFromParent();
    checkField();
    bonusGuard = false;
    events().dispatch(kBallCheckComplete);
}

void ShooterGame::endShot() {
    flyingShot.reset();
    shotInProgress = false;
}

// With a bubble, only the change is noted and the next check deals with it. With null the check
// runs at once, with no match counted, and the shot ends.
void ShooterGame::onBallDisplaced(BallItem* ball) {
    dropHappened = true;
    if (ball) return;
    dispatchUpdateUi();
    matchCount = 0;
    checkField();
    events().dispatch(kBallCheckComplete);
    endShot();
}

void ShooterGame::setKeepCombo(bool keep) {
    keepCombo = keep;
    matchCount = std::max(matchCount, kMinGroup);
}

// The shot is counted when the flood comes back to its cell, so a lone shot gives 0 and a group of n gives n.
// Depth first, in the order and at the distances of a recursive flood, but on a stack of its own: a group may be as
// large as a file makes it. A bubble that joins is marked touched, so none is counted twice.
int ShooterGame::touchCellNeighbours(Cell cell, COLOR_BALLS color, int depth) {
    // Only a call at depth 0 sets the origin; a call at a greater depth goes on with the origin of
    // the flood before it.
    if (depth == 0) floodOrigin = cell;
    struct Visit {
        Cell cell;
        int depth;
        int side = 0;
        Cell sideCell;
        BallList balls;  // of the side's cell, as they were when the flood reached it
        size_t next = 0;
    };
    std::vector<Visit> visits{{.cell = cell, .depth = depth}};
    int matched = 0;
    while (!visits.empty()) {
        Visit& visit = visits.back();
        // A new visit has no bubbles and next at 0, so it passes this test and moves straight to
        // its first side.
        if (visit.next == visit.balls.size()) {
            if (visit.side == hex::kSides) {
                visits.pop_back();
                continue;
            }
            visit.sideCell = hex::neighbours(visit.cell)[visit.side++];
            visit.balls = getBallsFromField(visit.sideCell);
            visit.next = 0;
            continue;
        }
        BallItem* ball = visit.balls[visit.next++];
        // For a shot A beside B, and B beside C, all of one colour: B joins at distance 1, then A
        // and C at 2, which makes 3.
        if (ball->isTouched() || !ball->touch(color, getBallFromField(floodOrigin), visit.depth + 1)) continue;
        ++matched;
        // Copied out first, because push_back may move the vector's storage and leave `visit`
        // dangling; it must not be used after the push.
        const Visit further{.cell = visit.sideCell, .depth = visit.depth + 1};
        visits.push_back(further);
    }
    return matched;
}

// The order matters: touched bubbles burst first, then what hung from them falls, then the queue
// is emptied. Only after that does updateFieldOffset recount the bubbles and colours, which the
// goals and checkWin read.
void ShooterGame::checkField() {
    const bool groupBurst = matchCount >= kMinGroup;
    burstTouchedBalls(groupBurst);
    if (groupBurst || dropHappened) dropUnrootedBalls();
    updateMultiplier(groupBurst, dropHappened);
    if (comboData && std::exchange(comboData->newCombo, false)) events().dispatch(kComboEventShow);
    dropQueuedBalls();

    updateFieldOffset();
    if (isBossMode()) updateBossGoal();
    if (level.mode == LevelMode::Classic) updateTopRowGoal();
    dispatchUpdateUi();
    if (!inPlacement) checkWin();
    dropHappened = false;
}

void ShooterGame::burstTouchedBalls(bool groupBurst) {
    // Works on a snapshot, since bursting takes bubbles off the layer. The test of the cell passes
    // over those that an earlier burst has already removed.
    for (const auto& [cell, ball] : layers[BallItem::kMainLayer].snapshot()) {
        if (!ball->isTouched() || !isInCell(ball, cell)) continue;
        // The mark is cleared even when nothing bursts, or the next flood would skip this bubble.
        // Without a group, coloured bubbles stay, but touched ones without a colour still go.
        ball->touch(COLOR_NONE, nullptr, kResetDistance);
        if (!groupBurst && ball->hasColor()) continue;
        bookPoints(ball);
        takeOffGrid(ball);
        ball->onLostRoot(false, false);
        if (ball->isPlainColored()) {
            QuestController::getInstance()->UpdateQuest(QuestType::BallsOfColor,
                                                        {.color = ball->getBallColor(), .count = 1});
        }
    }
}

void ShooterGame::dropUnrootedBalls() {
    const auto balls = layers[BallItem::kMainLayer].snapshot();
    // All marks must be off before the walk, which takes a rooted bubble for one already visited
    // and would not go on from it.
    for (const auto& [cell, ball] : balls) ball->rooted = false;
    updateRootBalls();

    int fallen = 0;
    for (const auto& [cell, ball] : balls) {
        // A vulture does not fall by itself: its fate is decided with its nest, in
        // replaceVultureNest.
        if (ball->rooted || !isInCell(ball, cell) || ball->getType() == BALL_VULTURE) continue;
        if (auto* nest = dynamic_cast<BallVultureNest*>(ball.get())) {
            replaceVultureNest(nest);
            continue;
        }
        takeOffGrid(ball);
        // True means the bubble is now falling and is counted as such; one that does not fall
        // scores at once.
        if (ball->onLostRoot(true, false)) {
            ++fallingCount;
            ++fallen;
        } else {
            bookPoints(ball);
        }
        ++removedCount;
    }
    events().dispatch(kBallsStartFall, fallen);
}

void ShooterGame::updateRootBalls() {
    if (isBossMode()) {
        updateChildRoot(bossCell);
    } else {
        for (int col = 0; col < hex::kColumns; ++col) updateChildRoot({col, 0});
    }
}

// The mark `rooted` is the walk's visited set, and the walk keeps its own stack: a field may be as tall as a file.
void ShooterGame::updateChildRoot(Cell cell) {
    std::vector<Cell> pending{cell};
    while (!pending.empty()) {
        const Cell next = pending.back();
        pending.pop_back();
        // Every layer passes the hold on, so a bubble in the main layer may hang from one in
        // another. Only a newly marked bubble adds neighbours, which is what ends the walk.
        for (const auto& layer : layers) {
            BallItem* ball = layer.at(next);
            if (!ball || ball->rooted) continue;
            ball->rooted = true;
            std::ranges::copy(hex::neighbours(next), std::back_inserter(pending));
        }
    }
}

void ShooterGame::updateBossGoal() {
    const auto* levelBoss = dynamic_cast<const BossBall*>(getBallFromField(bossCell));
    if (!levelBoss) return;
    if (!levelBoss->useArmor()) {
        if (ballCount == 1) ++goalProgress;
    } else if (fieldColors.empty() && shotsLeft > 0) {
        // The fight goes on around a bare boss, so the queue needs a colour to draw.
        fieldColors.push_back(clampColor(queue.active().color));
    }
}

void ShooterGame::updateTopRowGoal() {
    for (int col = 0; col < hex::kColumns; ++col) {
        const bool occupied = getBallFromField({col, 0}) != nullptr;
        // The exchange stores the new state and yields the old, so the event goes out only when a
        // column turns from occupied to empty. The goal below is recounted, so it drops again if a
        // column is refilled.
        if (std::exchange(topRowOccupied[col], occupied) && !occupied) {
            events().dispatch(kBallLostRoot, BallDummy::create(col, 0));
        }
    }
    goalProgress = static_cast<int>(std::ranges::count(topRowOccupied, false));
}

void ShooterGame::queueDrop(BallItem* ball, bool fall, const BallItem* cause) {
    ball->queuedForDrop = true;
    dropQueue.push_back({ball, fall});
    // The flag and the entry are in place first: if touch leads to more queueing,
    // addDropBallsToQueue skips this bubble and newcomers line up behind it.
    ball->touch(COLOR_NONE, cause, 0);
}

void ShooterGame::addDropBallsToQueue(const BallList& balls, bool fall, const BallItem* cause) {
    for (BallItem* ball : balls) {
        if (!ball->queuedForDrop) queueDrop(ball, fall, cause);
    }
}

void ShooterGame::removeDropBallsToQueue(BallItem* ball) {
    const auto entry = std::ranges::find_if(dropQueue, [ball](const Drop& drop) { return drop.ball == ball; });
    if (entry != dropQueue.end()) dropQueue.erase(entry);
}

bool ShooterGame::dropBallOnCord(Cell cell, bool fall, const BallItem* cause) {
    BallList balls = getBallsFromField(cell);
    std::erase_if(balls, [](const BallItem* ball) { return !ball->canBeCleaned(); });
    for (BallItem* ball : balls) queueDrop(ball, fall, cause);
    processDropQueue();
    // The check inside processDropQueue ends by clearing this flag, so it is set again for the
    // next one.
    dropHappened = true;
    checkField();
    return !balls.empty();
}

void ShooterGame::processDropQueue() {
    // A nested call finds the guard already set and only empties the queue, leaving the check to
    // whoever set it.
    const bool insideCheck = std::exchange(dropGuard, true);
    dropBalls();
    dropHappened = true;
    if (!insideCheck) checkField();
    dropGuard = false;
}

// The queue may hold bubbles that others hang from, and those must not stay in the air until the next check.
void ShooterGame::dropQueuedBalls() {
    // A pass may drop bubbles, which leaves others unrooted, whose fall may queue more. The loop
    // ends when emptying the queue no longer changes the size of the layer.
    for (auto left = layers[BallItem::kMainLayer].size();;) {
        dropBalls();
        if (layers[BallItem::kMainLayer].size() == left) return;
        dropUnrootedBalls();
        left = layers[BallItem::kMainLayer].size();
    }
}

// A bubble that goes off adds to the queue while it is being emptied.
void ShooterGame::dropBalls() {
    while (!dropQueue.empty()) {
        const auto [ball, fall] = dropQueue.front();
        dropQueue.pop_front();
        // A bubble can be queued more than once or be lost while it waits; it must not score or be
        // subtracted a second time.
        if (!ball->canBeCleaned() || ball->lost || ball->dropped) continue;

        if (ball->getType() != BALL_ANIMAL) bookPoints(ball);  // a kitten scores when it is freed
        // A bubble that spans several cells has placeholders in them, which must leave with it or
        // the cells would stay occupied.
        for (const Cell cell : ball->getOccupiedCells()) {
            BallItem* placeholder = getBallFromField(cell);
            if (!dynamic_cast<BallDummy*>(placeholder)) continue;
            clearBallOnField(placeholder);
            placeholder->onLostRoot(true, false);
        }
        takeOffGrid(ball);
        --ballCount;
        // Marked before onLostRoot, which can queue further bubbles, this one among them.
        ball->dropped = true;
        fallingCount += ball->onLostRoot(fall, false);
    }
}

void ShooterGame::burnEffect(Vec2 fieldPoint) {
    constexpr char kLayout[] = "fireball/blackball_appearence_anim";
    constexpr int kAshZ = 500;
    Node* ash = loadLayoutOrEmpty(kLayout);
    // Goes through world space because the ash is a child of this node and not of the holder that
    // the point belongs to.
    ash->setPosition(convertToNodeSpace(holder->convertToWorldSpace(fieldPoint)));
    ash->setScale(1.4f);
    addChild(ash, kAshZ);

    Timeline* timeline = Timeline::runOn(ash, kLayout);
    timeline->setTimeSpeed(1.5f);
    timeline->play("ash_flash", false);
    ash->runAction(act::sequence(act::delay(1.0f), act::removeSelf()));
}

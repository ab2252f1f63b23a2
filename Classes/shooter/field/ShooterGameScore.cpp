// Points, the octopuses that multiply them, and the end of a level.
#include "data/AudioData.h"
#include "data/GameData.h"
#include "game/base/GameResource.h"
#include "game/events/ComboData.h"
#include "shooter/balls/BallVultureNest.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/OctopusSprite.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;
using namespace shooter_event;

namespace {

constexpr int kLabelZ = 600;  // together and above the bubbles, so that they are drawn in one go
constexpr float kLabelTime = 0.5f;
constexpr Color3B kLabelOutline{62, 36, 22};
// Less than the distance between two cells: only points earned at the same spot, such as an octopus or a barrel's
// mouth, join.
constexpr float kJoiningDistance = 36;
constexpr float kHalfBarrel = 70;
constexpr int kOctopusesLostByMiss = 2;
constexpr float kEndDelay = 3.0f;

}  // namespace

void ShooterGame::dispatchUpdateUi() { events().dispatch(kUpdateUi, getProgress(false)); }

void ShooterGame::bookPoints(const BallItem* ball) { addScalablePoints(ball->getPoints(), ball->getWorldCenter()); }

/// The label starts again from where it started, with its motion still to run; the caller runs it.
Label* ShooterGame::addPoints(int points, Vec2 worldPoint, float fontSize) {
    // Taken in 64 bits, so that no run of points turns the score negative.
    score = static_cast<int>(std::clamp<int64_t>(int64_t{score} + points, 0, std::numeric_limits<int>::max()));
    const Vec2 start = convertToNodeSpace(worldPoint);
    // Labels that have finished are dropped before the search, so new points cannot join one that
    // is no longer shown.
    std::erase_if(floatingPoints,
                  [](const FloatingPoints& floating) { return !floating.label || !floating.label->getParent(); });
    const auto joined = std::ranges::find_if(floatingPoints, [&](const FloatingPoints& floating) {
        // Compares starting points, since a label moves while it is shown. The font size must
        // match exactly, which keeps scaled points (24) apart from moving ones (28).
        return floating.fontSize == fontSize && floating.start.distance(start) < kJoiningDistance;
    });
    Label* label = nullptr;
    if (joined != floatingPoints.end()) {
        label = joined->label.get();
        joined->points =
            static_cast<int>(std::clamp<int64_t>(int64_t{joined->points} + points, 0, std::numeric_limits<int>::max()));
        // Stops the pending removal along with the motion. Points of 20 and then 30 at one spot
        // thus become a single +50 whose motion begins anew.
        label->stopAllActions();
        label->setString(format("+%i", joined->points));
    } else {
        label = Label::create(
            format("+%i", points),
            {.font = "res/fonts/Heavy.ttf", .fontSize = fontSize, .outlineColor = kLabelOutline, .outlineWidth = 2});
        addChild(label, kLabelZ);
        floatingPoints.push_back({label, start, fontSize, points});
    }
    label->setPosition(start);
    events().dispatch(kUpdateUi, getProgress(isGameWinResult()));
    return label;
}

void ShooterGame::addScalablePoints(int points, Vec2 worldPoint) {
    Label* label = addPoints(points, worldPoint, 24);
    // Also needed for a joined label, whose scale may have been left anywhere by the stopped
    // motion.
    label->setScale(0);
    label->runAction(act::sequence(
        act::spawn(act::ease(easing::elasticOut, act::scaleTo(kLabelTime, 1)), act::moveBy(kLabelTime, {0, 20})),
        act::removeSelf()));
}

void ShooterGame::addMovablePoints(int points, Vec2 worldPoint) {
    addPoints(points, worldPoint, 28)->runAction(act::sequence(act::moveBy(kLabelTime, {0, 50}), act::removeSelf()));
}

void ShooterGame::addPointsFromBarrel(const Node* node) {
    // A barrel's node stands at its right edge.
    const float x = node->getWorldPosition().x;
    // Takes the first barrel whose right edge is not left of the node, which needs the barrels in
    // order from left to right. With edges at 200, 400 and 600, x = 350 gives barrel 2; beyond 600
    // nothing is counted.
    const auto barrel =
        std::ranges::find_if(barrels, [x](const Node* edge) { return x <= edge->getWorldPosition().x; });
    if (barrel == barrels.end()) return;
    const int number = static_cast<int>(barrel - barrels.begin()) + 1;

    ++ballsInBarrels;
    // The player's own shot is counted in the barrel but earns no points there; other bubbles, and
    // nodes that are no bubble, do.
    if (const auto* ball = dynamic_cast<const BallItem*>(node); !ball || !ball->wasCurrentShot) {
        const Vec2 mouth = (*barrel)->getPosition() - Vec2(kHalfBarrel, 0);
        addMovablePoints(GameData::getInstance()->getBarrelPoints(number),
                         (*barrel)->getParent()->convertToWorldSpace(mouth));
        barrelEffects->require<Armature>(format("glow_%i", number))->play("Animation1", false);
    }
    // Sounds mirror around the middle: five barrels give 1, 2, 3, 2, 1.
    const int fromSide = std::min(number, static_cast<int>(barrels.size()) + 1 - number);
    AudioData::playSnd(format("BubbleGetIntoBarrel%i", fromSide));
}

void ShooterGame::updateMultiplier(bool groupBurst, bool dropped) {
    const bool fieldChanged = groupBurst || dropped;
    // Changes made by a bonus or a piranha neither earn nor cost octopuses, but a plain miss still
    // does, since then the field has not changed. A kraken shot is exempt in both cases.
    if (krakenShot || (fieldChanged && (bonusGuard || isPiranhaActing()))) return;
    if (groupBurst) {
        addMultiplier();
        if (comboData) comboData->inc();
    } else {
        removeMultiplier(kOctopusesLostByMiss);
        if (comboData) comboData->reset();
    }
}

void ShooterGame::addMultiplier() {
    GameData* config = GameData::getInstance();
    config->incComboStep();
    auto target = std::ranges::find_if(octopuses, [](const OctopusSprite* octopus) { return !octopus->isVisible(); });
    if (target == octopuses.end()) {
        // With all octopuses on show, the one of the lowest type is the candidate for an upgrade.
        target =
            std::ranges::min_element(octopuses, {}, [](const OctopusSprite* octopus) { return octopus->getType(); });
    }
    // Five is tested before three, so step 15 gives a cloning octopus; 3, 6 and 9 give a rich one,
    // and 7 a plain one.
    const OCTOPUS_TYPE earned = config->comboStep % 5 == 0   ? OCTOPUS_CLONING
                                : config->comboStep % 3 == 0 ? OCTOPUS_RICH
                                                             : OCTOPUS_PLAIN;
    // A plain octopus must not replace a better one.
    if (earned != OCTOPUS_PLAIN || (*target)->getType() == OCTOPUS_PLAIN) (*target)->show(earned, {});
}

void ShooterGame::removeMultiplier(int count) {
    GameData::getInstance()->resetCombo();
    // Taken in reverse so that the stable sort puts the later of two equal types first. The
    // highest types are hidden first: of three plain ones, a count of 2 hides the third and the
    // second.
    std::vector<OctopusSprite*> shown(octopuses.rbegin(), octopuses.rend());
    std::erase_if(shown, [](const OctopusSprite* octopus) { return !octopus->isVisible(); });
    std::ranges::stable_sort(shown, std::greater(), &OctopusSprite::getType);
    // The smaller of the two sizes is used, so a count above the number shown hides them all and
    // resize cannot append null pointers.
    shown.resize(std::min<size_t>(shown.size(), count));
    for (OctopusSprite* octopus : shown) octopus->hide();
}

void ShooterGame::onBallLostRoot(BallItem* ball) {
    if (level.mode == LevelMode::Rescue || level.mode == LevelMode::Boss) {
        ++goalProgress;
        checkWin();
        if (isGameComplete()) boss.reset();
    }
    if (ball && ball->getType() == BALL_ANIMAL) {
        bookPoints(ball);
        // A kitten was counted as falling when it left the field, and being freed ends that.
        --fallingCount;
    }
}

void ShooterGame::checkWin() {
    if (isGameComplete()) return;
    const bool outOfShots = shotsLeft + returnedBalls == 0 && !queue.active().exists();
    // The level ends on any of three grounds: no shots left, counting returned ones and the active
    // one; no bubbles left; or the goal reached.
    if (!outOfShots && ballCount > 0 && !isGameWinResult()) return;

    // Recorded before releaseBalls empties the queue.
    shotsLeftAtEnd = shotsLeft;
    phase = Phase::Ending;
    endTimer = kEndDelay;
    events().dispatch(kGameCompleteEffect, getProgress(isGameWinResult()));
    if (isGameWinResult()) releaseBalls();
}

void ShooterGame::completeGame() {
    goalProgress = level.condition;
    reopenLevel();
}

// Only a level that has fully ended runs again; one still in its ending is left to finish.
void ShooterGame::reopenLevel() {
    if (phase == Phase::Ended) phase = Phase::Running;
}

// Unlike checkWin, this starts no timer, sends no event and releases no bubbles; it only moves the
// phase.
void ShooterGame::setGameComplete(bool value) {
    if (!value) {
        phase = Phase::Running;
    } else if (phase == Phase::Running) {
        shotsLeftAtEnd = shotsLeft;
        phase = Phase::Ending;
    }
}

void ShooterGame::finishLevel(float dt) {
    if (endTimer > 0) {
        // The delay has to run out first, and then the end still waits until the last falling
        // bubble is gone, so late points are in the final score.
        endTimer -= dt;
    } else if (!hasFallingBalls()) {
        phase = Phase::Ended;
        events().dispatch(kGameComplete, getProgress(isGameWinResult()));
    }
}

void ShooterGame::releaseBalls() {
    if (flyingShot && !flyingShot->isPlaced()) flyingShot->lost = true;
    for (int order = 0; queue.hasActive(); ++order) {
        // Paid before the queue moves, because the move replaces the active shot whose bonus is
        // being read.
        payForBonus(queue.active().bonusKind(), -1);
        queue.move();
        releaseCannonBall(order, queue.size());
    }
    for (int place = 0; place < CannonPlaces::kMaxCount; ++place) cannon.hide(place);
    cancelAim();
    boss.reset();
    // With the guard set, a processDropQueue call reached from a released bubble does not start a
    // field check in the middle of this loop.
    dropGuard = true;

    for (const auto& [cell, ball] : layers[BallItem::kMainLayer].snapshot()) {
        // Vultures are passed over because, with the level won, replaceVultureNest looks for no
        // new place and sends each nest away together with its vulture.
        if (!isInCell(ball, cell) || ball->getType() == BALL_VULTURE) continue;
        if (auto* nest = dynamic_cast<BallVultureNest*>(ball.get())) {
            replaceVultureNest(nest);
            continue;
        }
        takeOffGrid(ball);
        --ballCount;
        ++removedCount;
        fallingCount += ball->onLostRoot(true, false);
    }
}

void ShooterGame::releaseCannonBall(int order, int shotsAfter) {
    BallItem* ball = createShot({BallDataStack::getRandom({}), BALL_PLAIN});
    ball->setVisible(false);
    ball->setPosition(cannonPos);
    ball->lost = true;
    addChild(ball, 0, BallItem::TAG_FALLING_BALL);
    // Counted now and not when it is tossed, so the count covers the bubble while it still waits
    // for its turn.
    ++fallingCount;

    // Spread evenly around the muzzle: a draw of 0.5 gives 0 sideways, and upward it gives 425.
    const float sideways = random::unit48() * 300 - 150;
    const Vec2 toss(sideways, 300 + random::unit48() * 250);
    // Each bubble waits a tenth of a second longer than the one before, so the fifth, with order
    // 4, starts after 0.4 seconds.
    ball->runAction(act::sequence(act::delay(order * 0.1f), act::show(),
                                  act::call([] { AudioData::playEffectOnce("RestCannonBubblesRelease"); }),
                                  act::moveTo(0.25f, cannonPos + toss), act::call([=, this] {
                                      ball->callLostRoot();
                                      dispatchEmiterUpdate(toDegrees(toss.angle()), shotsAfter);
                                  })));
}

void ShooterGame::addSpentResource(GameResourceType type, int count) { spentResources[type] += count; }

// Turns that were never booked have no entry, which reads as 0; find also avoids creating one.
int ShooterGame::getShotsFired() const {
    const auto turns = spentResources.find(GameResourceType::Turns);
    return turns != spentResources.end() ? turns->second : 0;
}

GameResourceSet ShooterGame::GetSpentResourcesStats() const {
    GameResourceSet spent;
    for (const auto& [type, count] : spentResources) {
        // Zero and negative sums are left out; cast to unsigned, a negative one would become a
        // huge amount.
        if (count > 0) spent.items.push_back({type, static_cast<uint32_t>(count)});
    }
    return spent;
}

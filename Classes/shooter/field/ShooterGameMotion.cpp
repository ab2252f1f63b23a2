// How the field scrolls and spins, and when it is ready for play.
#include "data/AudioData.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/field/ShooterGame.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {
constexpr float kLowestBallY = -65;    // from the centre node
constexpr float kDescentDelay = 0.5f;  // lets the burst be seen before the field comes down
constexpr float kBossEntranceTime = 1.0f;
}  // namespace

void ShooterGame::countBalls() { ballCount = static_cast<int>(layers[BallItem::kMainLayer].size()); }

float ShooterGame::getRestY() const { return FIELD_TOP_SCREEN - BallItem::BALL_DIAM / 2 - bossPlace.y; }

// A vulture that puts its nest down in a bubble's place changes the field outside a check, and calls this too.
void ShooterGame::updateFieldOffset() {
    // The count is taken afresh from the layer, which replaces the running additions and
    // subtractions made since the last check.
    countBalls();
    rebuildColorLists();
    if (!isBossMode()) {
        scrollField();
    } else if (logicActive || !restarted) {
        parseStepTasks();
    } else {
        ready = false;
        moving = true;
        scheduleOnce("entrance", kBossEntranceTime, [this] { onFieldAnimReady(); });
    }
}

void ShooterGame::scrollField() {
    const float restY = getRestY();
    if (holder->getPositionY() < restY) {
        holder->stopScrolling();
        // Rounded up, so the holder cannot end just under the rest height and be caught by this
        // branch again.
        holder->setPositionY(std::ceil(restY));
        parseStepTasks();
        if (!logicActive) onFieldAnimReady();
        return;
    }
    float lowestY = 0;
    for (const auto& [cell, ball] : layers[BallItem::kMainLayer]) lowestY = std::min(lowestY, hex::centerOf(cell).y);
    // Brings the lowest centre to kLowestBallY: at -900 the holder goes to 835, but never below
    // the rest height. An empty field leaves lowestY at 0.
    const float targetY = std::max(restY, kLowestBallY - lowestY);

    moving = true;
    if (logicActive) {
        // Only a descent waits; a field that has to rise starts at once.
        holder->scrollTo(targetY, targetY <= holder->getPositionY() ? kDescentDelay : 0, [this] { parseStepTasks(); });
    } else {
        holder->scrollTo(targetY, 0, [this] { onFieldAnimReady(); });
    }
}

void ShooterGame::parseStepTasks() {
    // The list is emptied before its tasks run, so one that queues another leaves it for the next
    // step.
    for (const auto& task : std::exchange(stepTasks, {})) task();
    moving = false;
    activateTipsShot();
}

void ShooterGame::onFieldAnimReady() {
    // Switches the logic on only when the field has just become ready and activateGameLogic was
    // asked for earlier.
    const bool activate = !ready && logicWanted;
    moving = false;
    ready = true;
    if (!activate) return;
    activateGameLogic(true);
    activateTipsShot();
}

void ShooterGame::activateGameLogic(bool on) {
    // The wish is kept even if the field is not ready; onFieldAnimReady then makes the call again.
    logicWanted = on;
    if (on && !ready) return;
    if (std::exchange(logicActive, on) || !on) return;
    boosters->onGameActivate();
    TutorialController::getInstance()->resumeIfActive();
}

void ShooterGame::setFieldMoveBlocked(bool blocked) {
    ready = !blocked;
    if (blocked) {
        holder->pause();
        spin.stop();
    } else {
        holder->resume();
        spin.setConstantRate(level.rotation);
    }
}

void ShooterGame::pushSpin(Vec2 worldPoint, Vec2 direction) {
    const bool turns = level.mode == LevelMode::Boss || level.mode == LevelMode::Other;
    // A field that turns at a rate of its own takes no push from shots.
    if (!turns || level.rotation != 0 || !ready) return;
    // The cross product gives the push its side and strength: a shot aimed straight through the
    // centre gives 0.
    if (spin.push((worldPoint - centerNode->getWorldPosition()).cross(direction))) AudioData::playSnd("wheelMoment1");
}

void ShooterGame::turnField(float dt) {
    const FieldSpin::Turn turn = spin.step(dt);
    if (turn.cameToRest) AudioData::playSnd("wheelMoment2");
    if (turn.degrees != 0) centerNode->setRotation(centerNode->getRotation() - turn.degrees);
}

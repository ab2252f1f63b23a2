/*
 * Looks for a shot worth pointing out by sampling straight lines across the hex field. `offer`
 * drops the old overlay, then tries the loaded ball directly, the same ball off a side wall, and
 * last the waiting balls, stopping at the first success; a direct shot shows nothing. Lines run
 * from the target back towards the cannon, so the first empty cell met is where the ball would
 * settle. The counters outlive the overlays until `reset`.
 */
#include "shooter/field/ShotHints.h"

#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tips/RicochetTips.h"
#include "tips/SwapTips.h"

using namespace engine;

namespace {

constexpr float kSamplesPerUnit = 0.25f;

/// Where the line through a and b meets the line through c and d; none when they are parallel.
std::optional<Vec2> crossLine(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // With a = (0, 0), b = (10, 0), c = (4, -5) and d = (4, 5) the factor is 40 / 100 and the
    // result (4, 0). The factor is not held to 0..1, so the crossing may lie beyond the given
    // points.
    const float determinant = (b - a).cross(d - c);
    if (determinant == 0) return std::nullopt;
    return lerp(a, b, (c - a).cross(d - c) / determinant);
}

std::vector<RefPtr<BallItem>> shuffledBalls(const ColorCombination& group) {
    auto balls = group.getBalls();
    random::shuffle48(balls);
    return balls;
}

template <class Overlay>
void dismiss(RefPtr<Overlay>& overlay) {
    // The pointer is emptied first, so a nested call finds nothing to dismiss, while `shown` keeps
    // the overlay alive until both calls are done.
    if (const RefPtr shown = std::exchange(overlay, nullptr)) {
        shown->releaseTutor();
        shown->removeFromParent();
    }
}

}  // namespace

void ShotHints::reset() {
    clearRayTrace();
    ricochetHintsShown = 0;
    swapHintsShown = 0;
}

void ShotHints::clearRayTrace() {
    dismiss(ricochetTips);
    dismiss(swapTips);
}

void ShotHints::offer() {
    clearRayTrace();
    const BallItem* shot = game.getCannonBall(0);
    if (game.isBossMode() || game.getLevelData().number > kLastLevel || !shot) return;
    if (checkDirectShot(shot) || showRicochetTips(shot)) return;
    for (int place = 1; place < game.getPlaceCount(); ++place) {
        if (showSwapTips(game.getCannonBall(place), place)) return;
    }
}

Vec2 ShotHints::cannonPoint() const { return game.screenToFieldPoint(game.getCannonPos()); }

// The sides are moved in by a ball's radius, because the traced lines describe the ball's centre.
// The lower edge is at the cannon's height.
Rect ShotHints::visibleField() const {
    const float radius = BallItem::BALL_DIAM / 2;
    const Affine toWorld = game.getBallHolder()->getNodeToWorldTransform();
    const float bottom = game.convertToWorldSpace(game.getCannonPos()).y;
    return {toWorld.tx + radius, bottom, ShooterGame::FIELD_WIDTH * toWorld.scale() - 2 * radius,
            ShooterGame::FIELD_TOP_SCREEN_WORLD + radius - bottom};
}

std::vector<ColorCombination*> ShotHints::visibleGroups(const BallItem* shot) const {
    std::vector<ColorCombination*> groups = game.getCombinations(shot->getBallColor());
    random::shuffle48(groups);
    const Rect view = visibleField();
    std::erase_if(groups, [&](ColorCombination* group) { return !group->checkVisibleWorld(view); });
    return groups;
}

BallItem* ShotHints::checkDirectShot(const BallItem* shot) const {
    const Vec2 start = cannonPoint();
    for (const ColorCombination* group : visibleGroups(shot)) {
        for (BallItem* target : shuffledBalls(*group)) {
            if (getRayTraceBall(target, target->getPosition(), start)) return target;
        }
    }
    return nullptr;
}

// Both ends are left out: 100 units give 25 samples, of which 1 to 24 are looked up. A line
// shorter than 8 units has none, so it is neither blocked nor has a free cell. The target does not
// block, but its own cell is not free.
ShotHints::Ray ShotHints::castRay(const BallItem* target, Vec2 from, Vec2 to) const {
    Ray ray;
    const int samples = static_cast<int>(from.distance(to) * kSamplesPerUnit);
    for (int k = 1; k < samples && !ray.blocked; ++k) {
        const Cell cell = hex::cellAt(lerp(from, to, static_cast<float>(k) / samples));
        const auto balls = game.getBallsFromField(cell);
        ray.blocked = std::ranges::any_of(balls, [target](const BallItem* ball) { return ball != target; });
        if (balls.empty() && !ray.firstFreeCell) ray.firstFreeCell = cell;
    }
    return ray;
}

std::optional<Cell> ShotHints::getRayTraceBall(const BallItem* target, Vec2 from, Vec2 to) const {
    const Ray ray = castRay(target, from, to);
    return ray.blocked ? std::nullopt : ray.firstFreeCell;
}

bool ShotHints::checkRayTraceBall(const BallItem* target, Vec2 from, Vec2 to) const {
    return !castRay(target, from, to).blocked;
}

std::optional<ShotHints::Ricochet> ShotHints::getRicochetRayTraceBall(const BallItem* target, Vec2 start,
                                                                      const Rect& worldField) const {
    const Node* holder = game.getBallHolder();
    for (const float wallX : {worldField.minX(), worldField.maxX()}) {
        const Vec2 foot = holder->convertToNodeSpace({wallX, worldField.minY()});
        const Vec2 head = holder->convertToNodeSpace({wallX, worldField.maxY()});
        // Mirroring the cannon in the wall turns the two legs into one straight line: with the
        // wall at x = 600 and the cannon at 320, the image stands at 880.
        const Vec2 mirroredStart(2 * foot.x - start.x, start.y);

        const auto towardsTarget = crossLine(mirroredStart, target->getPosition(), foot, head);
        const auto cell = towardsTarget ? getRayTraceBall(target, target->getPosition(), *towardsTarget) : std::nullopt;
        if (!cell || !hex::isInside(*cell)) continue;

        const Vec2 landing = hex::centerOf(*cell);
        // The wall point is worked out again because the ball heads for the centre of the landing
        // cell, not for the target; the leg back to the cannon is tested from this new point.
        const auto wall = crossLine(mirroredStart, landing, foot, head);
        if (wall && checkRayTraceBall(target, *wall, start)) return Ricochet{landing, *wall};
    }
    return std::nullopt;
}

bool ShotHints::showRicochetTips(const BallItem* shot) {
    if (ricochetHintsShown > 0) return false;
    const Vec2 start = cannonPoint();
    const Rect view = visibleField();
    for (const ColorCombination* group : visibleGroups(shot)) {
        // A lone ball is passed over here, although `checkDirectShot` accepts one.
        if (group->getBalls().size() < 2) continue;
        for (const BallItem* target : shuffledBalls(*group)) {
            if (const auto ricochet = getRicochetRayTraceBall(target, start, view)) {
                ++ricochetHintsShown;
                drawRicochetRayTrace(*ricochet, start, *group);
                return true;
            }
        }
    }
    return false;
}

void ShotHints::drawRicochetRayTrace(const Ricochet& ricochet, Vec2 start, const ColorCombination& group) {
    // The overlay is added to the scene, not to the ball holder, so its points must be in world
    // space.
    const Affine toWorld = game.getBallHolder()->getNodeToWorldTransform();
    ricochetTips = RicochetTips::create();
    ricochetTips->show(toWorld.apply(ricochet.landing), toWorld.apply(ricochet.wall), toWorld.apply(start), &group);
    ShooterScene::getSceneInstance()->addChild(ricochetTips);
}

bool ShotHints::showSwapTips(const BallItem* shot, int place) {
    if (swapHintsShown > 0 || !shot || !checkDirectShot(shot)) return false;
    // Counted only once a way is found, so a failed try does not use up the hint.
    ++swapHintsShown;
    swapTips = SwapTips::create();
    swapTips->show(place);
    ShooterScene::getSceneInstance()->addChild(swapTips);
    return true;
}

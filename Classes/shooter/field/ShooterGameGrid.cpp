// Points and cells, the edits of the grid, and what others ask about it.
#include "shooter/balls/BallDiamond.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/balls/BallIceBlock.h"
#include "shooter/balls/BallScratchy.h"
#include "shooter/balls/BallVulture.h"
#include "shooter/balls/BallVultureNest.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

// The emptiness test is needed because both ends of the random range are included, and an empty
// list would ask for 0 to -1.
BallItem* pickOne(const ShooterGame::BallList& balls) {
    return balls.empty() ? nullptr : balls[random::range(0, static_cast<int>(balls.size()) - 1)];
}

template <class Kind>
void addIfKind(ShooterGame::KindList<Kind>& list, BallItem* ball) {
    if (auto* kind = dynamic_cast<Kind*>(ball)) list.emplace_back(kind);
}

}  // namespace

// These limits are for the centre of a bubble, so the sides and the top are drawn in by one
// radius. With a diameter of 60 the centre stays between 30 and FIELD_WIDTH - 30.
flight::Bounds ShooterGame::getFlightBounds() const {
    const float radius = BallItem::BALL_DIAM / 2;
    return {radius, FIELD_WIDTH - radius, FIELD_BOTTOM_SCREEN, FIELD_TOP_SCREEN - radius, isBossMode()};
}

Vec2 ShooterGame::screenToFieldPoint(Vec2 point) const { return holder->getScreenToFieldTransform().apply(point); }

Vec2 ShooterGame::fieldToScreenPoint(Cell cell) const { return holder->convertToWorldSpace(hex::centerOf(cell)); }

// Without a boss the check fails and the zero point is returned.
Vec2 ShooterGame::getBossScreenPos() const { return ENGINE_CHECK(boss) ? fieldToScreenPoint(bossCell) : Vec2(); }

// Only the centre is tested, so a bubble that is half outside can still count as visible.
bool ShooterGame::isBallOnVisibleField(const BallItem* ball) const {
    return visibleRect.contains(convertToNodeSpace(ball->getWorldCenter()));
}

bool ShooterGame::canBallUseSounds(const BallItem* ball) const { return logicActive && isBallOnVisibleField(ball); }

// In boss mode no cell is outside. Elsewhere oddRowsShort decides whether the row's own last
// column is the limit or the full width that all rows share.
bool ShooterGame::isOutside(Cell cell, bool oddRowsShort) const {
    const int lastColumn = oddRowsShort ? hex::lastColumn(cell.row) : hex::kColumns - 1;
    return !isBossMode() && (cell.row < 0 || cell.col > lastColumn);
}

bool ShooterGame::testScreenPointOnField(Vec2 point, bool oddRowsShort) const {
    const Cell cell = hex::cellAt(screenToFieldPoint(point));
    return !isOutside(cell, oddRowsShort) && !hasBallOnField(cell);
}

// Stricter than testScreenPointOnField in that spike cells are refused as well, and looser at the
// right edge, where every row is taken at full width.
bool ShooterGame::testFieldPoint(Vec2 point) const {
    const Cell cell = hex::cellAt(point);
    return !isOutside(cell, false) && !isSpikeCell(cell) && !hasBallOnField(cell);
}

BallItem* ShooterGame::getBallFromField(Cell cell, int layer) const {
    // The comparison yields index 0 or 1, so any layer number other than kUpperLayer reads the
    // first layer.
    return layers[layer == BallItem::kUpperLayer].at(cell);
}

ShooterGame::BallList ShooterGame::getBallsFromField(Cell cell) const {
    BallList balls;
    for (const auto& layer : layers) {
        if (BallItem* ball = layer.at(cell)) balls.push_back(ball);
    }
    return balls;
}

// The list is a copy, so a caller can take bubbles off the grid while going through it. The
// pointers don't keep the bubbles alive.
ShooterGame::BallList ShooterGame::getBalls(int layer) const {
    BallList balls;
    for (const auto& [cell, ball] : layers.at(layer)) balls.push_back(ball);
    return balls;
}

bool ShooterGame::hasBallOnField(Cell cell) const {
    return std::ranges::any_of(layers, [cell](const auto& layer) { return layer.at(cell).get() != nullptr; });
}

void ShooterGame::addBallOnField(BallItem* ball, Cell cell) {
    // An earlier occupant goes through clearCell first, which keeps it for the frame instead of
    // letting set drop it at once.
    clearCell(cell, ball->layer);
    layers.at(ball->layer).set(cell, ball);
}

void ShooterGame::clearCell(Cell cell, int layer) {
    // The grid is a placeholder's only owner, and whoever empties the cell may still be looking at it.
    if (BallItem* ball = getBallFromField(cell, layer)) ball->keepForFrame();
    layers.at(layer).erase(cell);
}

void ShooterGame::clearBallOnField(BallItem* ball) {
    // The cell may have passed to another bubble, so it is emptied only if this very one is still
    // in it.
    if (getBallFromField(ball->getGridPos(), ball->layer) == ball) clearCell(ball->getGridPos(), ball->layer);
}

// Takes the bubble out of its colour group and its cell, but leaves ballCount and the scene node
// to the caller.
void ShooterGame::takeOffGrid(BallItem* ball) {
    removeBallToCombination(ball);
    clearBallOnField(ball);
}

// A failed cast gives null, so the four add methods called here must accept null for a bubble of
// another kind.
void ShooterGame::registerKind(BallItem* ball) {
    addBallScratchy(dynamic_cast<BallScratchy*>(ball));
    addBallGhost(dynamic_cast<BallGhost*>(ball));
    addBallDiamond(dynamic_cast<BallDiamond*>(ball));
    addBallIceBlock(dynamic_cast<BallIceBlock*>(ball));
    addIfKind(nests, ball);
    addIfKind(vultures, ball);
}

// The grid position must be set beforehand, since it decides the cell. ballCount is left alone,
// which lets swapBalls exchange bubbles without changing the total.
void ShooterGame::addBall(BallItem* ball) {
    holder->addChild(ball);
    ball->setPlaced(true);
    ball->stopFlight();
    addBallOnField(ball, ball->getGridPos());
    registerKind(ball);
}

void ShooterGame::removeBall(BallItem* ball) {
    // A bubble that has already left its cell is ignored, so a second call can't lower ballCount
    // twice.
    if (!isInCell(ball, ball->getGridPos())) return;
    ball->removed = true;
    takeOffGrid(ball);
    ball->onLostRoot(false, false);
    --ballCount;
    events().dispatch(shooter_event::kBallDisplaced);
    ball->removeFromParent();
}

// The new bubble takes over the cell and the rooted state, but just if the old one was still in
// place. Otherwise the old one is cleared and nothing is put on the field.
void ShooterGame::swapBalls(BallItem* oldBall, BallItem* newBall) {
    const Cell cell = oldBall->getGridPos();
    // Must be asked before clearBall, which empties the cell.
    const bool stillThere = isInCell(oldBall, cell);
    clearBall(oldBall);
    if (stillThere) {
        newBall->setGridPos(cell.col, cell.row);
        // The old bubble is still readable here after its removal because clearCell has kept it
        // for the frame.
        newBall->rooted = oldBall->rooted;
        addBall(newBall);
    }
    updateVulturesZOrder();
}

void ShooterGame::clearBall(BallItem* ball) {
    takeOffGrid(ball);
    ball->removeFromParent();
}

int ShooterGame::getLeftOvertLines() const {
    return layers[BallItem::kMainLayer].occupiedRows() + layers[BallItem::kUpperLayer].occupiedRows();
}

// Counts cells of row 0 and not bubbles, so a cell that is filled on both layers adds one.
int ShooterGame::getLeftOverBallsLastLine() const {
    int count = 0;
    for (int col = 0; col < hex::kColumns; ++col) count += hasBallOnField({col, 0});
    return count;
}

BallItem* ShooterGame::getBottomBall() const {
    const BallList balls = getBalls();
    // The search goes backwards and takes the first match, so the result depends on the order in
    // which the grid lists its cells.
    const auto lowest = std::find_if(balls.rbegin(), balls.rend(), [](const BallItem* ball) {
        const bool paintable = ball->getType() == BALL_PLAIN || ball->getType() == BALL_CHAMELEON;
        return ball->rooted && paintable && ball->hasColor() && ball->isBelowFieldTop();
    });
    return lowest != balls.rend() ? *lowest : nullptr;
}

ShooterGame::BallList ShooterGame::getPlainBallsInView() const {
    BallList balls = getBalls();
    std::erase_if(balls,
                  [this](const BallItem* ball) { return !ball->isPlainColored() || !isBallOnVisibleField(ball); });
    return balls;
}

BallItem* ShooterGame::getRandomBallFromField() const { return pickOne(getPlainBallsInView()); }

// Each pick is struck from the candidates, so one call doesn't draw the same bubble twice. Picks
// are appended to chosen, and the return value tells how many there were: asking for 5 with 3 in
// view gives 3.
int ShooterGame::getRandomBallsFromField(BallList& chosen, int count) const {
    BallList candidates = getPlainBallsInView();
    int taken = 0;
    for (; taken < count && !candidates.empty(); ++taken)
        std::erase(candidates, chosen.emplace_back(pickOne(candidates)));
    return taken;
}

// Nothing of an earlier search stays: a bubble that the walk no longer reaches has no distance, and the highest
// distance is taken from this walk's alone.
void ShooterGame::measureDistancesFrom(BallItem* origin) {
    const BallList balls = getBalls();
    for (BallItem* ball : balls) ball->bossDistance = 0;
    updateDistanceToBoss(origin);
    // The visited marks must be cleared after the walk, or the next one would pass over these
    // bubbles.
    resetOptionsToBalls();
    // std::ranges::max needs at least one element, hence the separate case for an empty field.
    highestBossDistance = balls.empty() ? 0 : std::ranges::max(balls, {}, &BallItem::bossDistance)->bossDistance;
}

// Ring by ring, each ring kept in a list of its own, so that no field is too deep for the walk.
void ShooterGame::updateDistanceToBoss(BallItem* origin) {
    BallList ring{origin};
    for (int depth = 1; !ring.empty(); ++depth) {
        BallList nextRing;
        for (const BallItem* inner : ring) {
            for (const Cell cell : hex::neighbours(inner->getGridPos())) {
                BallItem* ball = getBallFromField(cell);
                if (!ball || ball->getType() == BALL_BOSS || ball->bossVisited) continue;
                ball->bossDistance = depth;
                // Marked when it is found and not when its ring is walked, so a bubble with two
                // inner neighbours enters the next ring once and keeps the shortest distance.
                ball->bossVisited = true;
                // Stored for the choice of a target: with six sides and two of them free, this is
                // 4.
                ball->occupiedSides = hex::kSides - static_cast<int>(ball->getFreeNeighbourPlaces().size());
                nextRing.push_back(ball);
            }
        }
        ring = std::move(nextRing);
    }
}

void ShooterGame::resetOptionsToBalls() {
    for (BallItem* ball : getBalls()) ball->bossVisited = false;
}

// Given kFarthest, it measures the field anew from the given bubble; any other distance uses the
// values of the last measurement. It then tries the rings inwards: if the highest distance is 4
// and ring 4 has no fit, ring 3 is next. A null result means that no ring down to 1 had one.
BallItem* ShooterGame::getRandomBallFromField(BallItem* from, int distance, bool anyKind) {
    if (distance == kFarthest) {
        measureDistancesFrom(from);
        distance = highestBossDistance;
    }
    // A throw should land in a nook of the field, unless only the innermost ring is left.
    const int fewestNeighbours = anyKind && highestBossDistance == 1 ? 1 : 3;
    for (; distance > 0; --distance) {
        BallList candidates = getBalls();
        std::erase_if(candidates, [&](const BallItem* ball) {
            return ball->bossDistance != distance || !(anyKind || ball->isPlainColored()) ||
                   ball->occupiedSides < fewestNeighbours || ball->occupiedSides == hex::kSides ||
                   !isBallOnVisibleField(ball);
        });
        if (BallItem* target = pickOne(candidates)) return target;
    }
    return nullptr;
}

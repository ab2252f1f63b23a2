/*
 * Checks a bubble field's bookkeeping by reading the same facts along separate paths. While an
 * attempt runs, watch gathers weak pointers to its bubbles; endAttempt moves them to a discard
 * list stamped with the frame count, and a later watch throws if one of them still resolves once
 * kStepsToDie frames have passed. checkAtRest keeps no state: it compares grid, scene, counts and
 * cannon of a field that is ready for a shot. The first breach ends the check with a DriveError.
 */
#include "tools/drive/soak/FieldAudit.h"

#include "shooter/balls/BallDummy.h"
#include "tools/drive/LevelCommands.h"

using namespace engine;

namespace {

// Removed nodes live to the end of their frame, and what they held to the end of the next.
constexpr uint64_t kStepsToDie = 2;

void demand(bool holds, const BallItem& ball, const char* breach) {
    if (holds) return;
    const Cell cell = ball.getGridPos();
    throw DriveError(format("the bubble of kind %i at %i,%i %s", ball.getType(), cell.col, cell.row, breach));
}

// Compares addresses, so a bubble fails both when its cell is empty and when another bubble has
// taken it.
bool isInGrid(const ShooterGame& game, const BallItem& ball) {
    return game.getBallFromField(ball.getGridPos(), ball.layer) == &ball;
}

void checkGrid(const ShooterGame& game) {
    // Has to be complete before the loop below, as a dummy may come up before the bubble whose
    // cells it fills.
    std::set<Cell> covered;
    for (const BallItem* ball : game.getBalls()) {
        for (const Cell cell : ball->getOccupiedCells()) covered.insert(cell);
    }
    for (const int layer : {BallItem::kMainLayer, BallItem::kUpperLayer}) {
        for (const BallItem* ball : game.getBalls(layer)) {
            demand(isInGrid(game, *ball), *ball, "lies in another cell");
            demand(!ball->lost, *ball, "is lost but keeps its cell");
            if (dynamic_cast<const BallDummy*>(ball)) {
                demand(covered.contains(ball->getGridPos()), *ball, "holds a cell for a bubble that has gone");
            } else {
                demand(ball->getParent() == game.getBallHolder(), *ball, "holds a cell unseen");
                demand(ball->isPlaced(), *ball, "holds a cell without being placed");
                demand(game.isBossMode() || hex::isInside(ball->getGridPos()), *ball, "lies outside the walls");
            }
        }
    }
    // The other direction, from the scene to the grid. Lost bubbles are passed over because they
    // have given up their cell but may still be on screen.
    for (const Node* child : game.getBallHolder()->getChildren()) {
        const auto* ball = dynamic_cast<const BallItem*>(child);
        if (ball && !ball->lost) demand(isInGrid(game, *ball), *ball, "shows without a cell");
    }
    const int inGrid = static_cast<int>(game.getBalls().size());
    // What a boss has thrown is counted by the next check.
    const int uncounted = inGrid - game.getBallCount();
    // With 41 bubbles in the grid and a count of 40, a boss level passes and any other fails. With
    // 39 against 40 both fail.
    if (uncounted < 0 || uncounted > (game.isBossMode() ? 1 : 0)) {
        throw DriveError(format("%i bubbles count as %i", inGrid, game.getBallCount()));
    }
}

void checkRoots(const ShooterGame& game) {
    std::vector<Cell> edge;
    for (const BallItem* ball : game.getBalls()) {
        // Bubbles hang from the boss in a boss level and from the top row elsewhere.
        const bool isRoot = game.isBossMode() ? ball->getType() == BALL_BOSS : ball->getGridPos().row == 0;
        if (isRoot) edge.push_back(ball->getGridPos());
    }
    std::set<Cell> held(edge.begin(), edge.end());
    // A flood fill that appends to the list it walks, so it goes by index: push_back may move the
    // storage and would invalidate iterators. A neighbour is queued only when its insertion into
    // held is new, which is what ends the loop.
    for (size_t i = 0; i < edge.size(); ++i) {
        for (const Cell next : hex::neighbours(edge[i])) {
            if (game.hasBallOnField(next) && held.insert(next).second) edge.push_back(next);
        }
    }
    for (const BallItem* ball : game.getBalls()) demand(held.contains(ball->getGridPos()), *ball, "hangs from nothing");
}

void checkKittens(const ShooterGame& game) {
    if (game.getLevelData().mode != LevelMode::Rescue) return;
    // Freed kittens are those of the level data that are no longer on the field: 5 in the data and
    // 3 left must show as a progress of 2.
    const auto freed = std::ranges::count(game.getLevelData().balls, BALL_ANIMAL, &BallData::type) -
                       std::ranges::count(game.getBalls(), BALL_ANIMAL, &BallItem::getType);
    if (freed != game.getGoalProgress()) {
        throw DriveError(format("%ti freed kittens count as %i", freed, game.getGoalProgress()));
    }
}

bool isKrakenGrabbing(const ShooterGame& game) {
    return std::ranges::any_of(game.getBallHolder()->getChildren(), [](const Node* child) {
        const auto* ball = dynamic_cast<const BallItem*>(child);
        return ball && ball->getBonusType() == BONUS_KRAKEN;
    });
}

void checkCannon(const ShooterGame& game) {
    const int shots = game.getShotsLeft();
    // Indexes start at 0, so with 7 shots left there must be a bullet at 6 and none at 7.
    if (!game.getBulletByIndex(shots - 1).exists() || game.getBulletByIndex(shots).exists()) {
        throw DriveError(format("the queue does not hold the %i shots that are left", shots));
    }
    // Near the end there are fewer shots than places, and the surplus places are not looked at. A
    // bonus shot is compared by its kind, a plain one by its colour.
    for (int place = 0; place < std::min(shots, game.getPlaceCount()); ++place) {
        const BallItem* ball = game.getCannonBall(place);
        const BulletData shot = game.getBulletByIndex(place);
        if (!ball || (shot.isBonus() ? ball->getBonusType() != shot.bonusKind() : ball->getBallColor() != shot.color)) {
            throw DriveError(format("place %i of the cannon does not show its shot", place));
        }
    }
}

}  // namespace

void FieldAudit::watch() {
    // Bubbles discarded at frame 100 are looked at from frame 102 on. The exchange empties the
    // list, so they are checked once.
    if (director().getTotalFrames() >= discardedAt + kStepsToDie) {
        for (const auto& ball : std::exchange(discarded, {})) {
            if (ball) demand(false, *ball, "has survived its attempt");
        }
    }
    ShooterGame* game = runningField();
    if (!game) return;
    // Grid and scene are both searched, since a bubble in flight has no cell yet. Writing to the
    // entry again matters when a new bubble gets the address of a dead one: the weak pointer then
    // follows the new one.
    for (BallItem* ball : game->getBalls()) current[ball] = ball;
    game->getParent()->walk([this](Node& node) {
        if (auto* ball = dynamic_cast<BallItem*>(&node)) current[ball] = ball;
    });
}

// Appends, so when attempts end in quick succession the earlier bubbles wait for the later
// deadline too.
void FieldAudit::endAttempt() {
    for (const auto& [address, ball] : std::exchange(current, {})) discarded.push_back(ball);
    discardedAt = director().getTotalFrames();
}

void FieldAudit::checkAtRest(const ShooterGame& game) {
    checkCannon(game);
    // The cannon is checked even while a kraken bubble is in the holder; the comparisons of the
    // grid are put off until it has gone.
    if (isKrakenGrabbing(game)) return;
    checkGrid(game);
    checkRoots(game);
    checkKittens(game);
}

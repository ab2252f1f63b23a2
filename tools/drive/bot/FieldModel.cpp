/*
 * Copies the balls into a grid of spots and plays out on it what a shot would do. The constructor
 * sizes the grid, fills it, and then marks the cells where a shot is lost. play lands a shot,
 * bursts its group or blasts around it, disturbs the neighbours, drops what has lost its hold and
 * decides whether the level is won. Bubbles leave the grid through take, which counts the goals,
 * while its callers count bursts and falls. Each play changes the model, so alternatives need a
 * copy each.
 */
#include "tools/drive/bot/FieldModel.h"

#include "shooter/balls/BallTesla.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/ShooterGame.h"

namespace {

// Room for the shots that are tried, and for the reach of a Tesla field.
constexpr int kMargin = 3;

}  // namespace

FieldModel::FieldModel(const ShooterGame& game)
    : mode(game.getLevelData().mode), goalsLeft(game.getLevelData().condition - game.getGoalProgress()) {
    const auto balls = game.getBalls();
    // Starting here gives the grid a sensible size even when there are no balls.
    Cell last{hex::kColumns, 0};
    for (const BallItem* ball : balls) {
        const Cell cell = ball->getGridPos();
        corner = {std::min(corner.col, cell.col), std::min(corner.row, cell.row)};
        last = {std::max(last.col, cell.col), std::max(last.row, cell.row)};
    }
    // Rows 0 to 9, for example, give a corner row of -3 and a height of 16.
    corner = {corner.col - kMargin, corner.row - kMargin};
    width = last.col + kMargin + 1 - corner.col;
    height = last.row + kMargin + 1 - corner.row;
    spots.resize(width * height);

    for (const BallItem* ball : balls) {
        const BALL_TYPE type = ball->getType();
        // This replaces the whole spot, its danger flags included, so markDangers has to run after
        // the loop.
        edit(ball->getGridPos()) = {.filled = true,
                                    .covered = (type == BALL_FROZEN || type == BALL_DIRTY) && !ball->canBeRepainted(),
                                    .blastProof = !ball->canBeCleaned() || !ball->canBeCleanedBomb(),
                                    .type = type,
                                    .color = ball->getBallColor()};
    }
    if (const BossBall* boss = game.getBoss()) {
        bossCell = boss->getGridPos();
        bossArmored = boss->useArmor();
        bossExposed = bossArmored && boss->isSphereBroken();
    }
    markDangers(game);
}

void FieldModel::markDangers(const ShooterGame& game) {
    const auto markAround = [this](Cell center) {
        for (const Cell cell : hex::neighbours(center)) {
            if (holds(cell)) edit(cell).deadly = true;
        }
    };
    // Perches are set first because the Tesla step below counts a perched cell as not empty.
    for (const BallItem* vulture : game.getBalls(BallItem::kUpperLayer)) {
        if (holds(vulture->getGridPos())) edit(vulture->getGridPos()).perch = true;
        markAround(vulture->getGridPos());
    }
    for (const BallItem* ball : game.getBalls()) {
        const auto* tesla = dynamic_cast<const BallTesla*>(ball);
        const bool charged = tesla && tesla->isActive();
        if (!charged && ball->getType() != BALL_SCRATCHY && ball->getType() != BALL_VULTURE) continue;
        markAround(ball->getGridPos());
        for (const Cell next : hex::neighbours(ball->getGridPos())) {
            // A charged Tesla reaches on through occupied neighbours to the cells around them, but
            // not through empty ones.
            if (charged && !at(next).isEmpty()) markAround(next);
        }
    }
}

bool FieldModel::holds(Cell cell) const {
    return cell.col >= corner.col && cell.col < corner.col + width && cell.row >= corner.row &&
           cell.row < corner.row + height;
}

const FieldModel::Spot& FieldModel::at(Cell cell) const {
    static constexpr Spot kOpenWater;
    // Reading outside the grid gives an empty spot. edit has no such fallback, so its callers
    // first make sure that the cell is held or filled.
    return holds(cell) ? spots[(cell.row - corner.row) * width + cell.col - corner.col] : kOpenWater;
}

std::vector<Cell> FieldModel::filledCells() const {
    std::vector<Cell> cells;
    for (int i = 0; i < width * height; ++i) {
        // With a width of 18 and a corner of (-3,-3), index 40 is column 1, row -1.
        if (spots[i].filled) cells.push_back({corner.col + i % width, corner.row + i / width});
    }
    return cells;
}

template <class Test>
std::vector<Cell> FieldModel::flood(const std::vector<Cell>& seeds, Test passes) {
    // Both the result and the queue: cells found are appended and later visited for their own
    // neighbours.
    std::vector<Cell> reached;
    const auto visit = [&](Cell cell) {
        if (const Spot& spot = at(cell); !spot.filled || spot.marked || !passes(spot)) return;
        edit(cell).marked = true;
        reached.push_back(cell);
    };
    for (const Cell seed : seeds) visit(seed);
    // By index, since visit appends to the vector and may move its storage.
    for (size_t i = 0; i < reached.size(); ++i) {
        for (const Cell next : hex::neighbours(reached[i])) visit(next);
    }
    // Marks must be clear between floods, or the next one would pass over these cells.
    for (const Cell cell : reached) edit(cell).marked = false;
    return reached;
}

FieldModel::Outcome FieldModel::play(Cell landing, BulletData shot) {
    // Bonus shots may land in deadly cells; a landing outside the grid is wasted for any shot.
    if (!holds(landing) || (at(landing).deadly && !shot.isBonus())) return {.wasted = true};
    if (bossExposed && touchesBoss(landing)) return {.wins = true};

    Outcome outcome;
    if (shot.isBonus()) {
        blastAround(landing, shot.bonusKind() == BONUS_KRAKEN ? 1 : 2, outcome);
    } else {
        matchColor(landing, shot.color, outcome);
    }
    // After the match, so that a bubble uncovered by this shot cannot join its group, and burst
    // neighbours are already empty.
    for (const Cell next : hex::neighbours(landing)) disturb(next, outcome);
    // Checked after disturb, which can burst bubbles too.
    if (outcome.burst > 0) dropUnrooted(outcome);

    if (mode == LevelMode::Boss) {
        outcome.wins = !bossArmored && outcome.burst > 0 && filledCells().size() == 1;
    } else {
        goalsLeft -= outcome.goals;
        outcome.wins = goalsLeft <= 0;
    }
    return outcome;
}

void FieldModel::matchColor(Cell landing, COLOR_BALLS color, Outcome& outcome) {
    edit(landing) = {.filled = true, .color = color};
    // A shot that stays in the top row fills a cell that has to be emptied, so 2 goals left become
    // 3. If it bursts, take gives the goal back.
    if (mode == LevelMode::Classic && landing.row == 0) --outcome.goals;
    const auto group = flood({landing}, [color](const Spot& spot) { return spot.color == color && !spot.covered; });
    if (std::ssize(group) < ShooterGame::kMinGroup) {
        outcome.group = static_cast<int>(group.size());
        for (const Cell next : hex::neighbours(landing)) {
            outcome.crowding += isColor(at(next).color) && at(next).color != color;
        }
        return;
    }
    for (const Cell cell : group) take(cell, outcome);
    outcome.burst += static_cast<int>(group.size());
    // A group touching the boss counts as one hit, however many of its bubbles touch.
    if (bossArmored && !bossExposed)
        outcome.goals += std::ranges::any_of(group, [this](Cell c) { return touchesBoss(c); });
}

// What a bubble does when a shot comes to rest against it, whatever the colour.
void FieldModel::disturb(Cell cell, Outcome& outcome) {
    const Spot spot = at(cell);
    if (!spot.filled) return;
    // The cover comes first: a covered bubble loses only that, whatever its type.
    if (spot.covered) {
        edit(cell).covered = false;
        ++outcome.uncovered;
    } else if (spot.type == BALL_EMPTY) {
        for (const Cell hollow : flood({cell}, [](const Spot& s) { return s.type == BALL_EMPTY; }))
            blast(hollow, outcome);
    } else if (spot.type == BALL_VULTURE_NEST) {
        blast(cell, outcome);
        ++outcome.uncovered;
    } else if (spot.type == BALL_BOMB || spot.type == BALL_LIGHTNING) {
        blast(cell, outcome);
    }
}

void FieldModel::blast(Cell cell, Outcome& outcome) {
    // A copy, because take resets the spot and the type is still needed afterwards.
    const Spot spot = at(cell);
    if (!spot.filled || spot.blastProof) return;
    // Emptied before the chain goes on, so two neighbouring bombs cannot set each other off
    // forever.
    take(cell, outcome);
    ++outcome.burst;
    if (spot.type == BALL_BOMB) blastAround(cell, 1, outcome);
    if (spot.type != BALL_LIGHTNING) return;
    for (int col = 0; col < hex::kColumns; ++col) blast({col, cell.row}, outcome);
}

void FieldModel::blastAround(Cell center, int radius, Outcome& outcome) {
    for (const Cell next : hex::neighbours(center)) {
        // The wider blast spreads only through filled cells, and has to ask before the next line
        // empties this one.
        if (radius > 1 && at(next).filled) blastAround(next, radius - 1, outcome);
        blast(next, outcome);
    }
}

void FieldModel::take(Cell cell, Outcome& outcome) {
    Spot& spot = edit(cell);
    outcome.goals += mode == LevelMode::Classic ? cell.row == 0 : spot.type == BALL_ANIMAL;
    // The dangers belong to the cell, not the bubble: an emptied cell under a vulture still blocks
    // shots.
    spot = {.perch = spot.perch, .deadly = spot.deadly};
}

void FieldModel::dropUnrooted(Outcome& outcome) {
    // Bubbles hang from the boss in boss levels and from the filled cells of the top row
    // otherwise.
    std::vector<Cell> roots{bossCell};
    if (mode != LevelMode::Boss) {
        roots.clear();
        for (int col = 0; col < hex::kColumns; ++col) roots.push_back({col, 0});
    }
    const auto rooted = flood(roots, [](const Spot&) { return true; });
    // flood has cleared its marks, so they are set again to tell the rooted cells apart in the
    // loop below.
    for (const Cell cell : rooted) edit(cell).marked = true;
    for (const Cell cell : filledCells()) {
        // Reads the mark and clears it in one step, which leaves the grid ready for the next
        // flood.
        if (std::exchange(edit(cell).marked, false)) continue;
        take(cell, outcome);
        ++outcome.fallen;
    }
}

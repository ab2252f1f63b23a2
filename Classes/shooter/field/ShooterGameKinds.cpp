// The field's part in the lives of spiked bubbles, ghosts, vultures and ice blocks: whatever must be decided among all
// the bubbles of a kind.
#include "shooter/balls/BallDiamond.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/balls/BallIceBlock.h"
#include "shooter/balls/BallScratchy.h"
#include "shooter/balls/BallVulture.h"
#include "shooter/balls/BallVultureNest.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

// A nest is moved into the lowest rows, where the player has to deal with it again.
constexpr int kNestRows = 5;

// Null is dropped here, so the lambdas below can dereference an entry without testing it.
// Duplicates are not filtered: a bubble added twice has two entries, and removeFrom erases both.
template <typename Kind>
void addTo(ShooterGame::KindList<Kind>& list, Kind* ball) {
    if (ball) list.emplace_back(ball);
}

// Compares addresses only, so a caller may pass a plain BallItem pointer without casting it down.
// A bubble that is not in the list, or null, erases nothing.
template <typename Kind>
void removeFrom(ShooterGame::KindList<Kind>& list, const BallItem* ball) {
    std::erase_if(list, [ball](const Kind* entry) { return entry == ball; });
}

// List order decides, so when several entries pass the test the one nearest the front wins. Gives
// null when none passes.
template <typename Kind, typename Test>
Kind* firstOf(const ShooterGame::KindList<Kind>& list, Test test) {
    const auto found = std::ranges::find_if(list, [&test](const Kind* entry) { return test(*entry); });
    return found == list.end() ? nullptr : found->get();
}

// The list is taken by value on purpose: the erasing and shuffling happen to the copy, and the
// member list keeps the order that firstOf relies on.
template <typename Kind, typename Test>
Kind* randomOf(ShooterGame::KindList<Kind> list, Test test) {
    std::erase_if(list, [&test](const Kind* entry) { return !test(*entry); });
    random::shuffle48(list);
    return list.empty() ? nullptr : list.front().get();
}

// Anything not listed, such as another vulture, a nest or a spiked bubble, keeps a vulture off the
// cell.
bool canBePerchedOn(const BallItem* ball) {
    constexpr std::array kPerches{BALL_PLAIN,     BALL_CHAMELEON, BALL_EMPTY, BALL_FROZEN,  BALL_ANIMAL,   BALL_BOMB,
                                  BALL_LIGHTNING, BALL_GHOST,     BALL_DIRTY, BALL_DIAMOND, BALL_ICE_BLOCK};
    return std::ranges::count(kPerches, ball->getType()) > 0;
}

}  // namespace

void ShooterGame::addBallScratchy(BallScratchy* ball) { addTo(scratchies, ball); }
void ShooterGame::addBallGhost(BallGhost* ball) { addTo(ghosts, ball); }
void ShooterGame::addBallDiamond(BallDiamond* ball) { addTo(diamonds, ball); }
void ShooterGame::addBallIceBlock(BallIceBlock* ball) { addTo(iceBlocks, ball); }
void ShooterGame::removeBallScratchy(BallScratchy* ball) { removeFrom(scratchies, ball); }

// The type picks the list, so it must be the one the bubble was added under, or its entry stays
// behind. Spiked bubbles are not handled here and fall to the default; they leave through
// removeBallScratchy.
void ShooterGame::removeBallByType(BALL_TYPE type, BallItem* ball) {
    switch (type) {
        case BALL_GHOST: return removeFrom(ghosts, ball);
        case BALL_VULTURE_NEST: return removeFrom(nests, ball);
        case BALL_VULTURE: return removeFrom(vultures, ball);
        case BALL_DIAMOND: return removeFrom(diamonds, ball);
        case BALL_ICE_BLOCK: return removeFrom(iceBlocks, ball);
        default: return;
    }
}

// Judged by the place on the screen and not by the row, since a turned field can carry any row
// past the line. A cell exactly on the line counts as below it.
bool ShooterGame::isSpikeCell(Cell cell) const {
    // No shot comes to rest below the lower line, and thorns that a turning field has carried there stand before the
    // muzzle.
    if (fieldToScreenPoint(cell).y <= lowerLimitY()) return false;
    return std::ranges::any_of(scratchies, [cell](const BallScratchy* ball) { return ball->isSpikeCell(cell); });
}

// ---- Ghosts

bool ShooterGame::cannonHoldsPlainBall() const {
    for (int place = 0; place < getPlaceCount(); ++place) {
        const BallItem* ball = getCannonBall(place);
        if (ball && ball->getType() == BALL_PLAIN) return true;
    }
    return false;
}

// Lets at most one ghost count a move; further calls do nothing while ghostActivated is set.
void ShooterGame::activateGhostBalls() {
    if (ghostActivated || !cannonHoldsPlainBall()) return;

    // A ghost that has begun to count goes first, so its count is carried on before a random other
    // one is started.
    BallGhost* ghost = firstOf(ghosts, [](const BallGhost& g) { return g.checkActive() && g.hasStartedCounting(); });
    if (!ghost) ghost = randomOf(ghosts, std::mem_fn(&BallGhost::checkActive));
    if (!ghost) return;
    // Set only once a ghost has been found, so a call that finds none does not use up the turn.
    ghostActivated = true;
    ghost->incMoves();
}

// ---- Vultures

BallVulture* ShooterGame::findVultureByVIndex(int vIndex) const {
    return firstOf(vultures, [vIndex](const BallVulture& vulture) { return vulture.getVIndex() == vIndex; });
}

BallVultureNest* ShooterGame::findVultureNestByVIndex(int vIndex) const {
    return firstOf(nests, [vIndex](const BallVultureNest& nest) { return nest.getVIndex() == vIndex; });
}

// Empty lists pass, so a field without vultures and nests counts as idle.
bool ShooterGame::checkIdleStateVultures() const {
    return std::ranges::all_of(vultures, &BallVulture::isIdle) && std::ranges::all_of(nests, &BallVultureNest::isIdle);
}

void ShooterGame::updateVulturesZOrder() {
    for (BallVulture* vulture : vultures) vulture->updateLocalZOrder();
}

// Moves the vulture with the same index as the nest one hop around it. A busy vulture, or one that
// is not beside its nest, stays where it is.
void ShooterGame::activateVultureNestBalls(BallVultureNest* nest) {
    BallVulture* vulture = nest ? findVultureByVIndex(nest->getVIndex()) : nullptr;
    if (!vulture || !vulture->isIdle()) return;

    const auto ring = hex::neighbours(nest->getGridPos());
    // When the vulture is not in the ring, find gives the end and the difference equals kSides,
    // which the next line rejects.
    const auto side = std::ranges::find(ring, vulture->getGridPos()) - ring.begin();
    if (side == hex::kSides) return;

    // Starts at 1 to leave out the vulture's own cell and wraps around the ring: from side 4 of 6
    // it tries 5, 0, 1, 2 and 3.
    for (int step = 1; step < hex::kSides; ++step) {
        const Cell next = ring[(side + step) % hex::kSides];
        // An empty cell passes too, since all_of holds for no bubbles. Boss fields do not apply
        // the bounds test.
        if ((isBossMode() || hex::isInside(next)) && std::ranges::all_of(getBallsFromField(next), canBePerchedOn)) {
            vulture->showFly(next, false);
            return;
        }
    }
}

// The nest being moved is left out, since it is about to leave its cell and must not rule out
// places next to it.
bool ShooterGame::checkPositionForVultureNest(Cell cell, const BallVultureNest* nest) const {
    return std::ranges::none_of(nests, [cell, nest](const BallVultureNest* other) {
        return other != nest && hex::areNeighbours(other->getGridPos(), cell);
    });
}

// Stricter than canBePerchedOn: each bubble in the cell must be plain, though an empty cell still
// passes. The result is shuffled, so a caller that takes the front gets a random perch.
std::vector<Cell> ShooterGame::getPositionsForVulture(Cell cell) const {
    std::vector<Cell> perches;
    for (const Cell next : hex::neighbours(cell)) {
        const auto isPlain = [](const BallItem* ball) { return ball->getType() == BALL_PLAIN; };
        if (hex::isInside(next) && std::ranges::all_of(getBallsFromField(next), isPlain)) perches.push_back(next);
    }
    random::shuffle48(perches);
    return perches;
}

ShooterGame::BallList ShooterGame::findNestPlaces(const BallVultureNest* nest) const {
    BallList places = getBalls();
    int lowestRow = 0;
    for (const BallItem* ball : places) {
        // Bubbles that hang loose or wait in the drop queue are about to go, so they must not set
        // the lowest row.
        if (ball->rooted && !ball->queuedForDrop) lowestRow = std::max(lowestRow, ball->getGridPos().row);
    }
    std::erase_if(places, [&](const BallItem* ball) {
        if (!ball->isUnclaimedPlain()) return true;
        if (isBossMode()) return false;
        const Cell cell = ball->getGridPos();
        // With the lowest row at 12, rows up to 7 are refused and 8 to 12 remain. If the lowest
        // row is 3, the bound is -2 and no row is refused.
        return cell.row <= lowestRow - kNestRows || !hex::isInside(cell) || !checkPositionForVultureNest(cell, nest);
    });
    return places;
}

void ShooterGame::replaceVultureNest(BallVultureNest* nest) {
    // Does nothing for a nest already lost, or while a fireball is in flight.
    if (!nest || nest->lost || (flyingShot && flyingShot->getBonusType() == BONUS_FIREBALL)) return;

    BallVulture* vulture = findVultureByVIndex(nest->getVIndex());
    if (vulture && !isGameWinResult()) {
        if (!vulture->isIdle()) return;  // it comes back for the nest when it is done

        BallList places = findNestPlaces(nest);
        random::shuffle48(places);
        for (BallItem* place : places) {
            const std::vector<Cell> perches = getPositionsForVulture(place->getGridPos());
            // A place is useful only if the vulture can sit beside it, so the search goes on to
            // the next candidate. If none has a perch, nest and vulture are both sent away below.
            if (perches.empty()) continue;
            nest->pickUp();
            vulture->showFlyReplaceNest(*place, perches.front());
            return;
        }
    }
    sendVultureNestAway(nest, vulture);
}

// This may come after the check, when the vulture is done with what kept it busy, so the count follows at once.
void ShooterGame::sendVultureNestAway(BallVultureNest* nest, BallVulture* vulture) {
    if (nest) nest->onLostRoot(false, false);
    if (vulture) vulture->onLostRoot(false, false);
    countBalls();
}

// ---- Ice blocks

BallIceBlock* ShooterGame::getActiveIceBlock() const {
    // The first eligible block with room takes the charge, so shots gather in one block until it
    // is full instead of being spread over several.
    BallIceBlock* charging = firstOf(iceBlocks, [](const BallIceBlock& b) { return b.isEligible() && !b.isFull(); });
    return charging ? charging : randomOf(iceBlocks, std::mem_fn(&BallIceBlock::isEligible));
}

BallIceBlock* ShooterGame::getGenerateIceBlock() const {
    return firstOf(iceBlocks, [](const BallIceBlock& block) { return block.isEligible() && block.isFull(); });
}

void ShooterGame::chargeIceBlock() {
    if (BallIceBlock* block = getActiveIceBlock()) block->setCountShot(block->getCountShot() + 1);
}

void ShooterGame::generateIceBlock() {
    // One block generates at a time: the flag stays set until appearanceIceBlock clears it.
    if (iceGenerating || isGameWinResult()) return;
    if (BallIceBlock* block = getGenerateIceBlock()) {
        // Set before the animation starts, so that if appearanceIceBlock were reached from within
        // that call, its reset would not be overwritten.
        iceGenerating = true;
        block->animationGenerate();
    }
}

void ShooterGame::appearanceIceBlock(BallIceBlock* block) {
    // Cleared before the early returns, or a null block or one without neighbours would stop all
    // later generation.
    iceGenerating = false;
    BallList neighbours = block ? block->getNeighbours() : BallList{};
    if (neighbours.empty()) return;

    random::shuffle48(neighbours);
    BallItem* victim = neighbours.front();
    const Cell cell = victim->getGridPos();
    // Each new block has a limit one lower than its parent's: a block of 4 makes a block of 3.
    BallIceBlock* frozen = BallIceBlock::create(cell.col, cell.row, block->getMaxCount() - 1);
    // Checked before the victim is cleared, so a failed creation leaves the field as it was.
    if (!frozen) return;

    clearBall(victim);
    // No root walk runs here, so the mark is set by hand; findNestPlaces reads it.
    frozen->rooted = true;
    addBall(frozen);
    frozen->showAnimationAppearance(victim->getBallColor());
    updateVulturesZOrder();
}

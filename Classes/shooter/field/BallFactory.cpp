/*
 * Turns one entry of a level into the bubble object for its type. The switch picks the class and
 * passes on the entry's fields that this class takes. Kinds that need more settings after creation
 * go through helpers, which check for null before they touch the new bubble. The bubble is
 * returned without being placed on the field, so that is left to the caller.
 */
#include "shooter/field/BallFactory.h"

#include "shooter/balls/BallAnimal.h"
#include "shooter/balls/BallBomb.h"
#include "shooter/balls/BallChameleon.h"
#include "shooter/balls/BallDiamond.h"
#include "shooter/balls/BallDirty.h"
#include "shooter/balls/BallElectric.h"
#include "shooter/balls/BallEmpty.h"
#include "shooter/balls/BallFrozen.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/balls/BallGravity.h"
#include "shooter/balls/BallIceBlock.h"
#include "shooter/balls/BallLightning.h"
#include "shooter/balls/BallScratchy.h"
#include "shooter/balls/BallTesla.h"
#include "shooter/balls/BallVulture.h"
#include "shooter/balls/BallVultureNest.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/LevelFile.h"

namespace {

BallItem* createTesla(const BallData& entry) {
    BallTesla* tesla = BallTesla::create(entry.cell.col, entry.cell.row);
    if (tesla) tesla->setActive(entry.flagParam);
    return tesla;
}

BallItem* createElectric(const BallData& entry) {
    constexpr int kUsualPeriod = 2;
    BallElectric* electric =
        BallElectric::create(entry.cell.col, entry.cell.row, entry.rnd < 1 ? kUsualPeriod : entry.rnd);
    // The text holds a cell, and an empty text means that the entry names none, so the slave
    // settings stay as create left them.
    if (electric && !entry.textParam.empty()) electric->setSlaveParams(level_file::parseCell(entry.textParam));
    return electric;
}

BallItem* createVulture(const BallData& entry) {
    BallVulture* vulture = BallVulture::create(entry.vIndex, entry.cell.col, entry.cell.row);
    if (!vulture) return nullptr;
    // Just the exact upper layer value is taken over. Any other position in the entry puts the
    // vulture on the main layer.
    vulture->layer = entry.zPos == BallItem::kUpperLayer ? BallItem::kUpperLayer : BallItem::kMainLayer;
    vulture->rooted = true;
    return vulture;
}

}  // namespace

BallItem* createLevelBall(const BallData& entry, int bossId) {
    const auto [col, row] = entry.cell;
    // The argument order differs between the classes: a colour, flag or index goes before the
    // column and row, but the period of BallElectric and the count of BallIceBlock go after them.
    // Several of these are plain integers, so the compiler may not notice a swap.
    switch (entry.type) {
        case BALL_CHAMELEON: return BallChameleon::create(entry.color, col, row);
        case BALL_EMPTY: return BallEmpty::create(col, row);
        case BALL_FROZEN: return BallFrozen::create(entry.color, col, row);
        case BALL_SCRATCHY: return BallScratchy::create(col, row);
        case BALL_TESLA: return createTesla(entry);
        case BALL_GRAVITY: return BallGravity::create(entry.flagParam, col, row);
        case BALL_ANIMAL: return BallAnimal::create(static_cast<int>(entry.numberParam), col, row);
        case BALL_BOSS: return BossBall::createKind(bossId, col, row);
        case BALL_BOMB: return BallBomb::create(col, row);
        case BALL_LIGHTNING: return BallLightning::create(col, row);
        case BALL_ELECTRIC: return createElectric(entry);
        case BALL_GHOST: return BallGhost::create(entry.color, col, row);
        case BALL_VULTURE_NEST: return BallVultureNest::create(entry.vIndex, col, row);
        case BALL_VULTURE: return createVulture(entry);
        case BALL_DIRTY: return BallDirty::create(entry.color, col, row);
        case BALL_DIAMOND: return BallDiamond::create(col, row);
        case BALL_ICE_BLOCK: return BallIceBlock::create(col, row, entry.maxCount);
        // A type without a case of its own becomes a basic BallItem in the entry's colour, so a
        // new kind needs a case here to get its own class.
        default: return BallItem::create(entry.color, col, row);
    }
}

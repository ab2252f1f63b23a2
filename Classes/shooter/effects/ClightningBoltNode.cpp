/*
 * Wraps the bolt sprite in a node and drives its flashing. The sprite holds the shape and runs the
 * actions; the node keeps the ends, to skip updates that change nothing.
 */
#include "shooter/effects/ClightningBoltNode.h"

#include "shooter/effects/ClightningBoltSprite.h"

using namespace engine;

namespace fx {
namespace {

constexpr float kFlashSeconds = 0.7f;
constexpr float kJitterSeconds = kFlashSeconds / 6;
constexpr uint8_t kFullOpacity = 255;
constexpr uint8_t kFadedOpacity = 80;

}  // namespace

ClightningBoltNode* ClightningBoltNode::create(Vec2 start, Vec2 end) {
    auto* node = make<ClightningBoltNode>();
    node->sprite = make<ClightningBoltSprite>();
    node->addChild(node->sprite);
    node->setStartAndEnd(start, end);
    return node;
}

void ClightningBoltNode::setStartAndEnd(Vec2 newStart, Vec2 newEnd) {
    if (newStart == start && newEnd == end) return;
    start = newStart;
    end = newEnd;
    sprite->setStartAndEnd(start, end);
}

void ClightningBoltNode::runFlashAction() {
    sprite->setOpacity(kFullOpacity);
    // A cycle that is already running is only brightened, so repeated calls do not stack up.
    if (sprite->getNumberOfRunningActions() > 0) return;

    const auto jitter = [this] { return act::callAfter(kJitterSeconds, [this] { sprite->doJitter(); }); };
    Action* flash =
        act::sequence(act::call([this] { sprite->setOpacity(kFullOpacity); }),
                      act::fadeTo(kFlashSeconds, kFadedOpacity), act::call([this] { sprite->genLighting(); }));
    // The jitters come about 0.12 and 0.23 seconds into the 0.7 second fade; a new shape follows
    // once the fade is over.
    sprite->runAction(act::forever(act::spawn(act::sequence(jitter(), jitter()), flash)));
}

}  // namespace fx

#include "tips/SwapTips.h"

#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialHighlight.h"

using namespace engine;

SwapTips* SwapTips::create() {
    auto* tips = make<SwapTips>();
    tips->initNode("res/tips/ball_swap_tips");
    return tips;
}

void SwapTips::show(int place) {
    if (!layout) return;
    cursorTimeline->play("tap", true);
    // The layout puts the holes over the places of a 768 x 1024 screen; the cannon says where they are on this one.
    const ShooterGame* game = ShooterScene::getShooterGame();
    const auto placeInWorld = [game](int index) -> std::optional<Vec2> {
        const Node* node = game ? game->getCannonPlace(index) : nullptr;
        if (!node) return std::nullopt;
        return node->getWorldPosition();
    };
    Node* second = hole("hole_2");
    if (const auto where = placeInWorld(1)) {
        moveTo(second, *where);
        moveTo(cursor, *where);
    }
    if (second) highlight->pokeHole(second);
    if (place < 2) return;
    Node* third = hole("hole_3");
    if (const auto where = placeInWorld(2)) moveTo(third, *where);
    if (third) highlight->pokeHole(third);
}

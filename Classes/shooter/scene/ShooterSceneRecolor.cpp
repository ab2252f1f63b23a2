// The recolour dialog: the player points at a bubble, picks a paint, and every bubble of that colour takes it.
#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "game/PlayerInventory.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

/// The name of each colour's button in the panel, and of its brush over the field.
constexpr std::array<const char*, kColorCount> kPaintNames{"paint_red", "paint_blue", "paint_yellow", "paint_green",
                                                           "paint_magenta"};

}  // namespace

// Opening needs a target already set, since the update reads its colour. Closing forgets the
// target but keeps recolourPaint, which applyBonus reads after it has closed the dialog.
void ShooterScene::showRecolorDialog(bool open) {
    view.hudInterractLayer->setVisible(open);
    view.bonusControls->setVisible(open);
    if (open) {
        updateRecolorDialog();
    } else {
        recolourTarget.reset();
    }
}

void ShooterScene::updateRecolorDialog() {
    const COLOR_BALLS targetColor = recolourTarget->getBallColor();
    ShooterGame::ColorCounts counts{};
    // Fills counts as well as returning the suggestion. If the suggestion is no colour, the text
    // says so and the apply button is disabled.
    const COLOR_BALLS suggested = game->getActiveBallColorCounts(counts, targetColor);

    const Node* panel = view.bonusControls;
    const char* description = isColor(suggested) ? "recolor_choose_paint" : "recolor_no_colors";
    panel->require<ui::Text>("lblDescription")->setString(LocalizationData::getLocStrMultiline(description));
    panel->require<ui::Button>("Button_applyBonus")->setEnabled(isColor(suggested));
    for (int color = 0; color < kColorCount; ++color) {
        auto* button = panel->require<ui::Button>(kPaintNames[color]);
        // Offers the colours counted on the field, except the one the target already has.
        button->setVisible(counts[color] > 0 && color != targetColor);
        // The index is captured by value, so that each button keeps its own colour after the loop
        // has ended.
        button->addClickEventListener([this, color](Ref*) { recolorDialogSelectionUpdate(clampColor(color)); });
    }
    recolorDialogSelectionUpdate(suggested);
}

// Serves both the suggestion and the player's click, and leaves the choice in recolourPaint for
// applyBonus.
void ShooterScene::recolorDialogSelectionUpdate(COLOR_BALLS paint) {
    recolourPaint = paint;
    const Node* layer = view.hudInterractLayer;
    for (int color = 0; color < kColorCount; ++color) {
        view.bonusControls->require(kPaintNames[color])->require("chekmark")->setVisible(color == paint);
        Node* brush = layer->require(kPaintNames[color]);
        brush->setVisible(color == paint && recolourTarget);
        if (brush->isVisible()) {
            // The brush lives in the HUD layer, not in the field, so the bubble's grid place goes
            // through screen coordinates to reach it.
            brush->setPosition(layer->convertToNodeSpace(game->fieldToScreenPoint(recolourTarget->getGridPos())));
        }
    }
}

void ShooterScene::pickRecolorTarget(Vec2 location) {
    const Vec2 point = game->screenToFieldPoint(game->convertToNodeSpace(location));
    BallItem* ball = game->getBallFromField(BallItem::node2hexPos(point));
    // A refused pick returns before anything is changed, so the earlier target and paint stay.
    if (!ball || !ball->canBeCleaned() || !ball->getParent() || !ball->canBeRepainted()) return;
    // A bubble whose centre lies above the visible top edge of the field cannot be picked.
    if (ball->getWorldCenter().y > ShooterGame::FIELD_TOP_SCREEN_WORLD) return;
    recolourTarget = ball;
    AudioData::playSnd("ColoringBubblePicking");
    updateRecolorDialog();
}

void ShooterScene::applyBonus() {
    // Copied first, because closing the dialog resets recolourTarget.
    BallItem* target = recolourTarget;
    showRecolorDialog(false);
    // The field runs on behind the dialog: the target may have burst, or changed its colour by itself.
    const bool inPlace = target && game->holdsBall(target);
    // Without a chosen colour the game picks one, but only for a target still in the field.
    const COLOR_BALLS paint = inPlace && !isColor(recolourPaint) ? game->getRepaintColor(target) : recolourPaint;
    // Nothing has been spent yet, so a burst target or an unchanged colour costs the player no
    // bonus.
    if (!inPlace || paint == target->getBallColor()) return updateBonusStates(0);

    game->repaintCurrentBalls(target, paint);
    logUseBooster(GameResourceType::BonusRecolor);
    PlayerInventory::addRes(InventoryResourceType::BonusRecolor, -1, false, true);
    game->addSpentResource(GameResourceType::BonusRecolor);
    AudioData::playSnd("Morphing_Wand_Level_Boost_Choose");
}

void ShooterScene::cancelBonus() {
    showRecolorDialog(false);
    updateBonusStates(0);
    AudioData::playSnd("ButtonClick");
}

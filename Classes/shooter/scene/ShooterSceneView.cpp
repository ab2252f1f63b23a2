// Finding the level's nodes and fitting them to the screen.
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/AnimatedSprite3D.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

// The screen height for which the combo counters were placed; initComboCounters scales their
// heights from it.
constexpr float kDesignHeight = 1024;
// Measured in HUD units, before the edge is converted to world and field coordinates.
constexpr float kGapBelowTopBar = 15;

// Global z orders. Everything else of the level lies at 0.
constexpr float kBackgroundZ = -5;
// The ship is a child of the game background, but its own global order puts it in front of the
// boss pictures too, and behind the characters.
constexpr float kShipZ = -4;
constexpr float kLaskaZ = -3;
constexpr float kMiuZ = -2;
constexpr float kHudZ = 1;

constexpr Vec2 kMiuPosition{-145, -120};
constexpr Vec3 kMiuRotation{0, 30, 0};
constexpr float kMiuScale = 30;

// Shared by initSpriteCashe and decodeSheetsAhead, so a sheet added here is both decoded ahead and
// registered.
constexpr const char* kSheets[] = {
    "res/balls/BallChameleon/chameleon_mask.plist",
    "res/balls/tesla_medusa/tesla_medusa.plist",
    "res/balls/tesla_medusa/tesla_medusa_neighbors.plist",
    "res/balls/gravityAnim.plist",
    "res/balls/explosion.plist",
    "res/balls/ice_break.plist",
    "res/balls/explosion2.plist",
    "res/balls/explosion3.plist",
    "res/textures/gunTex.plist",
    "res/balls/ghost_balls.plist",
    "res/balls/ball_dirty.plist",
    "res/balls/dirty/dirty_ball.plist",
    "res/balls/ball_diamond.plist",
    "res/balls/ball_ice_block.plist",
};

/// One half of the ship, from the middle of the background outwards.
void addShipHalf(Node* background, bool right) {
    // The halves overlap, so that no seam opens between them at any scale.
    constexpr float kOverlap = 1;
    // One picture serves both sides, mirrored for the right. On a background 1000 wide the right
    // half starts at 500 and the left one ends at 501.
    Sprite* half = Sprite::create("res/ui/boarder.png");
    half->setFlippedX(right);
    half->setAnchorPoint({right ? 0.0f : 1.0f, 0});
    half->setPositionX(background->getContentSize().width / 2 + (right ? 0 : kOverlap));
    half->setGlobalZOrder(kShipZ);
    background->addChild(half);
}

}  // namespace

void ShooterScene::initSpriteCashe() { SpriteFrameCache::instance().addSpriteFramesWithFiles(kSheets); }

void ShooterScene::decodeSheetsAhead() { SpriteFrameCache::instance().decodeAhead(kSheets); }

// Has to run before the other view methods, which use the nodes found here.
void ShooterScene::findViewNodes() {
    view.gunTimeline = Timeline::runOn(root, "res/ui/gun_node");
    view.backHolder = root->require("back_holder");
    tutorHolder = view.backHolder->require("tutor_holder");

    Node* main = view.mainContainer = view.backHolder->require("main_container");
    view.gameBg = main->require<ui::ImageView>("game_bg");
    view.bossBg = main->require<ui::ImageView>("boss_bg");
    view.bossBgColor = main->require<ui::ImageView>("boss_bg_color");
    view.doubleScoreEffect = main->require("double_score_effect");
    view.gunHolder = main->require("gun_holder");
    // Looked up with findNode, unlike the nodes around it, so the pointer may be null and needs a
    // check before use.
    view.shotParticle = main->findNode<ParticleSystem>("shot_particle");
    view.stackCounter = main->require<ui::Text>("emitter/StackCounter");

    Node* hud = view.hudHolder = view.backHolder->require("hud_holder");
    hud->setGlobalZOrder(kHudZ);
    view.modeIcon = hud->require("top/mode_ico");
    view.scoreLabel = hud->require<ui::Text>("score_lbl");
    view.comboLabel = hud->require<ui::Text>("lbl_combo");
    view.progressLabel = hud->require<ui::Text>("progress_lbl");
    view.timerLabel = hud->require<ui::Text>("timer_lbl");
    view.progressBar = hud->require<ui::LoadingBar>("progresBar");
    view.hudInterractLayer = hud->require("hud_interract_layer");
    view.bonusControls = hud->require("bonus_controls");
    view.bottom = hud->require("bottom");
    for (int slot = 0; slot < LevelData::kBonusSlots; ++slot) {
        // Slots count from 0, the nodes' names from 1.
        view.bonusBacks[slot] = view.bottom->require<Sprite>(format("bonus_back%i", slot + 1));
    }
}

// The holder of everything takes the screen's height and the HUD its width. On a screen taller than the design the
// field area widens to the screen's edges as well, and grows upwards.
void ShooterScene::fitViewToScreen() {
    // The HUD and the field container lie inside backHolder, so their scales are divided by
    // backScale. With backScale 1.2 and hudScale 1.5 the HUD gets 1.25, and 1.2 times 1.25 is 1.5
    // again on screen.
    const Size hudSize = view.hudHolder->getContentSize();
    const float backScale = visibleSize.height / view.backHolder->getContentSize().height;
    const float hudScale = visibleSize.width / hudSize.width;
    view.backHolder->setScale(backScale);
    view.backHolder->setPositionX(visibleSize.width / 2);
    view.hudHolder->setScale(hudScale / backScale);
    // The screen's height in HUD units, which puts the bar at the top edge: a height of 1200 at
    // hudScale 1.5 gives 800.
    view.hudHolder->require("top")->setPositionY(visibleSize.height / hudScale);
    tutorHolder->setScale(view.hudHolder->getScale());
    // Places the holder's origin at the world's origin. The conversion depends on the scale and
    // position given to backHolder above.
    tutorHolder->setPosition(view.backHolder->convertToNodeSpace({}));

    // Kept from before the resize below, because boss_place is laid out against this old height.
    const Size mainSize = view.mainContainer->getContentSize();
    const float aspect = visibleSize.height / visibleSize.width;
    float fieldScale = hudScale;
    if (aspect > hudSize.height / hudSize.width) {
        fieldScale = visibleSize.width / mainSize.width;
        // The new height fills the screen exactly: a container 700 wide on a screen of 1400 by
        // 2800 gets scale 2 and height 1400, and 1400 times 2 is 2800.
        view.mainContainer->setContentSize({mainSize.width, mainSize.width * aspect});
        const Size bottom = view.bottom->getContentSize();
        // The bottom panel is drawn at the HUD's scale, so its height is stretched by the ratio of
        // the two scales to keep up with the field.
        view.bottom->setContentSize({bottom.width, bottom.height * fieldScale / hudScale});
    }
    view.mainContainer->setScale(fieldScale / backScale);
    // The whole scale on screen, with backScale included, unlike the container's own scale.
    ShooterGame::FIELD_SCALE = fieldScale;

    Node* bossPlace = view.mainContainer->require("boss_place");
    // Twice the height of the screen's centre, in the container's units, is the visible field
    // height. A boss_place at 800 of an old 1000 moves to 960 when that height is 1200. This
    // starts from the current position, so a second run on the same nodes would move it again.
    const float fieldHeight = 2 * view.mainContainer->convertToNodeSpace(visibleSize.center()).y;
    bossPlace->setPositionY(bossPlace->getPositionY() / mainSize.height * fieldHeight);
}

// Runs after fitViewToScreen, which may change the container's height. The pictures are squares of
// that height, so they are sized by height and not by the container's width.
void ShooterScene::initBackgrounds() {
    const float side = view.mainContainer->getContentSize().height;
    view.gameBg->setContentSize({side, side});
    view.bossBg->setContentSize({side, side});
    view.bossBgColor->setContentSize({side, 2 * side});
    for (Node* picture : {view.gameBg.get(), view.bossBg.get(), view.bossBgColor.get()}) {
        picture->setGlobalZOrder(kBackgroundZ);
    }
    // The halves come last because they are placed from the background's width, set above.
    addShipHalf(view.gameBg, false);
    addShipHalf(view.gameBg, true);
}

void ShooterScene::initComboCounters() {
    view.comboCounter = view.bottom->require("combo_counter");
    view.comboTimeline = Timeline::runOn(view.comboCounter, "res/ui/comboCounter");
    view.comboEventCounter = view.bottom->require("combo_event_counter");
    view.comboEventTimeline = Timeline::runOn(view.comboEventCounter, "res/ui/comboEventCounter");
    view.comboEventCounter->setVisible(false);
    for (Node* counter : {view.comboCounter.get(), view.comboEventCounter.get()}) {
        // Keeps the counter at the same share of the screen's height: 200 of 1024 becomes 300 of
        // 1536. It multiplies the current position, so it must run only once for the same nodes.
        counter->setPositionY(counter->getPositionY() * visibleSize.height / kDesignHeight);
    }
}

// Needs the final layout, so it follows fitViewToScreen. One edge is published twice: in world
// coordinates, which pickRecolorTarget compares with a bubble's centre, and in the field
// container's own.
void ShooterScene::publishFieldMetrics() {
    const Node* top = view.hudHolder->require("top");
    // With the bar at 1000 and 80 high, the edge lies at 1000 - 80 - 15 = 905.
    const float edge = top->getPositionY() - top->getContentSize().height - kGapBelowTopBar;
    const Vec2 edgeInWorld = view.hudHolder->convertToWorldSpace({0, edge});
    ShooterGame::FIELD_TOP_SCREEN_WORLD = edgeInWorld.y;
    ShooterGame::FIELD_TOP_SCREEN = view.mainContainer->convertToNodeSpace(edgeInWorld).y;
    ShooterGame::FIELD_BOTTOM_SCREEN = view.mainContainer->require("ball_0")->getPositionY();
    ShooterGame::FIELD_WIDTH = view.mainContainer->getContentSize().width;
    // The diameter follows from the width, so that hex::kColumns bubbles side by side span the
    // field.
    BallItem::BALL_DIAM = ShooterGame::FIELD_WIDTH / hex::kColumns;
}

void ShooterScene::initCharacters() {
    Node* container = view.mainContainer->require("models_container");
    // Clears earlier characters, so that a repeated call does not leave two of each.
    container->removeAllChildren();

    // A character whose model is missing is replaced by one that draws and plays nothing.
    const auto addCharacter = [&](const char* model, const char* texture, const char* timingKey, float z) {
        AnimatedSprite3D* character = AnimatedSprite3D::create(model, texture);
        if (!character) return make<AnimatedSprite3D>();
        character->setGlobalZOrder(z);
        // Reads timingDoc, so loadTimeJson has to succeed before this for the timings to be there.
        parseTiming(character, timingDoc["animations"][timingKey]);
        container->addChild(character);
        return character;
    };
    view.laska = addCharacter("models/Laska_anm.c3b", "models/Laska_tex.png", "laska", kLaskaZ);
    // This one mesh of the model takes its picture from a separate texture file.
    view.laska->setMeshTexture("Laska_ithems", "models/ithems.png");
    view.miu = addCharacter("models/Miu_anm.c3b", "models/miu_x2048.png", "miu", kMiuZ);
    view.miu->setPosition(kMiuPosition);
    view.miu->setRotation3D(kMiuRotation);
    view.miu->setScale(kMiuScale);
}

void ShooterScene::setPlayAnimationCharacters(const std::string& name, bool loop) {
    // The checks make this do nothing for a character that has not been created.
    if (view.miu) view.miu->play(name, loop);
    if (view.laska) view.laska->play(name, loop);
}

// On failure the earlier timings stay in place, and the caller learns of it from the result.
bool ShooterScene::loadTimeJson(const std::string& file) {
    std::optional<Json> document = Json::load(file);
    if (document) timingDoc = std::move(*document);
    return document.has_value();
}

void ShooterScene::parseTiming(AnimatedSprite3D* sprite, const Json& moves) { sprite->addAnimTimings(moves); }

/*
 * Covers the screen while scenes change. `push` fills one reused overlay for the coming scene and
 * puts it on top: a level gets a picture and perhaps a tip, another scene a plain colour and the
 * logo. On exit the content and its unused textures are released again.
 */
#include "app/LoadingScene.h"

#include "data/PlayerData.h"

using namespace engine;

namespace {

constexpr auto kLogo = "res/ui/orsolan_logo.png";
constexpr Color4B kBackdropColor{51, 172, 243, 255};
constexpr float kFontSize = 40;

const std::map<std::string, const char*> kTipsByIntro = {
    {"info_gravity_minus", "res/loading/tip_gravibal_minus.png"},
    {"info_gravity_plus", "res/loading/tip_graviball_plus.png"},
    {"info_empty", "res/loading/tip_emtypop.png"},
    {"info_chameleon", "res/loading/tip_cameleon.png"},
    {"info_frozen", "res/loading/tip_frozen.png"},
    {"info_generator", "res/loading/tip_generator.png"},
    {"info_scratchy", "res/loading/tip_scratchy.png"},
    {"info_tesla", "res/loading/tip_tesla.png"},
    {"info_ghost_ball", "res/loading/tip_ghostball.png"},
    {"info_vulture_ball", "res/loading/tip_vulture.png"},
    {"info_dirty_ball", "res/loading/tip_dirty.png"},
    {"info_diamond", "res/loading/tip_blocker.png"},
    {"info_ice_block", "res/loading/tip_icepop.png"},
};

void addCentred(Node& parent, const char* picture) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(parent.getContentSize().center());
    // A tall screen enlarges the backdrop, and with it this picture, beyond its own width.
    const float shownWidth = sprite->getContentSize().width * parent.getScale();
    const float room = director().getVisibleSize().width;
    if (shownWidth > room) sprite->setScale(room / shownWidth);
    parent.addChild(sprite);
}

}  // namespace

void LoadingScene::push(SCENE_TYPE type) {
    // `layer` has to stay declared before `scene`, because members are initialised in that order
    // and the scene is made from the layer.
    struct Overlay {
        RefPtr<LoadingScene> layer = make<LoadingScene>();
        RefPtr<Scene> scene = layer->wrapInScene("loading_scene");
    };
    const Overlay& overlay = immortal<Overlay>();
    // Filled before the push, so that the overlay has its content when it enters.
    overlay.layer->show(type);
    director().pushScene(overlay.scene);
}

void LoadingScene::show(SCENE_TYPE type) {
    removeAllChildren();
    if (type == SCENE_TYPE::LEVEL) {
        addBackground("res/loading/loading_back.jpg");
        showHelp();
    } else if (type != SCENE_TYPE::NONE) {
        addChild(LayerColor::create(kBackdropColor));
        addCentred(*this, kLogo);
    }
    // Added last, so that it lies over the backdrop and the pictures.
    addLoadingLabel(kFontSize);
}

void LoadingScene::onExit() {
    WaitingScreen::onExit();
    // The children go first, because their sprites still hold the textures that `removeUnused` is
    // to free.
    removeAllChildren();
    TextureCache::instance().removeUnused();
}

void LoadingScene::showHelp() {
    // The logo takes part in the draw beside the tips. An intro recorded for several levels is
    // entered once for each, which raises its chance.
    std::vector<const char*> candidates = {kLogo};
    for (const auto& [level, record] : PlayerData::getInstance()->getLevelsByPrefix("")) {
        if (const auto tip = kTipsByIntro.find(record.loading); tip != kTipsByIntro.end()) {
            candidates.push_back(tip->second);
        }
    }
    // Only the logo is left, so no level record matched a tip, and the backdrop stays without a
    // picture.
    if (candidates.size() == 1) return;
    random::shuffle48(candidates);
    // Beside the backdrop, not on it: scaled along, the tip would be cut off on a long screen.
    addCentred(*this, candidates.front());
}

/*
 * Sells one configured reward and restarts the level with it. A purchase pays, applies the reward,
 * arms the booster for the next attempt, logs the spending, closes the popup and then restarts the
 * scene. Closing without a purchase leads on to the fail popup instead, so the bought flag has to
 * be set before the popup is dismissed.
 */
#include "Window/WindowRecommendedBooster.h"

#include "Window/LevelReport.h"
#include "Window/Price.h"
#include "Window/WindowLevelFail.h"
#include "data/GameData.h"
#include "game/PlayerInventory.h"
#include "game/ResourceNode.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

constexpr auto kReason = "buy_recommended_bonus";

Price boosterPrice() { return {GameData::getInstance()->getIntParam("recommended_booster_price")}; }

}  // namespace

WindowRecommendedBooster::WindowRecommendedBooster(bool showAtOnce)
    : LevelWindow("recommended_booster_pop", showAtOnce),
      reward(GameData::getInstance()->GeRecommendedBoosterReward()) {
    setLayout("res/popups/RecommendedBooster");
    onButton("buyRecommendedBooster", [this] { buyRecommendedBooster(); });
    onButton("closeRecBoosterPopUp", [this] { dismiss(); });
}

void WindowRecommendedBooster::update() {
    Node* place = panel->require("Panel_holder/resource_node");
    // An update may come more than once, so the previous picture is removed first; otherwise the
    // pictures would pile up on each other.
    place->removeAllChildren();
    place->addChild(ResourceNode::create(reward.type, reward.count));
    panel->require<ui::Button>("Button_buyRecommendedBooster")->setTitleText(std::to_string(boosterPrice().amount));
}

void WindowRecommendedBooster::buyRecommendedBooster() {
    ShooterScene* scene = levelScene();
    if (!scene) return;
    const Price price = boosterPrice();
    // When the player cannot afford it, the bank is opened and the method ends here, with nothing
    // paid and nothing marked as bought.
    if (!price.isAffordable()) return Price::openBankFor("recommended_booster");

    bought = true;
    WindowLevelFail::log();
    price.pay();
    if (const BOOSTERS booster = GameResource::GetInternalBoosterType(reward.type); booster != BOOSTER_COUNT) {
        reward.Apply(true);
        scene->prepareLevel(levelNumber());
        scene->setNextAttemptBoosters(boosterBit(booster));
    }

    const std::string word = GameResource::GetStringName(reward.type);
    price.logSpent(kReason);
    PlayerInventory::logEventResource("Booster_get", word, 1, kReason);
    LevelReport(*field()).boosterUsed(word);
    price.logPurchase(GameResourceType::RecommendedBooster);
    dismiss();
    scene->gameRestart();
}

void WindowRecommendedBooster::onClose() {
    if (!bought && levelScene()) levelScene()->showFailPopUp();
    setSceneTouchEnabled(true);
}

/*
 * Offers a booster or a bonus in three packs and carries out the purchase. The shared base draws
 * the packs and takes the payment, while each concrete popup supplies goods(), which turns the
 * user data into a number, an icon name and the two resource types. goods() is asked afresh on
 * every redraw and every tap, so the user data must stay valid while the popup is open. The chosen
 * size travels from the slot to the purchase as the tag of the tapped button.
 */
#include "Window/WindowBuyBooster.h"

#include "Window/Price.h"
#include "Window/StartLevelBoosters.h"
#include "data/GameData.h"
#include "data/LocalizationData.h"
#include "game/PlayerInventory.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

constexpr auto kReason = "booster_buy";
constexpr auto kPackLayout = "res/popups/BonusSlot1";
constexpr auto kIconLayout = "res/popups/ico_bonus";
constexpr std::array kPackSizes = {3, 9, 18};

struct Texts {
    const char* nameLabel;
    const char* name;
    const char* descriptionLabel;
    const char* description;
};

constexpr Texts kBoosterTexts{"lbl_booster_name", "booster%i_name", "lbl_booster_description", "booster%i_description"};
constexpr Texts kBonusTexts{"lbl_bonus_name", "bonus%i_name", "lbl_bonus_description", "bonus%i_description"};

struct Bonus {
    const char* animation;
    GameResourceType reported;
};

/// By bonus number, from 1.
constexpr std::array<Bonus, 3> kBonuses{{{"ico_bonus_fireball", GameResourceType::BonusFireball},
                                         {"ico_bonus_octopus", GameResourceType::BonusOctopus},
                                         {"ico_bonus_recolor", GameResourceType::BonusRecolor}}};

}  // namespace

// Pack 2 reads kPackSizes[1] and gives 9; a number outside 1 to 3 gives 0 instead of reading past
// the array.
int BonusSlot::packSize(int pack) { return pack >= 1 && pack <= PACKS ? kPackSizes[pack - 1] : 0; }

// The key holds the pack's size, not its position: the second pack of booster 4 is looked up as
// "booster_price4_9".
int BonusSlot::price(int number, int size, bool isBooster) {
    return GameData::getInstance()->getIntParam(
        format(isBooster ? "booster_price%i_%i" : "bonus_price%i_%i", number, size));
}

BonusSlot::BonusSlot(int pack, Node* node)
    : pack(pack),
      size(packSize(pack)),
      node(node),
      button(node->require<ui::Button>("Button_buyBonus")),
      count(node->require<ui::Text>("lbl_count")) {
    button->setTag(size);
}

// Runs on every update, so the previous timeline is stopped before a new one takes over the node.
// The animation name ends in the pack's number: "ico_bonus_octopus" in pack 2 plays
// "ico_bonus_octopus_2".
void BonusSlot::initParams(int number, const std::string& animation, bool isBooster) {
    if (timeline) timeline->stop();
    timeline = Timeline::runOn(node, kPackLayout);
    timeline->play(format("%s_%i", animation.c_str(), pack), false);
    count->setString(format("x%i", size));
    button->setTitleText(format("%i      ", price(number, size, isBooster)));
}

WindowBuyPacks::WindowBuyPacks(std::string id, std::string layout, bool isBooster)
    : LevelWindow(std::move(id), false), isBooster(isBooster) {
    setLayout(std::move(layout));
}

// An item that the layout lacks leaves its entry empty, and update skips it.
void WindowBuyPacks::build() {
    Node* holder = panel->getChildByName("Panel_holder");
    if (!holder) return;
    for (int pack = 1; pack <= BonusSlot::PACKS; ++pack) {
        if (Node* node = holder->getChildByName(format("item_%i", pack))) packs[pack - 1].emplace(pack, node);
    }
}

void WindowBuyPacks::update() {
    const Goods sold = goods();
    const Texts& texts = isBooster ? kBoosterTexts : kBonusTexts;
    panel->require<ui::Text>(texts.nameLabel)->setString(LocalizationData::getLocStr(format(texts.name, sold.number)));
    panel->require<ui::Text>(texts.descriptionLabel)
        ->setString(LocalizationData::getLocStrMultiline(format(texts.description, sold.number)));

    Node* holder = panel->getChildByName("Panel_holder");
    if (!holder) return;
    if (icon) icon->stop();
    icon = Timeline::runOn(holder->require("bonus_ico"), kIconLayout);
    icon->play(sold.animation, false);
    for (auto& pack : packs) {
        if (pack) pack->initParams(sold.number, sold.animation, isBooster);
    }
}

// Price and goods are worked out before anything changes. A player who cannot pay is sent to the
// bank, with "Pre" or "Ing" before the resource's name to tell boosters from bonuses, and the
// popup stays open.
void WindowBuyPacks::buyPack(Node* sender) {
    if (!sender) return;
    const Goods sold = goods();
    const int size = sender->getTag();
    const Price price{BonusSlot::price(sold.number, size, isBooster)};
    const std::string word = GameResource::GetStringName(sold.reported);
    if (!price.isAffordable()) return Price::openBankFor((isBooster ? "Pre" : "Ing") + word);
    // This must come before the payment: goods that cannot be credited must not cost coins.
    if (sold.credited == InventoryResourceType::None) return;

    // Paid and given in one frame, so that they are stored together.
    price.pay();
    PlayerInventory::addRes(sold.credited, size, true, true);
    onBought();
    price.logSpent(kReason);
    PlayerInventory::logEventResource("Booster_get", word, size, kReason);
    price.logPurchase(sold.reported, size);
    animationHide();
}

// Lets go of the slots together with their references to the layout's nodes.
void WindowBuyPacks::onClose() {
    for (auto& pack : packs) pack.reset();
}

WindowBuyBooster::WindowBuyBooster(bool showAtOnce)
    : WindowBuyPacks("buy_booster_pop", "res/popups/BuyBoosterWnd", true) {
    // The base constructor passes false on, so the caller's choice is set here.
    this->showAtOnce = showAtOnce;
    onButton("buyBonus", [this](Node* sender) { buyBooster(sender); });
    // It opens over the start popup, which keeps the field below from touches by itself.
    blocksField = false;
}

// Without a slot the default Goods are returned, and their None credit makes buyPack return before
// it pays.
WindowBuyPacks::Goods WindowBuyBooster::goods() const {
    const auto* slot = getUserData().get<StartLevelBoosterSlot>();
    if (!slot) return {};
    return {slot->getNumber(), slot->getIconName(), GameResource::GetResourceType(slot->getBooster()),
            slot->getResourceType()};
}

WindowBuyBonus::WindowBuyBonus(bool showAtOnce) : WindowBuyPacks("buy_bonus_pop", "res/popups/BuyBonusWnd", false) {
    this->showAtOnce = showAtOnce;
    onButton("buyBonus", [this](Node* sender) { buyBonus(sender); });
}

// Bonus 3 reads kBonuses[2]. A number outside the table is returned alone, so its credit stays
// None and nothing can be bought.
WindowBuyPacks::Goods WindowBuyBonus::goods() const {
    const int number = getUserData().valueOr(0);
    if (number < 1 || number > std::ssize(kBonuses)) return {number};
    const Bonus& bonus = kBonuses[number - 1];
    return {number, bonus.animation, bonus.reported, PlayerInventory::getBonusResourceTypeByIndex(number)};
}

// Runs once the bonus is in the inventory. Buying bonus 2 calls the scene's "bonus2"; without a
// level scene the purchase stays in the inventory.
void WindowBuyBonus::onBought() {
    ShooterScene* scene = levelScene();
    if (!scene) return;
    scene->CallLocalFunction(format("bonus%i", goods().number));
    field()->addAdditionalPurchase();
}

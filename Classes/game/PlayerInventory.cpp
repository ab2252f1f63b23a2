/*
 * Keeps one slot per resource in a map and routes ordinary gains and spending through `addRes`,
 * which clamps, announces, runs side effects and saves. Lives depend on two timers in
 * GameTimersData, one for the refill and one for unlimited play, so a change to their slots has to
 * be followed by `checkLives` or `checkUnlimitedLives`. Purchases compare the coins with the price
 * before they change anything. Saves hold amounts but no bounds, so the slots must be created
 * before a save is read.
 */
#include "game/PlayerInventory.h"

#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "data/GameTimersData.h"
#include "data/PlayerData.h"
#include "quests/QuestController.h"
#include "social/SocialManager.h"

using namespace engine;
using Slot = InventoryResourceType;

namespace {

constexpr int kMaxLives = 5;
constexpr int kBoosterCount = 6;
constexpr int kSecondsPerMinute = 60;
constexpr int kDefaultLifePrice = 10;
constexpr int kDefaultPearlsPrice = 15;
constexpr int kDefaultPiranhaPrice = 50;
constexpr int kPearlPriceTiers = 3;

/// The pearls that one piranha costs; prices are divided by it.
int piranhaPrice() {
    // A configured 0 or negative number falls back to the default, so the divisions cannot meet a
    // zero.
    const int price = GameData::getInstance()->getIntParam("piranha_price", kDefaultPiranhaPrice);
    return price >= 1 ? price : kDefaultPiranhaPrice;
}

// Takes the first tier whose price point is not below the count, so the points must rise with the
// tier number. With points 1, 3 and 5, four piranhas land in tier 3 and six get no markup. The
// result is used as a fraction: 0.2 adds a fifth to the price.
float pearlsMarkup(int wholePiranhas) {
    const auto param = [](const char* name, int tier) {
        return static_cast<float>(GameData::getInstance()->getDoubleParam(name + std::to_string(tier)));
    };
    for (int tier = 1; tier <= kPearlPriceTiers; ++tier) {
        if (static_cast<float>(wholePiranhas) <= param("pearls_price_point_", tier)) {
            return param("pearls_price_markup_percent_", tier);
        }
    }
    return 0;
}

}  // namespace

PlayerInventory* PlayerInventory::getInstance() {
    // Restoring the player data may already credit lives, which must find a restored inventory.
    PlayerData::getInstance();
    return singleton<PlayerInventory>();
}

void PlayerInventory::init() {
    createSlots();
    PlayerData::getInstance()->restorePlayerInventory();
}

void PlayerInventory::createSlots() {
    // `None` serves as the end marker and gets no slot. Assigning `{}` also clears slots that
    // already exist, which `reset` needs.
    for (int id = 0; id < static_cast<int>(Slot::None); ++id) resources[static_cast<Slot>(id)] = {};
    resources[Slot::Coins].available = true;
    resources[Slot::Lives] = {.available = true, .top = kMaxLives, .timer = LIFE_REFILL_SECONDS};
}

InventoryResource* PlayerInventory::getResource(Slot type) {
    const auto found = resources.find(type);
    return found != resources.end() ? &found->second : nullptr;
}

const InventoryResource& PlayerInventory::slot(Slot type) const {
    // With an amount and a top of 0, a missing type reads as empty and also as fully charged.
    static constexpr InventoryResource kMissing{.top = 0};
    return ENGINE_CHECK(resources.contains(type)) ? resources.at(type) : kMissing;
}

int PlayerInventory::getResAmount(Slot type) const { return slot(type).amount; }

int PlayerInventory::getResourceTopBound(Slot type) const { return slot(type).top; }

int PlayerInventory::getResourceBottomBound(Slot type) const { return slot(type).bottom; }

bool PlayerInventory::isResourceFullCharge(Slot type) const { return slot(type).amount >= slot(type).top; }

void PlayerInventory::getPlayerInventoryState(GameResourceSet& state) const {
    using enum GameResourceType;
    for (const GameResourceType type :
         {Coins, Pearls, BonusFireball, BonusOctopus, BonusRecolor, BoosterBalls, BoosterBomb, BoosterTornado,
          BoosterPiranha, BoosterThirdBall, BoosterAim, Lives}) {
        state.items.push_back({type, static_cast<unsigned>(getResAmount(GameResource::GetInventoryType(type)))});
    }
}

Slot PlayerInventory::getBonusResourceTypeByIndex(int index) {
    constexpr std::array kBonuses = {Slot::BonusFireball, Slot::BonusOctopus, Slot::BonusRecolor};
    return index >= 1 && index <= std::ssize(kBonuses) ? kBonuses[index - 1] : Slot::None;
}

Slot PlayerInventory::getBoosterResourceTypeByIndex(int index) {
    if (!ENGINE_CHECK(index >= 1 && index <= kBoosterCount)) return Slot::None;
    // Relies on the six booster enumerators following one another from `BoosterBalls`; a new one
    // between them would shift the later indices.
    return static_cast<Slot>(static_cast<int>(Slot::BoosterBalls) + index - 1);
}

Slot PlayerInventory::getRewardResourceTypeByName(std::string_view name) {
    static const std::map<std::string_view, Slot> rewardNames = {
        {"coins", Slot::Coins},
        {"bonus_1", Slot::BonusFireball},
        {"bonus_2", Slot::BonusOctopus},
        {"bonus_3", Slot::BonusRecolor},
        {"booster_1", Slot::BoosterBalls},
        {"booster_2", Slot::BoosterBomb},
        {"booster_3", Slot::BoosterTornado},
        {"booster_4", Slot::BoosterPiranha},
        {"booster_5", Slot::BoosterThirdBall},
        {"booster_6", Slot::BoosterAim},
    };
    const auto found = rewardNames.find(name);
    return found != rewardNames.end() ? found->second : Slot::None;
}

std::vector<Slot> PlayerInventory::introduceBoosters(int level) {
    std::vector<Slot> introduced;
    for (int index = 1; index <= kBoosterCount; ++index) {
        const Slot type = getBoosterResourceTypeByIndex(index);
        // The piranha, which sits beside the list of the others, has a level of its own.
        const std::string from =
            type == Slot::BoosterPiranha ? "piranha_available_from" : format("booster%i_available_from", index);
        InventoryResource& booster = resources[type];
        // A booster that is already available is skipped, so a second call with the same level and
        // configuration returns an empty list.
        if (booster.available || level < GameData::getInstance()->getIntParam(from)) continue;
        booster.available = true;
        introduced.push_back(type);
    }
    return introduced;
}

void PlayerInventory::addRes(Slot type, int delta, bool isPurchase, bool toServer) {
    PlayerInventory* inventory = getInstance();
    InventoryResource* resource = inventory->getResource(type);
    if (!ENGINE_CHECK(resource)) return;

    // What the bounds cut off is dropped here, while the side effects below receive the full
    // `delta`.
    resource->add(delta);
    events().dispatch("update_data");
    inventory->runSideEffects(type, delta, isPurchase);
    // Saving comes after the side effects so that it covers what they changed, such as unlimited
    // minutes that were moved to their timer.
    PlayerData::getInstance()->SaveProgress(SAVE_INVENTORY, toServer && !GameController::isCurrent(SCENE_TYPE::LEVEL),
                                            false);
}

void PlayerInventory::runSideEffects(Slot type, int delta, bool isPurchase) {
    switch (type) {
        case Slot::Coins: AudioData::playSnd("ShopBuySound"); break;
        case Slot::Pearls:
            // Quests see spending too, as a negative count. Analytics gets gains only, which keeps
            // the cast to unsigned from wrapping.
            QuestController::getInstance()->UpdateQuest(QuestType::Pearls, {.count = delta});
            if (delta > 0) {
                SocialManager::getInstance()->AnalyticsReportCurrencyAccrual(
                    {GameResourceType::Pearls, static_cast<unsigned>(delta)}, isPurchase);
            }
            if (BaseGameScene* scene = GameController::getCurrentLayer()) scene->UpdateHUD(false);
            break;
        case Slot::Lives: checkLives(); break;
        case Slot::UnlimitedLives:
            // Going through `addRes` also checks the life timer. `toServer` is false because the
            // outer call decides about the backend when it saves.
            addRes(Slot::Lives, kMaxLives, false, false);
            checkUnlimitedLives();
            break;
        default: break;
    }
}

bool PlayerInventory::useLife() {
    // Tested before the count, so a player with 0 lives can still play while unlimited lives run.
    if (isUnlimitedLivesActive()) return true;
    if (getResAmount(Slot::Lives) <= 0) return false;
    addRes(Slot::Lives, -1, false, true);
    return true;
}

void PlayerInventory::checkLives() {
    GameTimersData* timers = GameTimersData::getInstance();
    if (isResourceFullCharge(Slot::Lives)) {
        timers->StopTimer(TIMER_LIFE);
    } else {
        timers->StartTimer(TIMER_LIFE, LIFE_REFILL_SECONDS, GameTimersData::EVERY_SECOND);
        // Copied into the slot because `serialize` reads the slots, not the timers.
        resources[Slot::Lives].timer = timers->GetTimer(TIMER_LIFE);
    }
    events().dispatch("update_data");
}

void PlayerInventory::checkUnlimitedLives() {
    int& minutes = resources[Slot::UnlimitedLives].amount;
    if (minutes <= 0) return;

    GameTimersData* timers = GameTimersData::getInstance();
    // The timer is started anew with the sum: 30 new minutes with 100 seconds left give 30 * 60 +
    // 100 = 1900 seconds. Clearing the minutes afterwards keeps the next call from adding them
    // again.
    const int64_t left = std::max<int64_t>(0, timers->GetTimer(TIMER_UNLIMITED_LIVES));
    timers->StopTimer(TIMER_UNLIMITED_LIVES);
    timers->StartTimer(TIMER_UNLIMITED_LIVES, int64_t{minutes} * kSecondsPerMinute + left,
                       GameTimersData::EVERY_SECOND);
    minutes = 0;
    events().dispatch("update_data");
}

bool PlayerInventory::isUnlimitedLivesActive() const {
    return GameTimersData::getInstance()->GetTimerActivityState(TIMER_UNLIMITED_LIVES);
}

bool PlayerInventory::fillLives() {
    const int price = GameData::getInstance()->getIntParam("life_price", kDefaultLifePrice);
    if (getResAmount(Slot::Coins) < price) return false;

    // Written to the slot directly, so the timer has to be checked by hand; the save in the
    // `addRes` below covers lives and coins together. Adding the maximum fills the slot from any
    // amount, since `add` clamps.
    resources[Slot::Lives].add(kMaxLives);
    checkLives();
    addRes(Slot::Coins, -price, false, true);

    logEventResource("Coins_spent", "coins", price, "lives_fill");
    logEventBuyResource("Lives_Refill", GameResourceType::Lives, GameResourceType::Coins, price);
    logEventInAppPurchase(GameResourceType::Lives, kMaxLives, GameResourceType::Coins, price);
    return true;
}

bool PlayerInventory::fillPearls() {
    // Count and price are fixed before anything changes, since `getPearlsBuyCount` would answer 0
    // once the pearls are in.
    const int pearls = getPearlsBuyCount();
    const int price = getPearlsPrice(pearls);
    if (getResAmount(Slot::Coins) < price) return false;

    addRes(Slot::Coins, -price, false, true);
    addRes(Slot::Pearls, pearls, true, true);
    events().dispatch("update_data");

    logEventResource("Coins_spent", "coins", price, "pearls_fill");
    logEventResource("Coins_get", "pearls", pearls, "pearls_fill");
    logEventInAppPurchase(GameResourceType::Pearls, pearls, GameResourceType::Coins, price);
    return true;
}

int PlayerInventory::getPearlsBuyCount() const {
    // At 50 pearls a piranha, owning 30 gives 20, and owning 50 or more gives 0.
    return piranhaPrice() - std::clamp(getResAmount(Slot::Pearls), 0, piranhaPrice());
}

int PlayerInventory::getPearlsPrice(int pearls) {
    const auto fullPrice =
        static_cast<float>(GameData::getInstance()->getIntParam("pearls_price", kDefaultPearlsPrice));
    // With the defaults a pearl costs 15 / 50 = 0.3 coins, so 20 pearls without markup cost 6. A
    // single pearl would round to 0 and is raised to 1. The markup tier goes by whole piranhas,
    // here 20 / 50 = 0.
    const float perPearl = fullPrice / static_cast<float>(piranhaPrice());
    const float price = perPearl * static_cast<float>(pearls) * (1 + pearlsMarkup(pearls / piranhaPrice()));
    return static_cast<int>(std::clamp<long>(std::lround(price), 1, std::numeric_limits<int>::max()));
}

void PlayerInventory::firstLaunchInitResources() {
    const int coins = GameData::getInstance()->getIntParam("init_money");
    // Sets the slots without `addRes`, so no sound is played, no update is announced and nothing
    // is saved here.
    resources[Slot::Lives].setAmount(kMaxLives);
    resources[Slot::Coins].setAmount(coins);
    SocialManager::getInstance()->AnalyticsReportCurrencyAccrual(
        {GameResourceType::Coins, static_cast<unsigned>(coins)}, false);
    logEventResource("Coins_get", "coins", coins, "install");
}

std::string PlayerInventory::serialize() {
    Json list = Json::array();
    for (const auto& [type, resource] : resources) {
        list.push(Json::object({{"id", static_cast<int>(type)},
                                {"available", resource.available},
                                {"amount", resource.amount},
                                {"timer", resource.timer}}));
    }
    return Json::object({{"resources", list}}).dump();
}

void PlayerInventory::deserialize(const std::string& text) {
    const Json record = Json::parse(text).value_or(Json());
    for (const Json& entry : record["resources"].elements()) {
        // An entry without an id, or with one that has no slot, is skipped. A field that the entry
        // lacks keeps the slot's present value.
        InventoryResource* resource = getResource(static_cast<Slot>(entry["id"].asInt(static_cast<int>(Slot::None))));
        if (!resource) continue;
        if (entry.has("available")) resource->available = entry["available"].asBool();
        if (entry.has("amount")) resource->setAmount(entry["amount"].asInt());
        if (entry.has("timer")) resource->timer = entry["timer"].asInt64();
    }
}

void PlayerInventory::reset() {
    createSlots();
    PlayerData::deleteKey(PlayerData::KEY_PLAYER_INVENTORY);
}

void PlayerInventory::updateServerSave(const std::string& text) {
    // `deserialize` does not touch slots that the text leaves out, so without this reset their old
    // amounts would survive. The bounds stay, as the text does not carry them. `checkLives` then
    // fits the timer to the new amount.
    for (auto& [type, resource] : resources) resource.resetDefault();
    deserialize(text);
    checkLives();
}

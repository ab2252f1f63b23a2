#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/SavableInterface.h"
#include "engine/Engine.h"
#include "game/InventoryResource.h"
#include "game/base/GameResource.h"

class BankItem;

/// Everything the player owns and spends. All changes go through `addRes`, which tells the scenes, runs the
/// resource's side effects and saves.
class PlayerInventory final : public SavableInterface {
public:
    static constexpr int LIFE_REFILL_SECONDS = 1800;

    static PlayerInventory* getInstance();

    /// Null for InventoryResourceType::None.
    InventoryResource* getResource(InventoryResourceType type);
    int getResAmount(InventoryResourceType type) const;
    int getResourceTopBound(InventoryResourceType type) const;
    int getResourceBottomBound(InventoryResourceType type) const;
    bool isResourceFullCharge(InventoryResourceType type) const;
    /// Appends the amounts of the currencies, bonuses, boosters and lives.
    void getPlayerInventoryState(GameResourceSet& state) const;

    /// Bonuses count from 1 to 3, boosters from 1 to 6.
    static InventoryResourceType getBonusResourceTypeByIndex(int index);
    static InventoryResourceType getBoosterResourceTypeByIndex(int index);
    /// By the names that level files give their rewards ("bonus_1", "booster_3", "coins").
    static InventoryResourceType getRewardResourceTypeByName(std::string_view name);
    /// Makes available the boosters, the piranha among them, that the configuration introduces by that level;
    /// answers those that have become available just now, in the order of their numbers.
    std::vector<InventoryResourceType> introduceBoosters(int level);

    /// Nothing goes to the backend while a level runs, whatever `toServer` says.
    static void addRes(InventoryResourceType type, int delta, bool isPurchase, bool toServer);

    /// False when no life is left. Costs nothing while unlimited lives run.
    bool useLife();
    /// Runs the life timer exactly while lives are missing.
    void checkLives();
    /// Turns the minutes in the unlimited-lives slot into time on their timer.
    void checkUnlimitedLives();
    bool isUnlimitedLivesActive() const;

    /// Both buy for coins, and change nothing when the coins do not suffice.
    bool fillLives();
    bool fillPearls();
    /// The pearls missing to one piranha.
    int getPearlsBuyCount() const;
    static int getPearlsPrice(int pearls);

    void firstLaunchInitResources();

    std::string serialize() override;
    void deserialize(const std::string& text) override;
    void reset() override;
    void updateServerSave(const std::string& text) override;

    // Analytics.
    static std::string GetLevelNameForAnalytics(int level);
    /// The level in focus: the one offered or being played; "-1" in the main menu.
    static std::string getActualLevel();
    static std::string getActualMaxLevel();
    static void logEventResource(const std::string& event, const std::string& name, int64_t count,
                                 const std::string& reason);
    /// "Coins_get" for a currency, "Booster_get" for a bonus or booster, nothing for the rest.
    static void logGain(InventoryResourceType type, const std::string& name, int64_t count, const std::string& reason);
    static void logEventInAppPurchase(GameResourceType resource, int count, GameResourceType priceResource, int price);
    static void logEventPost(const std::string& reason);
    static void logBankComplete(const BankItem& item, const std::string& transactionId);
    // Moments that are marked for analytics but not reported at present.
    static void logEventFbConnect(std::string_view /*event*/, std::string_view /*source*/) {}
    static void logEventBuyResource(std::string_view /*event*/, GameResourceType /*resource*/,
                                    GameResourceType /*priceResource*/, int /*price*/) {}
    static void logEventCoinsBuySuccess(int /*count*/) {}

    std::string purchasePlace;   ///< where the next store purchase was started from
    std::string purchaseSource;  ///< what the player was short of

private:
    friend PlayerInventory* engine::singleton<PlayerInventory>();

    void init();
    void createSlots();
    /// An empty slot, and a logged assertion, for a type that has none.
    const InventoryResource& slot(InventoryResourceType type) const;
    void runSideEffects(InventoryResourceType type, int delta, bool isPurchase);

    std::map<InventoryResourceType, InventoryResource> resources;
};

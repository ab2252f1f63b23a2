#pragma once

// The popups that sell boosters before a level and bonuses inside one, in packs of 3, 9 and 18, for coins.

#include <array>
#include <optional>
#include <string>

#include "Window/LevelWindow.h"
#include "game/base/ResourceTypes.h"

/// One pack on offer. Its button's tag is the pack's size, which tells the popup what was tapped.
class BonusSlot final {
public:
    static constexpr int PACKS = 3;
    /// 3, 9 or 18 for packs 1, 2 and 3.
    static int packSize(int pack);

    BonusSlot(int pack, engine::Node* node);

    /// Shows the pack's pile of `animation` icons, its size and its price in coins.
    void initParams(int number, const std::string& animation, bool isBooster);

    static int price(int number, int size, bool isBooster);

private:
    int pack;
    int size;
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::ui::Button> button;
    engine::RefPtr<engine::ui::Text> count;
    engine::RefPtr<engine::Timeline> timeline;
};

/// What the two popups share: the packs, the texts and the purchase. A short purse opens the bank over the popup.
class WindowBuyPacks : public LevelWindow {
public:
    void update() override;

protected:
    struct Goods {
        int number = 0;  ///< of the booster or bonus, as layouts, strings and prices count them
        std::string animation;
        GameResourceType reported = GameResourceType::Nothing;
        InventoryResourceType credited = InventoryResourceType::None;
    };

    WindowBuyPacks(std::string id, std::string layout, bool isBooster);

    virtual Goods goods() const = 0;
    /// After the coins are taken and the goods given.
    virtual void onBought() {}

    void buyPack(engine::Node* sender);

private:
    void build() override;
    void onClose() override;

    bool isBooster;
    std::array<std::optional<BonusSlot>, BonusSlot::PACKS> packs;
    engine::RefPtr<engine::Timeline> icon;
};

/// Sells the booster of a start popup's slot, which is the popup's user data.
class WindowBuyBooster final : public WindowBuyPacks {
public:
    explicit WindowBuyBooster(bool showAtOnce);

private:
    void buyBooster(engine::Node* sender) { buyPack(sender); }
    Goods goods() const override;
};

/// Sells a bonus during a level, whose number is the user data, and loads it into the cannon at once.
class WindowBuyBonus final : public WindowBuyPacks {
public:
    explicit WindowBuyBonus(bool showAtOnce);

private:
    void buyBonus(engine::Node* sender) { buyPack(sender); }
    Goods goods() const override;
    void onBought() override;
};

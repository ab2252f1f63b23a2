#pragma once

// What the game offers for coins and money: the three blocks that the ContentController holds.

#include <optional>
#include <string>
#include <vector>

#include "data/BaseContent.h"
#include "game/base/Item.h"

enum class PaywallType { None, Friends, HardLevels };

/// How the blocker at one level can be opened.
struct PaywallParam {
    void load(const engine::Json& json);
    engine::Json getJson() const;
    PaywallType getPaywallType() const;

    std::string type;
    int id = 0;
    int cs = 0;  ///< the comic chapter that goes with it
    std::vector<Item> price;
};

class PaywallContent final : public BaseContent {
public:
    void update(const engine::Json& json) override;
    void clear() override { *this = {}; }
    engine::Json getJson() const override;

    std::vector<PaywallParam> params;
    int frid = 0;  ///< the level of the blocker that opens for free
    int pt = 0;    ///< seconds after which a blocker opens by itself
};

/// What playing on after the last shot costs and gives.
struct PlayOnParam {
    void load(const engine::Json& json);
    engine::Json getJson() const;
    const Item* getMoves() const;
    std::vector<Item> getRewardsWithoutMoves() const;

    int id = 0;
    std::vector<Item> price;
    std::vector<Item> rewards;
};

class PlayOnContent final : public BaseContent {
public:
    void update(const engine::Json& json) override;
    void clear() override { *this = {}; }
    engine::Json getJson() const override;
    /// An index past the end gives the last offer; null when there is none.
    const PlayOnParam* getParam(int index, bool paying) const;

    std::optional<Item> winGuarantee;
    std::vector<PlayOnParam> freeParams;
    std::vector<PlayOnParam> payingParams;
};

/// One product of the store.
class BankItem {
public:
    void load(const engine::Json& json);
    engine::Json getJson() const;
    /// Credits the rewards. A restored product is no purchase.
    void apply(const std::string& reason, bool isPurchase) const;

    void setDefaultText(std::string text) { defaultText = std::move(text); }
    void setProductName(std::string text) { productName = std::move(text); }
    void setProductPrice(std::string text) { productPrice = std::move(text); }

    std::string productId;
    std::string defaultText;  ///< the price shown: the store's local one once it has reported the product
    std::string contentText;  ///< the price as the content gives it
    std::string productName;
    std::string productPrice;
    double priceUsd = 0;
    double priceKrw = 0;
    int index = 0;
    int type = 0;
    bool bestOffer = false;
    bool popular = false;
    bool noAds = false;
    bool starterPack = false;
    std::vector<Item> rewards;
};

class BankContent final : public BaseContent {
public:
    void update(const engine::Json& json) override;
    void clear() override;
    engine::Json getJson() const override;

    void setPaying(bool value) { paying = value; }
    std::vector<BankItem>& getItems() { return paying ? payingItems : freeItems; }
    BankItem* getBankItem(int index);

    std::vector<BankItem> freeItems;
    std::vector<BankItem> payingItems;

private:
    bool paying = false;
};

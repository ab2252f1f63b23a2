#pragma once

// The two popups that sell a single product of the bank's content outside the bank's rows.

#include <string>
#include <vector>

#include "Window/Window.h"
#include "game/base/Item.h"

class BankItem;

/// What an offer sells: copied from the bank's content, which the store's reports may replace meanwhile.
struct OfferProduct {
    /// The first product of the current list that is so flagged; false, and the product left as it was, without one.
    bool findFirst(bool BankItem::*flag);
    bool exists() const { return !productId.empty(); }
    /// Buys it through the store, or tells that there is no network. False when there was nothing to buy.
    bool buy() const;

    std::string productId;
    std::string priceText;
    std::vector<Item> rewards;
};

/// Switches the advertisements off for good. The map offers it once a session, after an advertisement; a player who
/// already pays has no advertisements, and is not offered it.
class WindowNoAds final : public Window {
public:
    static WindowNoAds* getInstance();
    static bool isWanted();
    /// The store has reported its prices.
    static void updateButton();

    explicit WindowNoAds(bool showAtOnce);

    void update() override;

private:
    void build() override;
    void onShow() override;
    void onClosed() override;

    void noAds();
    void closeAds();
    void log() const;

    bool buying = false;  ///< only while a buy tap is handled
    OfferProduct product;
    engine::WeakPtr<engine::ui::Button> buyButton;
};

/// A bundle for new players while the starter pack's timer runs. Once bought it is not offered again.
class WindowStarterPack final : public Window {
public:
    static bool isWanted();

    explicit WindowStarterPack(bool showAtOnce);

    void update() override;

private:
    void build() override;
    void onShow() override;
    void onShown() override;
    void onClosed() override;

    void centre(const std::vector<engine::Node*>& places);
    void buyPack();
    void onPurchased();
    void pressButton(engine::ui::TouchEventType touch);
    void logEvent(const std::string& name) const;

    OfferProduct product;
    std::vector<float> placesX;  ///< where the layout puts the rewards
    engine::RefPtr<engine::Node> buttonBack;
    engine::RefPtr<engine::Timeline> buttonTimeline;
    engine::Listener purchaseListener;
};

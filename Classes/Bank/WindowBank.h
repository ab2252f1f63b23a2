#pragma once

#include <array>
#include <memory>
#include <string>

#include "Window/Window.h"

class BankSlot;
class BankEarnSlot;

/// The store of coins: six rows that sell the bank's products for money, and one that gives coins for a video.
///
/// One instance lives for the whole process, so its rows keep what they showed and its count of closes goes on from
/// one opening to the next: while the starter pack is on offer, every second close with the bank's own button
/// offers the pack.
class WindowBank final : public Window {
public:
    static WindowBank* getInstance();
    /// Opens the bank over whatever shows, as every shortage of coins does. `purchaseSource` names what the player
    /// was short of, and reaches the store's analytics with the purchase; an empty one leaves the reason as it was.
    static void open(const std::string& purchaseSource = {});
    /// The store has reported its products and their prices.
    static void updateSlots();

    explicit WindowBank(bool showAtOnce);
    ~WindowBank() override;

    void update() override;

private:
    void build() override;
    void onShow() override;
    void onClose() override;

    void bankItem(engine::Node* sender);
    void closeBankPopUp();
    void legalNoticePage();

    std::array<std::unique_ptr<BankSlot>, 6> slots;
    std::unique_ptr<BankEarnSlot> earnSlot;
    int closeCounter = 0;
};

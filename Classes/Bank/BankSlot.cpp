/*
 * Fills one row of the bank from a product: coin count, price, picture and badge, all found by
 * name under the row's node. Both init methods go through showLook, so each binding sets the
 * pictures, backgrounds and badges anew.
 */
#include "Bank/BankSlot.h"

#include "data/OfferContent.h"

using namespace engine;

namespace {

constexpr auto kSlotLayout = "res/popups/BankSlot";
constexpr int kPictures = 6;
constexpr float kBadgeSpeed = 0.5f;
constexpr auto kEarnCount = "1";

void setText(Node& row, const std::string& name, const std::string& text) {
    if (auto* label = row.require<ui::Text>(name)) label->setString(text);
}

}  // namespace

BankSlot::BankSlot(Node* node, int position) : node(node), position(position) {}

// Can be called again on a row that is already bound. Only the first reward's count is shown; a
// product without rewards gets an empty label.
void BankSlot::init(const BankItem& item) {
    node->stopAllActions();
    itemIndex = item.index;
    setText(*node, "lbl_gold_count", item.rewards.empty() ? "" : std::to_string(item.rewards.front().getCount()));
    setText(*node, "item_gold_price", item.defaultText);
    showLook(position, item.bestOffer || item.popular, item.bestOffer, item.popular);
    if (!item.bestOffer && !item.popular) return;

    // With both flags set, the best-offer badge is the one that shines. The shine runs on the
    // badge itself, so stopping the node's actions above does not end an earlier one.
    Node* badge = node->require(item.bestOffer ? "bank_best_offer" : "bank_popular");
    badge->stopAllActions();
    Timeline* shine = Timeline::runOn(badge, kSlotLayout);
    shine->setTimeSpeed(kBadgeSpeed);
    shine->play("bank_slot", true);
}

void BankSlot::showLook(int picture, bool highlighted, bool bestOffer, bool popular) {
    for (int i = 0; i < kPictures; ++i) node->require(format("gold_%i", i))->setVisible(i == picture);
    node->require("back_action")->setVisible(highlighted);
    node->require("back")->setVisible(!highlighted);
    node->require("bank_best_offer")->setVisible(bestOffer);
    node->require("bank_popular")->setVisible(popular);
}

void BankEarnSlot::init() {
    node->stopAllActions();
    setText(*node, "lbl_gold_count", kEarnCount);
    showLook(0, false, false, false);
    Timeline::runOn(node, kSlotLayout)->play("watch_video_btn", false);
}

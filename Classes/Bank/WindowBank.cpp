/*
 * Sells the bank's products through six rows and offers coins for a video in a seventh. build
 * binds the rows to nodes of the layout, update fills them from the current product list, and a
 * tap is led back from the node's name to the row and from there to the product. Products flagged
 * noAds or starterPack are skipped both when filling and when selling, as the popups of
 * StoreOffers sell them.
 */
#include "Bank/WindowBank.h"

#include "Bank/BankSlot.h"
#include "Window/WindowController.h"
#include "ads/AdMoments.h"
#include "data/AudioData.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "social/PublisherPages.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr auto kRowPrefix = "bankItem";
constexpr auto kEarnRow = "bankItem_earn";
constexpr float kFrameHeight = 1060;

bool isSoldElsewhere(const BankItem& item) { return item.noAds || item.starterPack; }

}  // namespace

WindowBank* WindowBank::getInstance() { return keptInstance<WindowBank>(); }

void WindowBank::open(const std::string& purchaseSource) {
    if (!purchaseSource.empty()) PlayerInventory::getInstance()->purchaseSource = purchaseSource;
    Window::addGold();
}

void WindowBank::updateSlots() { getInstance()->update(); }

WindowBank::WindowBank(bool showAtOnce) : Window("bank_pop", showAtOnce) {
    setLayout("res/popups/BankWnd");
    loopsTimeline = false;
    onButton("bankItem", [this](Node* sender) { bankItem(sender); });
    onButton("closeBankPopUp", [this] { closeBankPopUp(); });
    onButton("legal_notice_page", [this] { legalNoticePage(); });
}

WindowBank::~WindowBank() = default;

void WindowBank::build() {
    keepTopBarInSight(kFrameHeight);
    panel->setScale(getTargetScale());
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        // The number in the node's name, the row's position and its picture are the same value:
        // bankItem3 is slots[3] and shows gold_3.
        slots[i] = std::make_unique<BankSlot>(panel->require(format("%s%i", kRowPrefix, i)), i);
    }
    earnSlot = std::make_unique<BankEarnSlot>(panel->require(kEarnRow));
    SocialManager::getInstance()->updatePurchases();
}

void WindowBank::onShow() { panel->stopAllActions(); }

void WindowBank::update() {
    if (!panel) return;
    const std::vector<BankItem> items = ContentController::getInstance()->bankContent.getItems();
    for (size_t position = 0; position < items.size() && position < slots.size(); ++position) {
        // A product sold elsewhere still uses up its position: the row is left as it was, and the
        // products after it do not move up.
        if (!isSoldElsewhere(items[position])) slots[position]->init(items[position]);
    }

    const bool video = canOfferVideo(AdsRewardType::Coins, true);
    if (video) earnSlot->init();
    earnSlot->setVisible(video);
    timeline->play(video ? "earn_btn" : "normal", false);

    panel->require("notice_bottom")->setVisible(false);
    panel->require<ui::Text>("label_balance")
        ->setString(format("%i", PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Coins)));
}

void WindowBank::bankItem(Node* sender) {
    AudioData::playSnd("ButtonClick");
    const Node* row = sender ? sender->getParent() : nullptr;
    if (!row) return;
    // Must come before the number is parsed, since bankItem_earn begins with the same prefix but
    // has no number.
    if (row->getName() == kEarnRow) {
        offerVideo(AdsRewardType::Coins, true);
        animationHide();
        return;
    }

    // A row that shows no product of the list, or one that another offer sells, has nothing to buy.
    const int position = parseInt(row->getName().substr(std::string_view(kRowPrefix).size()));
    const auto slot = std::ranges::find_if(slots, [&](const auto& s) { return s && s->getPosition() == position; });
    if (slot == slots.end() || (*slot)->boundIndex() < 0) return;
    // Looked up anew by index, because the list may have been replaced since the row was filled.
    const BankItem* item = ContentController::getInstance()->bankContent.getBankItem((*slot)->boundIndex());
    if (!item || isSoldElsewhere(*item)) return;
    // Copied, so that nothing after the hide depends on a pointer into the list.
    const std::string productId = item->productId;

    animationHide();
    SocialManager* social = SocialManager::getInstance();
    if (social->hasConnection()) {
        social->payRequest(productId);
    } else {
        WindowController::create("networkError", true);
    }
}

void WindowBank::closeBankPopUp() {
    if (PlayerData::getInstance()->isStarterPackActive()) {
        // The count starts at 0, so the first close passes without the pack and the second, at 1,
        // brings it. Closes made while the pack is inactive are not counted.
        if (closeCounter % 2 == 1) WindowController::create("starter_pack_pop", false);
        ++closeCounter;
    }
    dismiss();
}

void WindowBank::legalNoticePage() {
    AudioData::playSnd("ButtonClick");
    PublisherPages::open(PublisherPages::kPurchaseNotice);
}

void WindowBank::onClose() {
    for (const auto& slot : slots) {
        if (slot) slot->stopActions();
    }
}

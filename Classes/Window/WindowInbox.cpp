/*
 * Lists friends' messages and publisher gifts in one scrolling list and accepts the ticked ones
 * together. refill builds light entries with their positions, and showCurrentMailSlots makes rows
 * for those near the view as the list moves. Ticks live in the entries, not in the rows, so a row
 * that was never made can still be accepted. An entry's index is its place in the vector, which
 * the check box callbacks depend on.
 */
#include "Window/WindowInbox.h"

#include <regex>

#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"
#include "social/cTollvexApiController.h"
#include "social/playfab/cPlayfabUser.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr float kRowGap = 5;
constexpr int64_t kDay = 86400;
// The highest message kind with a row layout of its own. It is also the last valid index of
// kRowLayouts.
constexpr int kTopKind = MSG_ASK_UNLOCK_PAYWALL;

// The position in this list is the number of the picture clip: "lives" is entry 11 and plays
// "gift_11". Inserting or moving a name shifts the pictures of those after it.
constexpr const char* kGiftTypes[] = {
    "coins",         "pearls",       "bonus_octopus",   "bonus_fireball",  "bonus_recolor",
    "booster_balls", "booster_bomb", "booster_tornado", "booster_piranha", "booster_thirdball",
    "booster_aim",   "lives",        "unlimited_lives",
};

// Indexed by the message's type, so the order has to follow the MSG_TYPES values.
constexpr const char* kRowLayouts[] = {
    "res/popups/friend_sendLife",
    "res/popups/friend_sendUnlock",
    "res/popups/friend_askLife",
    "res/popups/friend_askUnlock",
};
constexpr const char* kGiftRowLayout = "res/popups/friend_send_item";
constexpr const char* kGiftPictures = "res/popups/send_resours";

/// A gift's title is shown as it stands unless it is a string key.
std::string giftTitle(const std::string& title) {
    // The whole title has to match: "free_coins" is looked up, while "Free coins" is shown as
    // written because of its capital and its space.
    static const std::regex kKey("[a-z][a-z0-9_]*");
    return std::regex_match(title, kKey) ? LocalizationData::getLocStr(title) : title;
}

// Compares addresses, so an equal message held in another object does not count.
bool stillInInbox(const GameMessage* message) {
    const SocialManager::Inbox& inbox = SocialManager::getInstance()->getInbox();
    return std::ranges::any_of(inbox, [message](const auto& entry) { return entry.get() == message; });
}

}  // namespace

// Called again for a row that exists, it returns at once and changes nothing. The entry's position
// must be set beforehand, as fillInboxList does.
bool MailSlot::init() {
    if (row) return true;
    if (!tollvexGift && (kind < 0 || kind > kTopKind)) return false;

    row = loadLayoutOrEmpty(tollvexGift ? kGiftRowLayout : kRowLayouts[kind]);
    row->setName("slot_" + std::to_string(index));
    row->setVisible(true);
    back = row->findNode("back");
    if (back) {
        auto* name = row->require<ui::Text>("back/label_name");
        if (tollvexGift) {
            name->setString(giftTitle(text));
            // One clip a gift kind; playing shows its pose at once.
            Timeline* pictures = Timeline::runOn(row->require("inboxItem"), kGiftPictures);
            pictures->play(format("gift_%i", giftKind), false);
            pictures->pause();
            row->require<ui::Text>("ico_letter/counter")->setString(std::to_string(amount));
            // Gift 12 gets the tag 7012.
            row->setTag(GenerateTollvexTypeTag(giftTag));
        } else {
            // The label's own text in the layout serves as the string key, and the sender's name
            // is filled into it.
            name->setString(LocalizationData::getFormatedLocStr(name->getString(), text));
            SocialManager::getInstance()->loadAvatar(row->require("avatar"), pictureUrl);
        }
        // The button lets touches through, so that a drag begun on it can still scroll the list.
        row->require<ui::Widget>("Button_check_item")->setSwallowTouches(false);
    }
    row->setPosition(position);
    row->setUserData(message);
    // The tick may have changed before the row existed, for instance through checkAll, so it is
    // taken from the entry.
    row->require<ui::CheckBox>("back/check_select")->setSelected(selected);
    return true;
}

WindowInbox::WindowInbox(bool showAtOnce) : Window("inbox_pop", showAtOnce) {
    setLayout("res/popups/InboxWnd");
    onButton("check_item", [this](Node* sender) { checkItem(sender); });
    onButton("check_all", [this](Node* sender) { checkAll(sender); });
    onButton("acceptMessages", [this] { acceptMessages(); });
}

// Returns -1 for a name that is not in the list; fillInboxList leaves such gifts out.
int WindowInbox::giftKindOf(const std::string& typeName) {
    const auto found = std::ranges::find(kGiftTypes, typeName);
    return found == std::end(kGiftTypes) ? -1 : static_cast<int>(found - std::begin(kGiftTypes));
}

void WindowInbox::build() {
    const cServerSettings* server = cServerSettings::GetInstance();
    // Whole days, rounded down: an interval of 172800 seconds is shown as 2.
    panel->require<ui::Text>("Panel_2/lbl_limitsInbox")
        ->setString(LocalizationData::getFormatedLocStr("limits_inbox", server->giftsLimit,
                                                        static_cast<int>(server->giftsDisappearInterval / kDay)));
    // One row is loaded only to be measured. Its height is used for every row, gifts included, so
    // the layouts have to agree in height.
    const RefPtr<Node> sample = loadLayoutOrEmpty(kRowLayouts[MSG_SEND_ADD_LIFE]);
    rowHeight = sample->require("back")->getContentSize().height;
}

void WindowInbox::onShow() {
    SocialManager::getInstance()->DisapearMessagesByTimerFromInbox();
    // Whatever changes the inbox while the popup shows, the rows follow.
    inboxListener = events().listen(SocialManager::EVENT_INBOX_CHANGED, [this] {
        // A refill during acceptMessages would clear the entries while its loop is walking over
        // them; the accepting flag prevents that.
        if (!accepting && isShown()) update();
    });
}

void WindowInbox::onShown() { cPlayfabUser::CurrentUser()->GetUserDataTollvex(); }

void WindowInbox::onClose() {
    inboxListener.reset();
    removeEntries();
}

// Without a connection the entries stay as they are. The empty label and the upper check box are
// brought into line in either case.
void WindowInbox::update() {
    panel->require<ui::Widget>("list_mask")->setTouchEnabled(false);
    if (SocialManager::connection == SESSION_CONNECTED) refill();
    showListEmpty(*panel, "lbl_empty", "Button_acceptMessages", entries.empty());
    syncCheckAll();
}

void WindowInbox::refill() {
    // Forgets the last look, or a new list at the same scroll place would be skipped as already
    // shown.
    lastShownIndex = -1;
    if (GameController::isSceneReady(SCENE_TYPE::MAP)) GlobalMap::getMapInstance()->setVisibleButtonShowInbox(true);
    auto* list = panel->require<ui::ScrollView>("friend_list");
    friendList = list;
    list->setSwallowTouches(false);
    drag.watch(*list, clicksBlocked, [this] { showCurrentMailSlots(); });
    fillInboxList();
    // Read after fillInboxList, because setting the inner size moves the container.
    referenceY = list->getInnerContainerPosition().y;
    showCurrentMailSlots();
}

void WindowInbox::removeEntries() {
    for (MailSlot& entry : entries) {
        if (entry.row) entry.row->removeFromParent();
    }
    entries.clear();
}

// Entries are added from the bottom of the list upwards: the last one stands at the top, so gifts
// come above messages.
void WindowInbox::fillInboxList() {
    removeEntries();
    for (const auto& message : SocialManager::getInstance()->getInbox()) {
        entries.push_back({.kind = std::min<int>(message->type, kTopKind),
                           .text = message->sender->name,
                           .pictureUrl = message->sender->pictureUrl,
                           .message = message,
                           .index = static_cast<int>(entries.size())});
    }
    {
        // The gift map is shared, so it is locked while its values are copied; the layout work
        // below runs without the lock.
        const std::scoped_lock lock(GiftMutex);
        for (const auto& [gid, gift] : cTollvexApiController::GetInstance()->getGifts()) {
            const int giftKind = giftKindOf(gift->typeName);
            // Skipped gifts use up no index, since the index is taken from the size of the vector
            // when an entry is added.
            if (!gift->IsAvailableForInboxOutput() || giftKind < 0) continue;
            entries.push_back({.kind = -1,
                               .tollvexGift = true,
                               .text = gift->title,
                               .giftKind = giftKind,
                               .amount = gift->amount,
                               .giftTag = gid,
                               .index = static_cast<int>(entries.size())});
        }
    }

    ui::ScrollView* list = friendList;
    const Size view = list->getContentSize();
    const float count = static_cast<float>(entries.size());
    // At least as high as the view, so a short list still starts at its top edge. With rows of 100
    // and a view of 300, three entries need 3 * 105 + 5 = 320; the top row then lies at y 265 and
    // the bottom one at 55.
    const float inner = std::max(view.height, count * (rowHeight + kRowGap) + kRowGap);
    for (MailSlot& entry : entries) {
        const float fromTop = (count - 1 - static_cast<float>(entry.index)) * (rowHeight + kRowGap);
        entry.position = {view.width / 2, inner - rowHeight / 2 - kRowGap - fromTop};
    }
    // Last: the new size moves the container, and the rows that come into view are made at their places.
    list->setInnerContainerSize({view.width, inner});
}

void WindowInbox::showCurrentMailSlots() {
    ui::ScrollView* list = friendList;
    if (!list || entries.empty()) return;
    const Vec2 container = list->getInnerContainerPosition();
    // With a list that does not scroll there is nothing to save: every move looks again.
    if (referenceY != 0) {
        // Turns the scroll place into a row number to save work on small moves. With a reference
        // of -1000, the container at -500 and 11 entries, it gives 0.5 * 10 = 5; nothing is done
        // until that number changes.
        const int index =
            static_cast<int>(std::lround(std::abs(container.y / referenceY) * static_cast<float>(entries.size() - 1)));
        if (index == lastShownIndex) return;
        lastShownIndex = index;
    }

    const Size view = list->getContentSize();
    // The view in the container's coordinates, with a row's height added below and above. With the
    // container at -500, rows of 100 and a view of 300, it covers y from 400 to 900.
    const Rect inView({container.x, -container.y - rowHeight}, {view.width, 2 * rowHeight + view.height});
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // The position is tested first, so rows out of view are not built. A row stays in the list
        // once added, even when it scrolls away.
        if (!inView.contains(entry->position) || !entry->init() || entry->added) continue;
        list->addChild(entry->row);
        prepareButtons(entry->row);
        entry->row->walk([this, index = entry->index](Node& node) {
            auto* check = dynamic_cast<ui::CheckBox*>(&node);
            if (!check || node.getName().find("check_select") == std::string::npos) return;
            // Keeps the index instead of a reference to the entry, which a refill would leave
            // dangling; selectItem checks the range.
            check->addClickEventListener([this, index, check](Ref*) { selectItem(index, check->isSelected()); });
        });
        entry->added = true;
    }
}

void WindowInbox::selectItem(int index, bool selected) {
    if (index < 0 || index >= std::ssize(entries)) return;
    markItem(entries[index], selected);
    syncCheckAll();
}

void WindowInbox::markItem(MailSlot& entry, bool selected) {
    entry.selected = selected;
    if (entry.row) entry.row->require<ui::CheckBox>("back/check_select")->setSelected(selected);
}

void WindowInbox::checkItem(Node* sender) {
    AudioData::playSnd("ButtonClick");
    // The row is the button's grandparent. The null test below matters: entries without a row hold
    // null too and would match a missing one.
    const Node* row = sender && sender->getParent() ? sender->getParent()->getParent() : nullptr;
    const auto entry = std::ranges::find_if(entries, [row](const MailSlot& slot) { return slot.row == row; });
    if (row && entry != entries.end()) selectItem(entry->index, !entry->selected);
}

void WindowInbox::checkAll(Node* sender) {
    AudioData::playSnd("ButtonClick");
    const auto* all = dynamic_cast<const ui::CheckBox*>(sender);
    // A sender that is no check box counts as a request to select everything.
    const bool selected = all ? all->isSelected() : true;
    // The box over the list follows once, after every row: once a row, it would look at the whole list each time.
    for (MailSlot& entry : entries) markItem(entry, selected);
    syncCheckAll();
}

void WindowInbox::syncCheckAll() {
    // all_of is true for an empty range, so an empty list has to be ruled out to leave the box
    // unticked.
    const bool all = !entries.empty() && std::ranges::all_of(entries, &MailSlot::selected);
    panel->require<ui::CheckBox>("Panel_2/Button_check_all")->setSelected(all);
}

void WindowInbox::acceptMessages() {
    AudioData::playSnd("ButtonClick");
    accepting = true;
    SocialManager* social = SocialManager::getInstance();
    std::map<MSG_TYPES, SocialManager::SocialIds> helps;
    std::vector<int> gids;

    for (const MailSlot& entry : entries) {
        if (!entry.selected) continue;
        // Gifts carry no message, so the lock below yields null and the loop moves on once their
        // id is collected.
        if (entry.giftTag >= 1) gids.push_back(entry.giftTag);
        // A message that has left the inbox since the list was made is no longer to be had.
        const std::shared_ptr<GameMessage> message = entry.message.lock();
        if (!message || !stillInInbox(message.get())) continue;

        const std::string& sender = message->sender->facebookId;
        switch (message->type) {
            case MSG_SEND_ADD_LIFE:
                // Asked afresh for each message: when the lives are full, the message stays in the
                // inbox for another time.
                if (!PlayerInventory::getInstance()->isResourceFullCharge(InventoryResourceType::Lives)) {
                    PlayerInventory::addRes(InventoryResourceType::Lives, 1, false, true);
                    social->dropFromInbox(message.get());
                }
                break;
            case MSG_SEND_UNLOCK_PAYWALL: {
                // Blockers, and the friends' keys that open them, belong to the main map.
                const LevelMarker* blocker = LocationsController::getInstance()->getLastAvailableLevelMarker("");
                // The message is used up only if the key was accepted for the blocker that holds
                // the player up; otherwise it stays.
                if (blocker && blocker->isBlocker() &&
                    PlayerData::getInstance()->useUnlock(blocker->getLevel(), sender)) {
                    social->dropFromInbox(message.get());
                }
                break;
            }
            case MSG_ASK_ADD_LIFE:
            case MSG_ASK_UNLOCK_PAYWALL:
                // A request is answered with the matching kind of help. The sender's id is copied
                // into the list before the message is dropped, and the answers go out in one call
                // after the loop.
                helps[message->type == MSG_ASK_ADD_LIFE ? MSG_SEND_ADD_LIFE : MSG_SEND_UNLOCK_PAYWALL].push_back(
                    sender);
                social->dropFromInbox(message.get());
                break;
        }
    }

    if (!gids.empty()) cTollvexApiController::GetInstance()->AcceptGiftById(gids);
    if (!helps.empty()) social->HelpFriends(helps);
    accepting = false;
    animationHide();
}

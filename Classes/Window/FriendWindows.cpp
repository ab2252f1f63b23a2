#include "Window/FriendWindows.h"

#include "Window/WindowController.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/LocalizationData.h"

using namespace engine;

namespace {

constexpr const char* kRowLayout = "res/popups/friend_item";
constexpr float kRowGap = 5;

bool isConnected() { return SocialManager::connection == SESSION_CONNECTED; }

/// The scene of the game that runs now, if any.
BaseGameScene* runningScene() {
    BaseGameScene* scene = GameController::getCurrentLayer();
    return scene && scene->isRunning() ? scene : nullptr;
}

/// The list's rows: the children of its container that carry a friend.
std::vector<Node*> friendRows(const ui::ScrollView& list) {
    std::vector<Node*> rows;
    for (Node* child : list.getChildren()) {
        if (child->getUserData().get<RivalData>()) rows.push_back(child);
    }
    return rows;
}

}  // namespace

void ListDragGuard::watch(ui::ScrollView& view, bool& blocked, std::function<void()> moved) {
    list = &view;
    // The list stops where the finger lets go.
    view.setInertiaScrollEnabled(false);
    restingY = lastY = view.getInnerContainerPosition().y;
    dragged = 0;
    view.onAnyTouch([this, &blocked, moved](ui::TouchEventType type) {
        if (type == ui::TouchEventType::BEGAN) {
            touchDown = true;
            blocked = false;
        } else if (type == ui::TouchEventType::ENDED || type == ui::TouchEventType::CANCELED) {
            touchDown = false;
            blocked = false;
            if (list) restingY = lastY = list->getInnerContainerPosition().y;
            dragged = 0;
            if (moved) moved();
        }
    });
    view.onContainerMoved([this, &blocked, moved] {
        if (!list) return;
        const float y = list->getInnerContainerPosition().y;
        dragged += std::abs(y - lastY);
        lastY = y;
        if (touchDown && dragged >= kDragDistance) blocked = true;
        if (moved) moved();
    });
}

void showListEmpty(Node& panel, const std::string& notice, const std::string& button, bool empty) {
    panel.require(notice)->setVisible(empty);
    auto* all = panel.require<ui::CheckBox>("Button_check_all");
    if (empty) all->setSelected(false);
    all->setEnabled(!empty);
    panel.require<ui::Widget>(button)->setEnabled(!empty);
}

WindowFriendPicker::WindowFriendPicker(std::string id, std::string layout, std::string button, bool showAtOnce)
    : Window(std::move(id), showAtOnce), button(std::move(button)) {
    setLayout(std::move(layout));
    onButton("check_item", [this](Node* sender) { checkItem(sender); });
    onButton("check_all", [this](Node* sender) { checkAll(sender); });
}

void WindowFriendPicker::update() {
    panel->require<ui::Widget>("list_mask")->setTouchEnabled(false);
    if (isConnected()) fillFriends();
    showListEmpty(*panel, "lbl_none", button, rowCount() == 0);
    // The list's own notice says that every friend has been served; a player without friends in the game has none.
    auto* notice = panel->require<ui::Text>("lbl_none");
    if (servedNotice.empty()) servedNotice = notice->getString();
    const bool friendless = !isConnected() || SocialManager::getInstance()->getAppFriends().empty();
    notice->setString(friendless ? LocalizationData::getLocStrMultiline("friends_nobody") : servedNotice);
}

void WindowFriendPicker::fillFriends() {
    SocialManager::Friends rivals = SocialManager::getInstance()->getAppFriends();
    std::erase_if(rivals, [this](const RivalData* rival) { return !offers(*rival); });
    auto* list = panel->require<ui::ScrollView>("friend_list");
    friendList = list;
    list->setSwallowTouches(false);
    watchList(*list);
    fillFriendList(*list, rivals);
    panel->require<ui::CheckBox>("Button_check_all")->setSelected(true);  // as every new row is
}

void WindowFriendPicker::fillFriendList(ui::ScrollView& list, const SocialManager::Friends& rivals) {
    for (Node* row : friendRows(list)) list.removeChild(row);
    const Size view = list.getContentSize();
    float filled = 0;
    std::vector<Node*> rows;
    for (RivalData* rival : rivals) {
        Node* row = loadLayoutOrEmpty(kRowLayout);
        localizeDialog(row);
        prepareButtons(row);
        const float height = row->require("back")->getContentSize().height;
        filled += height + kRowGap;
        row->setPosition({view.width / 2, filled - height / 2});
        row->require<ui::Text>("label_name")->setString(rival->name);
        SocialManager::getInstance()->loadAvatar(row->require("avatar"), rival->pictureUrl);
        row->require<ui::Widget>("Button_check_item")->setSwallowTouches(false);
        row->setUserData(rival);
        list.addChild(row);
        rows.push_back(row);
    }
    // Rows count up from the container's bottom; the first row belongs at the top.
    const float inner = std::max(filled + kRowGap, view.height);
    list.setInnerContainerSize({view.width, inner});
    for (Node* row : rows) row->setPositionY(inner - row->getPositionY());
}

std::vector<ui::CheckBox*> WindowFriendPicker::rowChecks() const {
    std::vector<ui::CheckBox*> checks;
    if (!friendList) return checks;
    for (Node* row : friendRows(*friendList)) checks.push_back(row->require<ui::CheckBox>("back/check_select"));
    return checks;
}

size_t WindowFriendPicker::rowCount() const { return friendList ? friendRows(*friendList).size() : 0; }

SocialManager::Friends WindowFriendPicker::chosenFriends() const {
    SocialManager::Friends chosen;
    if (!friendList) return chosen;
    for (Node* row : friendRows(*friendList)) {
        if (row->require<ui::CheckBox>("back/check_select")->isSelected()) {
            chosen.push_back(row->getUserData().get<RivalData>());
        }
    }
    return chosen;
}

void WindowFriendPicker::checkItem(Node* sender) {
    AudioData::playSnd("ButtonClick");
    auto* check =
        sender && sender->getParent() ? sender->getParent()->getChildByName<ui::CheckBox>("check_select") : nullptr;
    if (!check) return;
    const bool wasSelected = check->isSelected();
    check->setSelected(!wasSelected);
    if (wasSelected) panel->require<ui::CheckBox>("Button_check_all")->setSelected(false);
}

void WindowFriendPicker::checkAll(Node* sender) {
    AudioData::playSnd("ButtonClick");
    const auto* all = dynamic_cast<const ui::CheckBox*>(sender);
    const bool selected = all ? all->isSelected() : true;
    for (ui::CheckBox* check : rowChecks()) check->setSelected(selected);
}

WindowAskFriend::WindowAskFriend(bool showAtOnce)
    : WindowFriendPicker("ask_friend_pop", "res/popups/AskFriendWnd", "Button_sendMessages", showAtOnce) {
    onButton("sendMessages", [this] { sendMessages(); });
}

void WindowAskFriend::onShow() {
    askType = MSG_ASK_ADD_LIFE;
    if (const BaseGameScene* scene = runningScene()) askType = scene->askType;
    const bool unlock = askType == MSG_ASK_UNLOCK_PAYWALL;
    panel->require<ui::Text>("lbl_text")
        ->setString(LocalizationData::getLocStr(unlock ? "ask_friend_text_unlock" : "ask_friend_text_life"));
    panel->require("emblem_life")->setVisible(!unlock);
    panel->require("emblem_unlock")->setVisible(unlock);
}

bool WindowAskFriend::offers(const RivalData& rival) const {
    return askType == MSG_ASK_UNLOCK_PAYWALL ? rival.IsAbleToAskUnlock() : rival.IsAbleToAsk();
}

void WindowAskFriend::sendMessages() {
    const SocialManager::Friends chosen = chosenFriends();
    BaseGameScene* scene = runningScene();
    if (rowCount() > 0 && scene && isConnected() && !chosen.empty()) {
        SocialManager::getInstance()->sendMessages(static_cast<MSG_TYPES>(scene->askType), chosen);
    }
    dismiss();
}

WindowInviteFriend::WindowInviteFriend(bool showAtOnce)
    : WindowFriendPicker("invite_friend_pop", "res/popups/InviteFriendWnd", "Button_sendInvites", showAtOnce) {
    onButton("sendInvites", [this] { sendInvites(); });
}

void WindowInviteFriend::sendInvites() {
    SocialManager* social = SocialManager::getInstance();
    if (!social->hasConnection()) {
        AudioData::playSnd("ButtonClick");
        WindowController::create("networkError", true);
        return;
    }
    if (BaseGameScene* scene = runningScene()) {
        scene->askType = MSG_SEND_ADD_LIFE;
        const SocialManager::Friends chosen = chosenFriends();
        if (isConnected() && !chosen.empty()) social->sendMessages(MSG_SEND_ADD_LIFE, chosen);
    }
    dismiss();
}

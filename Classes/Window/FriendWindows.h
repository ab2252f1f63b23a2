// The two friend pickers: asking friends for a life or a key, and sending them lives. Each row is a friend with a
// tick; the list is filled only while the social session is connected.
#pragma once

#include "Window/Window.h"
#include "social/SocialManager.h"

/// Keeps a drag along a list from counting as a tap on its buttons.
class ListDragGuard {
public:
    /// Moves of this many units along the list make the touch a drag.
    static constexpr float kDragDistance = 6;

    /// `blocked` is the popup's flag that stops its buttons; `moved` runs after every move and touch end.
    void watch(engine::ui::ScrollView& list, bool& blocked, std::function<void()> moved = {});
    float getRestingY() const { return restingY; }

private:
    engine::WeakPtr<engine::ui::ScrollView> list;
    bool touchDown = false;
    float restingY = 0;
    float lastY = 0;
    float dragged = 0;
};

/// An empty list says so: its notice shows, and the "all" tick and the list's button rest.
void showListEmpty(engine::Node& panel, const std::string& notice, const std::string& button, bool empty);

/// What the two pickers share: their list of friends with ticks, and the "all" tick.
class WindowFriendPicker : public Window {
public:
    void update() override;

protected:
    WindowFriendPicker(std::string id, std::string layout, std::string button, bool showAtOnce);

    /// Whether a friend belongs in the list.
    virtual bool offers(const RivalData& rival) const = 0;
    /// For the invite list, which scrolls past its buttons.
    virtual void watchList(engine::ui::ScrollView& /*list*/) {}

    /// The ticked friends, in the order of the rows.
    SocialManager::Friends chosenFriends() const;
    size_t rowCount() const;

private:
    void fillFriends();
    void fillFriendList(engine::ui::ScrollView& list, const SocialManager::Friends& rivals);
    void checkItem(engine::Node* sender);
    void checkAll(engine::Node* sender);
    std::vector<engine::ui::CheckBox*> rowChecks() const;

    engine::WeakPtr<engine::ui::ScrollView> friendList;
    std::string button;        ///< the node of the list's own button
    std::string servedNotice;  ///< the layout's text for a list that every friend has left
};

class WindowAskFriend final : public WindowFriendPicker {
public:
    explicit WindowAskFriend(bool showAtOnce);

protected:
    void onShow() override;
    bool offers(const RivalData& rival) const override;

private:
    void sendMessages();

    int askType = MSG_ASK_ADD_LIFE;
};

class WindowInviteFriend final : public WindowFriendPicker {
public:
    explicit WindowInviteFriend(bool showAtOnce);

protected:
    bool offers(const RivalData& rival) const override { return rival.IsAbleToSend(); }
    void watchList(engine::ui::ScrollView& list) override { drag.watch(list, clicksBlocked); }

private:
    void sendInvites();

    ListDragGuard drag;
};

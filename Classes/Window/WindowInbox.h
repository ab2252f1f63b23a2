// The inbox: what friends sent or asked for, beside the publisher's gifts. Rows are made only when they scroll into
// view, and hold their message by a handle that knows when the message has gone.
#pragma once

#include <memory>

#include "Window/FriendWindows.h"

/// One entry of the inbox: a friend's message or a publisher's gift.
struct MailSlot {
    static constexpr int kGiftTagBase = 7000;
    static int GenerateTollvexTypeTag(int gid) { return gid + kGiftTagBase; }

    /// Makes the row once; false when the entry has no row layout.
    bool init();

    engine::Vec2 position;
    engine::RefPtr<engine::Node> row;
    engine::WeakPtr<engine::Node> back;
    int kind = 0;  ///< the message's kind, above 3 counted as 3; -1 for a publisher gift
    bool tollvexGift = false;
    std::string text;
    std::string pictureUrl;
    int giftKind = 0;
    int amount = 0;
    int giftTag = 0;  ///< the gift's id; 0 for friends' messages
    std::weak_ptr<GameMessage> message;
    bool added = false;
    int index = 0;
    bool selected = true;
};

class WindowInbox final : public Window {
public:
    explicit WindowInbox(bool showAtOnce);

    void update() override;

    /// The gift kinds that the inbox shows, in the order of their pictures.
    static int giftKindOf(const std::string& typeName);

protected:
    void build() override;
    void onShow() override;
    void onShown() override;
    void onClose() override;

private:
    void refill();
    void fillInboxList();
    void showCurrentMailSlots();
    void removeEntries();
    void selectItem(int index, bool selected);
    void markItem(MailSlot& entry, bool selected);
    void checkItem(engine::Node* sender);
    void checkAll(engine::Node* sender);
    void syncCheckAll();
    void acceptMessages();

    engine::WeakPtr<engine::ui::ScrollView> friendList;
    ListDragGuard drag;
    float referenceY = 0;
    float rowHeight = 0;
    std::vector<MailSlot> entries;
    int lastShownIndex = -1;
    bool accepting = false;
    engine::Listener inboxListener;
};

#pragma once

#include "engine/Engine.h"

class BankItem;

/// One row of the bank, on its node of the bank's layout: the coins that a product gives, its price, its picture and
/// its badge. A row shows what it was last bound to, or the layout's own content until it is.
class BankSlot {
public:
    BankSlot(engine::Node* node, int position);

    void init(const BankItem& item);
    void stopActions() { node->stopAllActions(); }

    /// The list index of the product shown, or -1 before one is bound.
    int boundIndex() const { return itemIndex; }
    int getPosition() const { return position; }

protected:
    /// Of the six pictures only that of `picture` shows; the badges and the highlighted background as asked.
    void showLook(int picture, bool highlighted, bool bestOffer, bool popular);

    engine::RefPtr<engine::Node> node;

private:
    int position;
    int itemIndex = -1;
};

/// The row that gives coins for watching a video.
class BankEarnSlot final : public BankSlot {
public:
    explicit BankEarnSlot(engine::Node* node) : BankSlot(node, 0) {}

    void init();
    void setVisible(bool visible) { node->setVisible(visible); }
};

#pragma once

// Pearls and the piranha that they buy: the top-up of pearls for coins, and one piranha for pearls in a level.

#include "Window/LevelWindow.h"

/// Buys the pearls that the player lacks for one piranha. A short purse opens the bank instead.
class WindowFillPearls final : public Window {
public:
    explicit WindowFillPearls(bool showAtOnce);

    void update() override;

private:
    void buyPearls();
};

/// Asks before a level's piranha button spends pearls on a piranha, and arms it when bought.
class WindowBuyPiranhaConfirm final : public LevelWindow {
public:
    explicit WindowBuyPiranhaConfirm(bool showAtOnce);

    void update() override;

private:
    void buy();
};

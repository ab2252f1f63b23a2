#include "Window/PendingWindows.h"

#include "data/PlayerData.h"

WindowPending::WindowPending(std::string id, bool showAtOnce) : Window(std::move(id), showAtOnce) {
    setLayout("res/popups/PendingWnd");
    panelName = "pending_pop";
}

void WindowDailyBonus::onShow() { PlayerData::getInstance()->storeDailyBonus(true, false); }

void WindowStarterPack::onShow() { PlayerData::getInstance()->starterPackDue = false; }

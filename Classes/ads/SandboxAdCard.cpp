/*
 * A popup that writes the location it was opened with on its label and hides itself after
 * `kSeconds`.
 */
#include "ads/SandboxAdCard.h"

#include "Window/WindowController.h"

using namespace engine;

SandboxAdCard::SandboxAdCard(bool showAtOnce) : Window("sandbox_ad_pop", showAtOnce) {
    setLayout("res/popups/SandboxAdWnd");
}

void SandboxAdCard::open(const std::string& location) { WindowController::create("sandbox_ad_pop", true, location); }

void SandboxAdCard::onShow() {
    // Arrives as the window's user data; without it the label is blank.
    const std::string* location = getUserData().get<std::string>();
    panel->require<ui::Text>("lbl_location")->setString(location ? *location : "");
    panel->runAction(act::callAfter(kSeconds, [this] { animationHide(); }));
}

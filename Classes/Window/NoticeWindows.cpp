/*
 * Runs two separate notices. The first activates reminders if accepted, and goes on to the map
 * however it is closed. The second holds back its accept button until both boxes are ticked, then
 * saves a single consent flag and lets the splash scene go on.
 */
#include "Window/NoticeWindows.h"

#include "app/GameController.h"
#include "app/LoadingParams.h"
#include "app/SplashScene.h"
#include "data/UserProfileSave.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "social/PublisherPages.h"
#include "social/PushNotificationsController.h"

using namespace engine;

namespace {

struct Page {
    std::string_view korean;
    std::string_view english;
};

constexpr Page kTerms{"/zrq/kr/terms.php", "/zrq/en/terms.php"};
constexpr Page kPrivacy{"/zrq/kr/privacy.php", "/zrq/en/privacy.php"};

/// Korean pages for a Korean device, English ones for the rest.
void openPage(const Page& page) {
    // Only the start of the code is compared, so "ko-KR" gets the Korean pages as "ko" does.
    PublisherPages::open(Environment::get().languageCode().starts_with("ko") ? page.korean : page.english);
}

}  // namespace

WindowPushNotification::WindowPushNotification(bool showAtOnce) : Window("push_notification", showAtOnce) {
    setLayout("res/popups/PushNotificationWnd");
    onButton("accept", [this] { accept(); });
}

void WindowPushNotification::accept() {
    PushNotificationsController::getInstance()->activate();
    dismiss();
}

// The change of scene sits here and not in accept(), so that declining leads to the map too. The
// level number is set only if a field exists.
void WindowPushNotification::onClosed() {
    GlobalMapSceneLoadingParams* params = GlobalMapSceneLoadingParams::create();
    if (const ShooterGame* field = ShooterScene::getShooterGame()) params->setLevel(field->getLevelData().number);
    GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true, params);
}

WindowTermsOfService::WindowTermsOfService(bool showAtOnce) : Window("terms_pop", showAtOnce) {
    setLayout("res/popups/TermsOfServiceWnd");
    onButton("terms_checkbox", [this] { onTermsToggle(); });
    onButton("privacy_checkbox", [this] { onPrivacyToggle(); });
    onButton("terms", [] { onTermsClick(); });
    onButton("privacy", [] { onPrivacyClick(); });
    onButton("accept", [this] { accept(); });
}

void WindowTermsOfService::update() {
    // Worked out from both flags after each toggle, so taking back either tick disables the button
    // again.
    panel->require<ui::Button>("Button_accept")->setEnabled(termsTicked && privacyTicked);
}

void WindowTermsOfService::onTermsToggle() {
    // The flag is flipped and not read from the box, so the layout's box has to start unticked for
    // the two to agree.
    termsTicked = !termsTicked;
    update();
}

void WindowTermsOfService::onPrivacyToggle() {
    privacyTicked = !privacyTicked;
    update();
}

void WindowTermsOfService::onTermsClick() { openPage(kTerms); }

void WindowTermsOfService::onPrivacyClick() { openPage(kPrivacy); }

void WindowTermsOfService::accept() {
    UserProfileSave::getInstance()->setTosAccepted(true);
    // Without a splash scene there is nothing to continue, and the popup merely closes.
    if (SplashScene* splash = SplashScene::getCurInstance()) splash->showGame();
    dismiss();
}

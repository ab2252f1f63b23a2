/*
 * Shows the player's sound, music and account settings and passes changes on to the audio data and
 * the current scene. build() fills what stays fixed and keeps the user id format; update() then
 * reads the current state back into the widgets and can be called as often as needed. The sound
 * and music handlers store the new value first and call update() afterwards, so the boxes show
 * what was really stored. Connecting and disconnecting are handed on without a refresh here.
 */
#include "Window/WindowOptions.h"

#include "app/BaseGameScene.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "engine/java/Java.h"
#include "engine/net/ServiceSetting.h"
#include "social/SocialManager.h"
#include "social/playfab/cPlayfabUser.h"

using namespace engine;

namespace {

void playClick() { AudioData::playSnd("ButtonClick"); }

// Disabling stops the clicks, and the bright flag makes the button look the part.
void setAvailable(ui::Widget* button, bool available) {
    button->setEnabled(available);
    button->setBright(available);
}

// Builds the support link with the player's details as query parameters. The version opens the
// query with a question mark, so it must stay first; the later parts join with an ampersand. The
// Facebook id is added only when logged in, and the PlayFab id only when there is one.
std::string supportAddress() {
    const std::string& language = Environment::get().languageCode();
    const SocialManager* social = SocialManager::getInstance();
    const cPlayfabUser* user = cPlayfabUser::CurrentUser();

    std::string address = language == "ko"
                              ? serviceSetting("VELMORA_SUPPORT_URL_KO", "https://velmora.example/kr/support")
                              : serviceSetting("VELMORA_SUPPORT_URL", "https://velmora.example/en/support");
    address += "?gameVersion=" + PlayerData::getCurrentVersion();
    if (social->isLoggedIn()) address += "&consultCn=" + user->facebookId;
    if (!user->GetPlayfabId().empty()) address += "&consultUserPinId=" + user->GetPlayfabId();
    return address + social->getDeviceInfoInUrl() + "&locale=" + language;
}

}  // namespace

WindowOptions::WindowOptions(bool showAtOnce) : Window("options", showAtOnce) {
    setLayout("res/popups/OptionsWnd");
    onButton("closeOptions", [this] { close(); });
    onButton("switch_snd", [this](Node* sender) { Sound(sender); });
    onButton("switch_msc", [this](Node* sender) { Music(sender); });
    onButton("connect", [] { Connect(); });
    onButton("disconnect", [] { Disconnect(); });
    onButton("support", [] { Support(); });
    onButton("exitGame", [this](Node* sender) { Exit(sender); });
}

void WindowOptions::build() {
    content = panel->require("Panel_2");

    // Both labels have been localised, and hold their formats.
    auto* version = content->require<ui::Text>("lbl_game_version");
    version->setString(formatChecked(version->getString(), {PlayerData::getCurrentVersion()}));
    // Kept before updateUserId() writes over the label. Formatting the label's own text a second
    // time would find no place left for the id.
    userIdTemplate = content->require<ui::Text>("lbl_user_id")->getString();
    // Also while a login is under way, when the buttons are left as they are.
    content->require<ui::Text>("text_coins")
        ->setString(format("+%i", GameData::getInstance()->getIntParam("facebook_login_reward")));

    content->require("Button_support")->setVisible(false);
    content->require("Button_exitGame")->setVisible(true);
}

void WindowOptions::update() {
    // update() does nothing until build() has found the content panel.
    if (!content) return;
    content->require<ui::CheckBox>("Button_switch_snd")->setSelected(AudioData::isSoundOn());
    content->require<ui::CheckBox>("Button_switch_msc")->setSelected(AudioData::isMusicOn());
    // While a login is under way its outcome is open, so both account buttons keep their last
    // state.
    if (SocialManager::connection != SESSION_CONNECTING) updateAccountButtons();
    updateUserId();
}

void WindowOptions::updateAccountButtons() {
    const bool connected = SocialManager::connection == SESSION_CONNECTED;
    auto* connectButton = content->require<ui::Widget>("Button_connect");
    setAvailable(connectButton, !connected);
    setAvailable(content->require<ui::Widget>("Button_disconnect"), connected);

    Node* reward = connectButton->require("ico_coins");
    // The coins are promised only to a player who is not connected and has not yet had the login
    // reward.
    reward->setVisible(!connected && !UserProfileSave::getInstance()->facebook_reward_taken);
}

void WindowOptions::updateUserId() {
    const std::string& id = cPlayfabUser::CurrentUser()->GetPlayfabId();
    auto* label = content->require<ui::Text>("lbl_user_id");
    // Without an id the label is hidden, though its text is still formatted with the empty one.
    label->setVisible(!id.empty());
    label->setString(formatChecked(userIdTemplate, {id}));
}

void WindowOptions::onClosed() {
    if (BaseGameScene* scene = GameController::getCurrentLayer()) scene->showMenu(false, false);
}

void WindowOptions::Sound(Node* sender) {
    playClick();
    // The box's selected state is taken as the new setting; a sender that is no check box changes
    // nothing and merely refreshes the widgets.
    if (const auto* box = dynamic_cast<ui::CheckBox*>(sender)) AudioData::setEnableSound(box->isSelected());
    update();
}

void WindowOptions::Music(Node* sender) {
    playClick();
    if (const auto* box = dynamic_cast<ui::CheckBox*>(sender)) AudioData::setEnableMusic(box->isSelected());
    update();
}

void WindowOptions::Connect() {
    playClick();
    FBconnect();
}

void WindowOptions::Disconnect() {
    playClick();
    if (BaseGameScene* scene = GameController::getCurrentLayer()) scene->FBdisconnect();
}

void WindowOptions::Exit(Node* sender) {
    playClick();
    // The scene is fetched before closing, and without one the popup stays open.
    BaseGameScene* scene = GameController::getCurrentLayer();
    if (!scene) return;
    close();
    scene->quite(sender);
}

void WindowOptions::Support() {
    playClick();
    java::openUrl(supportAddress());
}

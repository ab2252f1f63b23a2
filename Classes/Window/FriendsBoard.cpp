#include "Window/FriendsBoard.h"

#include "app/GameController.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr size_t kPlaces = 3;
/// What the social side calls a player whose name it does not know.
constexpr auto kNameless = "User";

const std::string& mapPrefix() { return GameController::getInstance()->mapPrefix; }

int ownScore(int level) { return PlayerData::getInstance()->getLevelResult(level, mapPrefix()).score; }

void showRival(Node& card, int place, const RivalData& rival) {
    card.require<ui::Text>("label_place")->setString(std::to_string(place));
    card.require<ui::Text>("label_name")->setString(rival.name);
    card.require<ui::Text>("label_score")->setString(std::to_string(rival.score));

    // A kept popup's card may still hold the picture of whoever stood here on another level.
    Node* avatar = card.require("ico_avatar");
    avatar->removeChildByTag(AvatarCache::kAvatarTag);
    SocialManager::getInstance()->loadAvatar(avatar, rival.pictureUrl);
}

void showRanking(Node& board, SocialManager::Friends ranking) {
    ranking.resize(kPlaces);
    int place = 0;
    for (const RivalData* rival : ranking) {
        Node* card = board.require(format("socialAva%i", ++place));
        card->setVisible(rival != nullptr);
        if (rival) showRival(*card, place, *rival);
    }
}

void showPlayerAlone(Node& board, int level) {
    RivalData player = *SocialManager::getInstance()->getOwnData();
    player.score = ownScore(level);
    if (player.name == kNameless) player.name.clear();
    showRanking(board, {&player});
}

}  // namespace

void resetFriendsBoard(Node& board, int level) {
    showPlayerAlone(board, level);
    Node* connect = board.require("Button_FBconnect");
    connect->setVisible(true);
    updateConnectReward(*connect);
}

void updateFriendsBoard(Node& board, int level) {
    if (SocialManager::connection == SESSION_CONNECTING) return;
    if (SocialManager::connection != SESSION_CONNECTED) return resetFriendsBoard(board, level);

    board.require("Button_FBconnect")->setVisible(false);
    // Friends' scores are known for the main map only.
    if (!mapPrefix().empty()) return showPlayerAlone(board, level);
    SocialManager::Friends best;
    SocialManager::getInstance()->fillLevelTopScores(level, ownScore(level), best);
    showRanking(board, std::move(best));
}

void updateConnectReward(Node& button) {
    Node* reward = button.require("ico_coins");
    reward->setVisible(!UserProfileSave::getInstance()->facebook_reward_taken);
    reward->require<ui::Text>("text_coins")
        ->setString(format("+%i", GameData::getInstance()->getIntParam("facebook_login_reward")));
}

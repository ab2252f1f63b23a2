/*
 * Turns the state of an attempt into analytics events. Each report adds its own figures and passes
 * them down a chain: sendLoss() adds what was left on the field, sendResult() the score, time and
 * shots, and send() the level's name. Reports on a booster or on playing on go straight to send().
 * Most figures are read at the moment of the call, from the field or the running ShooterScene, so
 * a report has to be made while both still exist.
 */
#include "Window/LevelReport.h"

#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using std::to_string;

namespace {

ShooterScene& scene() { return *ShooterScene::getSceneInstance(); }

std::string flagText(bool flag) { return flag ? "true" : "false"; }

}  // namespace

void LevelReport::won(int stars) const {
    sendResult("WinLevel", {{"remained_balls", to_string(field.getShotsLeftAtEnd())},
                            {"stars", to_string(stars)},
                            {"easy", easyFlag()},
                            {"use_win_guaranteed", flagText(scene().isWinGuaranteeUsed())}});
}

void LevelReport::givenUp() const {
    // Has to come before sendLoss(), which reads the leftover figures from the scene. lost() goes
    // without this call.
    scene().calculateLeftOverBalls();
    sendLoss("LooseExitLevel");
}

void LevelReport::playedOn(int price, const std::string& purchaseType) const {
    send("PlayOn", {{"count", to_string(scene().getPlayOnCount())},
                    {"price", to_string(price)},
                    {"purchaseType", purchaseType},
                    {"easy", easyFlag()}});
}

void LevelReport::boosterUsed(const std::string& name) const {
    send("Booster_Use", {{"name", name}, {"easy", easyFlag()}});
}

void LevelReport::sendLoss(const std::string& event) const {
    sendResult(event, {{"balls_on_field", to_string(field.getBallCount())},
                       {"leftover_balls_last_line", to_string(scene().getLeftOverBallsLastLine())},
                       {"leftover_lines", to_string(scene().getLeftOverLines())},
                       {"balls_in_barrel", to_string(field.getBallsInBarrels())}});
}

void LevelReport::sendResult(const std::string& event, SocialManager::EventParams params) const {
    // Misses are derived, not counted: 20 shots fired with 14 successful give a "not_success_shot"
    // of 6.
    params.insert({{"score", to_string(field.getScore())},
                   {"duration", to_string(PlayerData::GetCurrentTime() - scene().getLevelStartTime())},
                   {"additional_purchase", to_string(field.getAdditionalPurchases())},
                   {"success_shot", to_string(field.getSuccessfulShots())},
                   {"not_success_shot", to_string(field.getShotsFired() - field.getSuccessfulShots())}});
    send(event, std::move(params));
}

// All reports end here, so this is the one place that names the level.
void LevelReport::send(const std::string& event, SocialManager::EventParams params) const {
    params["level"] = PlayerInventory::GetLevelNameForAnalytics(field.getLevelData().number);
    SocialManager::getInstance()->logEventWithMapParam(event, params, "all");
}

std::string LevelReport::easyFlag() const { return flagText(field.getLevelData().easy); }

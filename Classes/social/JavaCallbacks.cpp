/*
 * Carries calls from Java threads over to the scheduler, whose tasks then work on the social
 * manager, the running scene, the ads manager and the reminders. Arguments are copied or moved
 * into the task, so nothing refers to the caller's data after the call returns. Scores go the
 * other way: they are stored by publishScores and copied out by getAllScores under one mutex,
 * without a task.
 */
#include "social/JavaCallbacks.h"

#include <mutex>

#include "ads/IAdsManager.h"
#include "ads/SandboxAdCard.h"
#include "app/BaseGameScene.h"
#include "data/GameData.h"
#include "social/PushNotificationsController.h"
#include "social/SocialManager.h"

using namespace engine;

namespace JavaCallbacks {
namespace {

// A scene's first child is its camera.
constexpr size_t kGameLayerIndex = 1;

struct PublishedScores {
    std::mutex mutex;
    std::vector<int> scores;
};

// The manager is looked up when the task runs, not when it is posted, so the Java thread never
// touches it.
template <class Operation, class... Args>
void post(Operation operation, Args... args) {
    scheduler().post([=] { std::invoke(operation, SocialManager::getInstance(), args...); });
}

void pressBackKey() {
    const Scene* scene = director().getRunningScene();
    const size_t count = scene ? scene->getChildrenCount() : 0;
    log("the running scene has %zu children", count);

    // With no scene, or with the camera alone, the layer is null; the cast of null gives null too,
    // so both end in the log line below.
    Node* layer = count > kGameLayerIndex ? scene->getChildren()[kGameLayerIndex].get() : nullptr;
    if (auto* gameScene = dynamic_cast<BaseGameScene*>(layer)) {
        gameScene->quite(nullptr);
    } else {
        log("scene not found");
    }
}

}  // namespace

void OnProceedeAfterFacebookDataUpdated() { post(&SocialManager::OnProceedeAfterFacebookDataUpdated); }

void setConnectionState(int state, bool notify) {
    // Java sends a plain number, so it is checked before the cast: 0 to 3 pass, while -1 or 4 is
    // dropped and no listener hears of it. The check relies on the enum's first and last values.
    if (state < SESSION_CONNECTED || state > SESSION_CONNECTING) return;
    post(&SocialManager::setConnectionState, static_cast<SESSION_STATE>(state), notify);
}

void setLoginResult(bool ok) { post(&SocialManager::setLoginResult, ok); }
void callupdateProfileData() { post(&SocialManager::updateProfileData); }
void paymentCompleted(std::string productId) { post(&SocialManager::paymentCompleted, std::move(productId)); }
void fillInbox(std::string json) { post(&SocialManager::fillInbox, std::move(json)); }
void sendMessagesToFriends(std::string json) { post(&SocialManager::sendMessagesToFriends, std::move(json)); }
void fillAppFriends(std::string json) { post(&SocialManager::fillAppFriends, std::move(json)); }
void addAppFriendsData(std::string json) { post(&SocialManager::addAppFriendsData, std::move(json)); }

void callExitScene() { scheduler().post(pressBackKey); }

void OnApplicationExit() {
    scheduler().post([] { PushNotificationsController::getInstance()->setup(); });
}

void onCompleteRewardedVideo() {
    log("onCompleteRewardedVideo");
    scheduler().post([] {
        if (IAdsManager* ads = GameData::getInstance()->getAdsManager()) ads->onCompleteRewardedAD();
    });
}

void onShowSandboxAd(std::string location) {
    scheduler().post([location = std::move(location)] { SandboxAdCard::open(location); });
}

std::vector<int> getAllScores() {
    auto& published = immortal<PublishedScores>();
    const std::scoped_lock lock(published.mutex);
    // The copy is made before the lock is released; until the first publishScores the list is
    // empty.
    return published.scores;
}

void publishScores(std::vector<int> scores) {
    auto& published = immortal<PublishedScores>();
    const std::scoped_lock lock(published.mutex);
    published.scores = std::move(scores);
}

}  // namespace JavaCallbacks

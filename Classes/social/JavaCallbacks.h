#pragma once

#include <string>
#include <vector>

/// What the Java side may call, from any of its threads. Each callback returns at once and leaves its work to the
/// main thread. The library exports them under their JNI names.
namespace JavaCallbacks {

void OnProceedeAfterFacebookDataUpdated();
void setConnectionState(int state, bool notify);
void setLoginResult(bool ok);
void callupdateProfileData();
void callExitScene();
void OnApplicationExit();
void paymentCompleted(std::string productId);
void fillInbox(std::string json);
void sendMessagesToFriends(std::string json);
void fillAppFriends(std::string json);
void addAppFriendsData(std::string json);
void onCompleteRewardedVideo();
/// A host without an ad network stands a card in for the interstitial of that location.
void onShowSandboxAd(std::string location);

/// The main map's scores. This one must answer, so it reads a copy that the main thread keeps current.
std::vector<int> getAllScores();
void publishScores(std::vector<int> scores);

}  // namespace JavaCallbacks

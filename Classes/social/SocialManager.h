#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Immortal.h"
#include "engine/java/StorePlugin.h"
#include "social/AvatarCache.h"
#include "social/GameMessage.h"
#include "social/IFBSessionChangeListener.h"
#include "social/RivalData.h"
#include "social/playfab/cIPlayfabResponseHandler.h"
#include "social/playfab/cPlayfabResponse.h"

class BankItem;
struct GameResource;
struct GameResourceSet;
struct LevelResult;

/// The game's bridge to its Java side: the social session, friends and their inbox, the store, analytics and local
/// notifications. It is used on the main thread; `JavaCallbacks` brings the Java side's calls there.
///
/// A login walks: Java login, backend login, save comparison, inbox read. Whichever step is lost, the session ends
/// in `SESSION_FAILED`.
class SocialManager final : public engine::PayResultListener, public cIPlayfabResponseHandler {
public:
    using EventParams = std::map<std::string, std::string>;
    using Friends = std::vector<RivalData*>;
    using Inbox = std::vector<std::shared_ptr<GameMessage>>;
    using SocialIds = std::vector<std::string>;

    static constexpr const char* PRODUCT_ID_NO_ADS = "com.quenbury.velmora.adsoff";
    /// Sent after every change of the inbox, outside its lock.
    static constexpr auto EVENT_INBOX_CHANGED = "social_inbox_changed";
    static inline SESSION_STATE connection = SESSION_DISCONNECTED;

    static SocialManager* getInstance();
    static bool isInit();

    // Session

    /// Logged in to the social network and, through it, to the backend.
    bool isLoggedIn() const;
    bool hasConnection() const;
    bool isFacebookConnected() const;
    bool isFacebookLogedIn() const;
    bool getActivateAutoLogin() const;

    void login();
    void logout();
    void autoLogin();
    void setConnectionState(SESSION_STATE state, bool notify);
    void setLoginResult(bool ok);
    void addSessionListener(IFBSessionChangeListener* listener);
    void updateProfileData();
    void logConnect();

    void OnProceedeAfterFacebookDataUpdated();
    void OnServerOverviewIsReady();
    void ChooseServerOrDeviceSave(bool useServer);

    /// A backend step of the login will never answer; fails the session if it is waiting for one.
    void OnLoginStepLost();

    void ApplicationGoesToBackground();
    void ApplicationResumesToForeground();

    // Friends

    Friends getAppFriends() const;
    Friends getAppFriendsAllowedToAsk() const;
    Friends getAppFriendsAllowedToAskUnlock() const;
    RivalData* getFriendDataByID(const std::string& facebookId) const;
    RivalData* GetFriendByFbId(const std::string& facebookId) const;
    RivalData* getOwnData() { return &ownData; }

    /// The best three of the player and the friends on a level, filled up with null.
    void fillLevelTopScores(int level, int playerScore, Friends& out);

    /// Fits the picture into the holder, at once when it is known and otherwise when it has been downloaded.
    void loadAvatar(engine::Node* holder, const std::string& pictureUrl) { avatars.show(holder, pictureUrl); }
    void showInviteFriends();

    void fillAppFriends(const std::string& json);
    void addAppFriendsData(const std::string& json);
    void ReadFriendsDataFromServer();

    // Messages

    const Inbox& getInbox() const { return inbox; }
    void dropFromInbox(const GameMessage* message);
    void ClearInbox();
    void DisapearMessagesByTimerFromInbox();
    void AcceptGiftsFromServer(const std::vector<cReadInboxResponse::cParsedGift>& gifts);
    void ReadUnacceptedMessagesFromStorage();
    void fillInbox(const std::string& json);

    /// Opens the social network's request dialog, which answers with `sendMessagesToFriends`.
    void sendMessages(MSG_TYPES type, const Friends& recipients);
    void sendMessagesToFriends(const std::string& json);
    void SendMessageToFriends(const SocialIds& facebookIds, MSG_TYPES type);
    void AskHelpFromFriends(const SocialIds& facebookIds, MSG_TYPES type);
    void HelpFriends(const std::map<MSG_TYPES, SocialIds>& sendersByType);

    void HandlePlayfabResponse(cPlayfabResponse* response) override;

    // Store

    void updatePurchases();
    void payRequest(const std::string& productId);
    void paymentCompleted(const std::string& productId);
    void onPayResult(engine::PayResultCode code, const std::string& message, const std::string& transactionId,
                     const std::string& text, const engine::TProductInfo& info) override;
    void onRequestProductsResult(int code, const engine::TProductList& products) override;
    void onActivateNonConsumableProduct(int code, const std::string& productId) override;
    /// Asks the store for the products that the player owns for good, which it reports as activated.
    void restoreCompletedTransactions();

    // Analytics and the device

    /// `channel` is "all", "fb_analytics" or "dev_to_dev".
    void logEventWithMapParam(const std::string& event, const EventParams& params, const std::string& channel);
    void AnalyticsReportLevelStart(int level);
    void AnalyticsReportLevelEnd(int level, bool win, const GameResourceSet& spent, const LevelResult& result);
    void AnalyticsReportLevelUnlocked(int level);
    void AnalyticsReportLevelUnlocked(int level, const GameResourceSet& state);
    void AnalyticsReportCurrencyAccrual(const GameResource& resource, bool purchase);
    void setScreen(const std::string& sceneName);
    void endAnalyticsSession();

    void setupNotifier(int delaySeconds, const std::string& textKey, int id, bool flag);
    void cancelNotifiers();
    void PostWallPicture(const std::string& name, const std::string& caption, const std::string& description,
                         const std::string& link, const std::string& picture);
    void ShowMarketRatePage();
    std::string getDeviceInfo() const;
    std::string getDeviceInfoInUrl() const;
    void restartApplication(bool clearData);

    // Moments at which this platform has nothing to do.

    void fullClear() {}
    void sendMessage(MSG_TYPES, RivalData*) {}
    void initPushNotifications() {}
    void logSessionStart() {}
    void logSessionEnd() {}

private:
    friend SocialManager* engine::singleton<SocialManager>();

    static constexpr const char* kJavaClass = "com/Quenbury/Velmora/SocialManager";

    SocialManager();
    void init();

    void notifySessionListeners();
    void ReloginAfterBackground();
    void OnServerAndDeviceOverviewCompared();
    void OnPlayfabLogined();
    void OnProceedeAfterPlayfabDataUpdated();

    void OnFriendIdsFound(const playfab::IdLookupResult& found);
    void OnFriendScoresRead(const cPlayfabResponse& response);
    void CheckNotUpdatedFriendsQueue();
    void SaveLocalFriendsProgress() const;
    void ReadLocalFriendsProgress();

    std::string SerializeFriendsData() const;
    void DeserializeFriendsData(const std::string& text);
    void SaveFriendsData() const;
    void ReadLocalFriendsData();
    void UpdateFriendsTimersFromServer(const FriendCooldowns& received);
    void UpdateFriendsTimestamps();

    void OnInboxRead(const cPlayfabResponse& response);
    void SaveMessagesToStorage() const;
    static void inboxChanged();

    static void creditPayment(const BankItem& item, const std::string& transactionId);
    void finishWhenStored(const std::string& transactionId);

    static inline std::vector<IFBSessionChangeListener*> _sessionListeners;
    std::recursive_mutex connectionMutex;  // a listener's reaction may change the state again
    bool loginInProgress = false;
    int64_t backgroundTime = 0;

    mutable std::mutex friendsMutex;
    std::deque<RivalData> friendRecords;  // every record ever delivered
    Friends friends;
    RivalData ownData;
    std::deque<std::string> friendsToFetch;
    AvatarCache avatars;

    mutable std::mutex FriendsDataMutex;
    FriendCooldowns cooldowns;

    std::mutex InboxMutex;
    Inbox inbox;

    engine::StorePlugin iapPlugin;
};

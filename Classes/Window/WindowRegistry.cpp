/*
 * Maps each popup's id to a function that produces the popup. One template serves the entries
 * below: from what a class offers, it settles at compile time whether the class can refuse,
 * whether a kept instance is handed out or a new object made, and which arguments the constructor
 * gets. The map is shared by reference, so an entry that a caller adds stays for later lookups. A
 * new popup needs its header included and one entry here, as long as it fits one of the template's
 * branches.
 */
#include "Window/WindowRegistry.h"

#include "Bank/StoreOffers.h"
#include "Bank/WindowBank.h"
#include "Window/BannerWindows.h"
#include "Window/ComboWindows.h"
#include "Window/DialogCollections.h"
#include "Window/FairWindows.h"
#include "Window/FeatureBlockedWindows.h"
#include "Window/FriendWindows.h"
#include "Window/GiveUpWindows.h"
#include "Window/LessonWindows.h"
#include "Window/NoticeWindows.h"
#include "Window/PearlWindows.h"
#include "Window/SessionWindows.h"
#include "Window/WindowBuyBooster.h"
#include "Window/WindowDailyBonus.h"
#include "Window/WindowDailyQuest.h"
#include "Window/WindowDailyQuestReward.h"
#include "Window/WindowFillLives.h"
#include "Window/WindowInbox.h"
#include "Window/WindowLevelComplete.h"
#include "Window/WindowLevelFail.h"
#include "Window/WindowMoreBubble.h"
#include "Window/WindowOptions.h"
#include "Window/WindowPayWall.h"
#include "Window/WindowQuests.h"
#include "Window/WindowQuiteGame.h"
#include "Window/WindowRateGame.h"
#include "Window/WindowRecommendedBooster.h"
#include "Window/WindowSave.h"
#include "Window/WindowStartLevel.h"
#include "ads/SandboxAdCard.h"

namespace {

/// A class with `getInstance` is kept; one that serves several ids is told which it is.
template <class T>
Window* factory([[maybe_unused]] const std::string& id, bool showAtOnce) {
    // A class without isWanted has no such call compiled in and is never refused. One that has it
    // is asked at every request, before an instance is fetched or made here, so a refusal creates
    // nothing and gives null.
    if constexpr (requires { T::isWanted(); }) {
        if (!T::isWanted()) return nullptr;
    }

    // This branch is tried before the constructors are looked at, so a class with getInstance is
    // never made directly here, even if it could be built from a bool. WindowQuests and
    // WindowRateGame go this way.
    if constexpr (requires { T::getInstance(); }) {
        Window* kept = T::getInstance();
        // The kept object may have been constructed for an earlier request with another value, so
        // the flag of this request is written over it. A new object gets the flag through its
        // constructor.
        kept->showAtOnce = showAtOnce;
        return kept;
    } else if constexpr (std::is_constructible_v<T, std::string, bool>) {
        // The id tells apart the entries that share one class, such as brief_clear_top and
        // brief_kill_boss, which both name WindowAnimBrief.
        return engine::make<T>(id, showAtOnce);
    } else {
        // A class built from the flag alone gives its id to the Window constructor itself, as
        // WindowSave does with save_pop, and the key in the map repeats that id.
        return engine::make<T>(showAtOnce);
    }
}

}  // namespace

// The map is a local static, built on the first call, so using it does not depend on the order in
// which static objects of other source files are initialised. Its keys are unique: if the list
// named an id twice, only one of the two entries would be kept, without any error.
std::map<std::string, WindowFactory>& windowFactories() {
    static std::map<std::string, WindowFactory> factories = {
        // Into and out of a level.
        {"fill_lives_pop", factory<WindowFillLives>},
        {"level_pop", factory<WindowStartLevel>},
        {"paywall_pop", factory<WindowPayWall>},
        {"level_fail_pop", factory<WindowLevelFail>},
        {"more_bubbles_pop", factory<WindowMoreBubble>},
        {"level_quite_pop", factory<WindowQuiteLevel>},
        {"level_replay_pop", factory<WindowReplayLevel>},
        {"recommended_booster_pop", factory<WindowRecommendedBooster>},
        {"level_complete_pop", factory<WindowLevelComplete>},
        {"level_complete_with_pearls_pop", factory<WindowLevelCompleteWithPearls>},
        {"brief_clear_top", factory<WindowAnimBrief>},
        {"brief_kill_boss", factory<WindowAnimBrief>},
        {"brief_save_kittens", factory<WindowAnimBrief>},
        {"debrief_loose", factory<WindowAnimDeBrief>},
        {"debrief_win", factory<WindowAnimDeBrief>},
        {"popup_level_intro", factory<WindowLevelIntro>},
        {"popup_level_reward", factory<WindowLevelReward>},

        // Buying for coins and pearls.
        {"fill_pearls_pop", factory<WindowFillPearls>},
        {"buy_booster_pop", factory<WindowBuyBooster>},
        {"buy_bonus_pop", factory<WindowBuyBonus>},
        {"buy_piranha_confirm", factory<WindowBuyPiranhaConfirm>},

        // Offered on the way into the map.
        {"event_reward_popup", factory<WindowFairReward>},
        {"fair_info_popup", factory<WindowFairInfo>},
        {"fair_complete_time_popup", factory<WindowFairCompleteTime>},
        {"daily_bonus_pop", factory<WindowDailyBonus>},
        {"rate_game_pop", factory<WindowRateGame>},

        // Opened by the host where no ad network is connected.
        {"sandbox_ad_pop", factory<SandboxAdCard>},

        // Opened by nothing at present.
        {"push_notification", factory<WindowPushNotification>},
        {"terms_pop", factory<WindowTermsOfService>},

        // Quests, and the notices of features that open later.
        {"quest_pop", factory<WindowQuests>},
        {"quests_blocked_pop", factory<WindowQuestsBlocked>},
        {"collections_blocked_pop", factory<WindowCollectionBlocked>},

        // The social session, options and saves.
        {"networkError", factory<WindowNoInternet>},
        {"fb_connecting", factory<WindowFbConnecting>},
        {"fb_connect_failed", factory<WindowFbConnectFailed>},
        {"fb_connect_ok", factory<WindowFbConnectOk>},
        {"fb_disconnected", factory<WindowFbDisconnected>},
        {"save_pop", factory<WindowSave>},
        {"game_quite_pop", factory<WindowQuiteGame>},
        {"options", factory<WindowOptions>},

        // The store.
        {"bank_pop", factory<WindowBank>},
        {"no_ads_pop", factory<WindowNoAds>},
        {"starter_pack_pop", factory<WindowStarterPack>},

        // The combo event.
        {"combo_start_popup", factory<WindowComboStart>},
        {"combo_map_popup", factory<WindowComboMap>},
        {"combo_save_popup", factory<WindowComboSave>},
        {"combo_reward_popup", factory<WindowComboReward>},
        {"combo_complete_time_popup", factory<WindowComboCompleteTime>},
        {"info_combo", factory<WindowLevelInfoCombo>},

        // Friends and the inbox.
        {"ask_friend_pop", factory<WindowAskFriend>},
        {"invite_friend_pop", factory<WindowInviteFriend>},
        {"inbox_pop", factory<WindowInbox>},
        {"collections_pop", factory<DialogCollections>},
        {"daily_quest", factory<WindowDailyQuest>},
        {"daily_quest_reward", factory<WindowDailyQuestReward>},
        {"daily_quest_wait", factory<WindowDailyQuestWait>},
        {"info_daily_quest", factory<WindowInfoDailyQuest>},
    };
    return factories;
}

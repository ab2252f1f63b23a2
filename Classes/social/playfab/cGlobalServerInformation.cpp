/*
 * Decides which request is due when the game asks: the device login, then the A/B test, then the
 * events. It listens for the answers to all three, and only a success moves its state on. A login
 * makes both refreshes due, and an A/B or events answer stamps the time from which the next
 * interval counts. A failed request changes nothing here, so the next call finds it still due.
 */
#include "social/playfab/cGlobalServerInformation.h"

#include "social/cABTest.h"
#include "social/playfab/BackendCommands.h"
#include "social/playfab/ServerInteractionUtils.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabTasksManager.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr int64_t kAbTestRefreshSeconds = 3600;
constexpr int64_t kEventsRefreshSeconds = 1800;

}  // namespace

cGlobalServerInformation* cGlobalServerInformation::GetInstance() { return singleton<cGlobalServerInformation>(); }

cGlobalServerInformation::cGlobalServerInformation() {
    for (const auto type : {REQ_LOGIN_WITH_CUSTOM_ID, REQ_GET_EVENTS, REQ_CHECK_AB_TEST}) {
        // At low priority it is called after the medium and high listeners of the same answer.
        cPlayfabResponseDispatcher::GetInstance()->AddListener(type, this, PRIORITY_LOW);
    }
}

void cGlobalServerInformation::CheckLoginNeed() {
    // The flag is set by a successful login and is not cleared again in this class, so later calls
    // go on to the refreshes.
    if (deviceLoggedIn) {
        CheckAbTest();
    } else {
        LoginAnonymous();
    }
}

void cGlobalServerInformation::HandlePlayfabResponse(cPlayfabResponse* response) {
    if (!response->ok) return;
    if (response->requestType == REQ_LOGIN_WITH_CUSTOM_ID) {
        deviceLoggedIn = true;
        // Both times go back to zero before `CheckAbTest` reads them; in the other order a recent
        // refresh could hold back the first check after a login.
        ResetUpdateTimeAbTest();
        ResetUpdateTimeEvents();
        CheckAbTest();
    } else if (response->requestType == REQ_CHECK_AB_TEST) {
        // The time is taken when the answer arrives, not when the request was queued, so until
        // then another call can still find the refresh due.
        AbtestJustUpdated();
    } else if (const auto* events = dynamic_cast<const cGetEventsResponse*>(response)) {
        log("%s", events->rawData.c_str());
        EventsJustUpdated();
    }
}

void cGlobalServerInformation::LoginAnonymous() {
    cPlayfabTasksManager::Queue<cCmdLoginWithCustomId>(ServerInteractionUtils::GetInstallationID());
}

void cGlobalServerInformation::CheckAbTest() {
    // The A/B answer asks for the events by itself.
    if (NeedUpdateAbTestByTimeInterval()) {
        cABTest::GetInstance()->CallCheckAbTest();
    } else {
        // Reached only while the A/B test is fresh; otherwise the events would be asked for twice.
        CheckEvents();
    }
}

void cGlobalServerInformation::CheckEvents() {
    if (NeedUpdateEventsByTimeInterval()) cABTest::GetInstance()->CallGetEvents();
}

bool cGlobalServerInformation::NeedUpdateAbTestByTimeInterval() const {
    // After an answer at 10000 the test is due again from 13600 on, the limit itself included.
    return cServerSettings::GetLocalTime() - lastAbTestUpdate >= kAbTestRefreshSeconds;
}

bool cGlobalServerInformation::NeedUpdateEventsByTimeInterval() const {
    // After an answer at 10000 the events are due again from 11800 on.
    return cServerSettings::GetLocalTime() - lastEventsUpdate >= kEventsRefreshSeconds;
}

void cGlobalServerInformation::AbtestJustUpdated() { lastAbTestUpdate = cServerSettings::GetLocalTime(); }

void cGlobalServerInformation::EventsJustUpdated() { lastEventsUpdate = cServerSettings::GetLocalTime(); }

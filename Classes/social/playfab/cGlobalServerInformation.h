#pragma once

#include <cstdint>

#include "engine/core/Immortal.h"
#include "social/playfab/cIPlayfabResponseHandler.h"

/// Keeps the device logged in and its A/B test and events fresh. It has no timer: the game asks at good moments.
class cGlobalServerInformation final : public cIPlayfabResponseHandler {
public:
    static cGlobalServerInformation* GetInstance();

    /// Queues the device login, or else whichever refresh is due.
    void CheckLoginNeed();

    void HandlePlayfabResponse(cPlayfabResponse* response) override;

private:
    friend cGlobalServerInformation* engine::singleton<cGlobalServerInformation>();

    cGlobalServerInformation();

    void LoginAnonymous();
    void CheckAbTest();
    void CheckEvents();
    bool NeedUpdateAbTestByTimeInterval() const;
    bool NeedUpdateEventsByTimeInterval() const;
    void ResetUpdateTimeAbTest() { lastAbTestUpdate = 0; }
    void ResetUpdateTimeEvents() { lastEventsUpdate = 0; }
    void AbtestJustUpdated();
    void EventsJustUpdated();

    bool deviceLoggedIn = false;
    int64_t lastEventsUpdate = 0;
    int64_t lastAbTestUpdate = 0;
};

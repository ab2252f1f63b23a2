#pragma once

#include <string>

#include "data/SavableInterface.h"
#include "engine/core/Immortal.h"
#include "social/playfab/cIPlayfabResponseHandler.h"
#include "social/playfab/cPlayfabResponse.h"

/// The player's place in the backend's A/B test, which decides the events that are served. Players who installed the
/// game before there were such tests stay out of them for good.
class cABTest final : public SavableInterface, public cIPlayfabResponseHandler {
public:
    static cABTest* GetInstance();

    std::string serialize() override;
    void deserialize(const std::string& text) override;
    void reset() override;
    void updateServerSave(const std::string& text) override { deserialize(text); }

    void CallCheckAbTest();
    void CallGetEvents();
    void SetCanTakePartByFirstLaunch();

    void HandlePlayfabResponse(cPlayfabResponse* response) override;

private:
    friend cABTest* engine::singleton<cABTest>();

    cABTest();

    std::string abName;
    char cohort = kNoCohort;
    bool isActive = false;
};

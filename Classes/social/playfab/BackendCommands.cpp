/*
 * Turns queued commands into client calls or cloud functions with JSON parameters. The commands
 * sent straight through the client pass it their success and failure callbacks, while the others
 * name the response type to build.
 */
#include "social/playfab/BackendCommands.h"

#include "social/SocialManager.h"

using namespace engine;
using playfab::Client;

void cLoginStep::OnDropped() { SocialManager::getInstance()->OnLoginStepLost(); }

void cCmdLoginWithFacebook::Send() { Client::getInstance()->loginWithFacebook(token, OnSuccess(), OnFail()); }

// The client's social login is abandoned before the session hears of the loss.
void cCmdLoginWithFacebook::OnDropped() {
    Client::getInstance()->abandonSocialLogin();
    cLoginStep::OnDropped();
}

void cCmdLoginWithCustomId::Send() { Client::getInstance()->loginWithCustomId(customId, OnSuccess(), OnFail()); }

void cCmdGetEvents::Send() {
    playfab::CloudScriptRequest request{.functionName = "getEvents", .session = playfab::Session::Device};
    // Without a cohort the parameter is left unset; with 'b' it holds "userCohort": "b".
    if (cohort != kNoCohort) request.parameter = Json::object({{"userCohort", std::string(1, cohort)}}).dump();
    CallFunction<cGetEventsResponse>(request);
}

void cCmdCheckABTest::Send() {
    const Json test = Json::object({{"is_active", isActive}, {"name", abName}, {"cohort", std::string(1, cohort)}});
    CallFunction<cCheckABTestResponse>(
        {"checkABTest", Json::object({{"abtest", test}, {"device", device}}).dump(), playfab::Session::Device});
}

void cCmdGetPlayfabIdsFromFacebookIds::Send() {
    Client::getInstance()->getPlayFabIdsFromFacebookIds(facebookIds, OnSuccess(), OnFail());
}

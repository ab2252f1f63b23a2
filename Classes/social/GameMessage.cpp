/*
 * An inbox message expires once its age in server time reaches the server's interval, equality
 * included.
 */
#include "social/GameMessage.h"

#include "social/playfab/cServerSettings.h"

bool GameMessage::HasToDisappear() const {
    const cServerSettings* server = cServerSettings::GetInstance();
    return server->IsServerTimeInited() && server->GetServerTime() - receivedTime >= server->giftsDisappearInterval;
}

#pragma once

#include <map>
#include <vector>

#include "social/playfab/cIPlayfabResponseHandler.h"
#include "social/playfab/cPlayfabResponse.h"

/// Higher is called first.
enum ePriotityDispatchingEvents : uint8_t { PRIORITY_LOW = 0, PRIORITY_MEDIUM = 1, PRIORITY_HIGH = 2 };

struct cEventListenerElement {
    ePriotityDispatchingEvents priority;
    cIPlayfabResponseHandler* handler;
};

/// Hands each backend answer to the handlers of its request type: by priority, then in order of registration.
/// It owns no handler; one that does not live for the process removes itself.
class cPlayfabResponseDispatcher {
public:
    static cPlayfabResponseDispatcher* GetInstance();

    void AddListener(ePlayfabRequestType type, cIPlayfabResponseHandler* handler, ePriotityDispatchingEvents priority);
    void RemoveListener(ePlayfabRequestType type, cIPlayfabResponseHandler* handler);
    void DispatchResponse(ePlayfabRequestType type, cPlayfabResponse* response);

private:
    std::map<ePlayfabRequestType, std::vector<cEventListenerElement>> listeners;
};

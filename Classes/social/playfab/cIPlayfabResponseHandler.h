#pragma once

class cPlayfabResponse;

/// Hears the backend's answers of the request types it registered for with `cPlayfabResponseDispatcher`.
class cIPlayfabResponseHandler {
public:
    /// The response is gone when the call returns.
    virtual void HandlePlayfabResponse(cPlayfabResponse* response) = 0;

protected:
    ~cIPlayfabResponseHandler() = default;
};

#pragma once

enum SESSION_STATE : int {
    SESSION_CONNECTED = 0,  ///< logged in, and the inbox has been read once
    SESSION_DISCONNECTED = 1,
    SESSION_FAILED = 2,
    SESSION_CONNECTING = 3,
};

/// Follows the social session. Listeners are never removed, so they live for the process.
class IFBSessionChangeListener {
public:
    virtual void onFBSessionChange(SESSION_STATE state) = 0;

    /// Told once, at registration.
    virtual void currentFBSessionState(SESSION_STATE state) = 0;

protected:
    ~IFBSessionChangeListener() = default;
};

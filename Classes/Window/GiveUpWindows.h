// The two ways of ending an attempt before the level does. Either costs a life.
#pragma once

#include "Window/LevelWindow.h"

/// Asks before an attempt is given up. The level runs on beneath the question, and may end there.
class WindowGiveUp : public LevelWindow {
public:
    void update() final {}

protected:
    WindowGiveUp(std::string id, bool showAtOnce) : LevelWindow(std::move(id), showAtOnce) {}

    void giveUp();
    virtual void log(const ShooterGame& game) const;

    bool givenUp = false;
};

class WindowQuiteLevel final : public WindowGiveUp {
public:
    explicit WindowQuiteLevel(bool showAtOnce);

private:
    void log(const ShooterGame& game) const override;
    void onClose() override;
};

class WindowReplayLevel final : public WindowGiveUp {
public:
    explicit WindowReplayLevel(bool showAtOnce);

private:
    void onClosed() override;
};

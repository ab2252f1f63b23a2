#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/events/PartClock.h"

class ResetEventContent;

/// The reset part of a running event: a timer whose end deletes the history entries of the events it names, so that
/// those can run again.
class ActiveResetEventContent final : public engine::Ref {
public:
    void initByContent(const ResetEventContent& content);
    void start();
    /// The "rst" object of a stored running event.
    void update(const engine::Json& json);
    engine::Json getJson() const;
    void resetProgress() { completed = false; }
    void complete();

    /// A reset without a duration finishes at the first look.
    bool isTimerFinished() const;
    bool isCompleted() const { return completed; }
    bool isRunning() const { return !completed; }
    int64_t getTimeLeftToComplete(int64_t now) const;
    void cheatEndTime();

    bool endHandled = false;  ///< the map has reacted to the end

private:
    PartClock clock;
    std::vector<std::string> names;
    bool started = false;
    bool completed = false;
};

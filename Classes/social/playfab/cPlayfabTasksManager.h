#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/Engine.h"
#include "social/playfab/cCommand.h"

class cCmdSaveRawPlayerProgress;

enum ePlayfabManagerState : uint8_t { MANAGER_STOPPED, MANAGER_PAUSED, MANAGER_RUNNING, MANAGER_IDLE };

/// The queue of backend requests that must not overlap. A tick a second runs one command at a time, highest priority
/// first, and retries those that allow it. Commands may be added from any thread; all else is for the main thread.
class cPlayfabTasksManager {
public:
    static cPlayfabTasksManager* GetInstance();

    void Start();
    void Stop();
    void Pause();
    void Unpause();

    /// Drops the running command and all that wait. A stopped manager stays stopped.
    void Reset();

    /// Drops the saves that wait, which must not reach an account other than the one they were made for.
    void DropSaves();

    /// A save merges into the save that is still waiting, if there is one.
    void AddSyncTask(std::shared_ptr<cCommand> command);

    template <class Command, class... Args>
    static void Queue(Args&&... args) {
        GetInstance()->AddSyncTask(std::make_shared<Command>(std::forward<Args>(args)...));
    }

    /// The answer to an attempt of a queued command; ignored unless that command is the running one.
    void CheckSyncTask(const cCommand& command, cPlayfabResponse& response);

    /// The answer to a request that was sent outside the queue.
    void CheckAsyncTask(ePlayfabRequestType type, bool dispatch, cPlayfabResponse* response);

    ePlayfabManagerState GetState() const { return state; }

private:
    using Commands = std::vector<std::shared_ptr<cCommand>>;

    void Update();
    void StartSyncTask();
    void FinishSyncTask();
    void DropWaiting(bool (*matches)(const cCommand&));

    std::shared_ptr<cCommand> current;
    ePlayfabManagerState state = MANAGER_STOPPED;
    ePlayfabManagerState stateBeforePause = MANAGER_STOPPED;
    engine::Timer tick;

    std::mutex queueMutex;
    Commands queue;  // a heap
    cCmdSaveRawPlayerProgress* pendingRawSave = nullptr;
    uint32_t counter = 0;
};

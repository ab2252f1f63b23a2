/*
 * Runs queued commands one at a time, by priority and then by arrival. A tick each second starts
 * the next command, repeats a failed one or lets go of a finished one, while answers arrive in
 * between through `CheckSyncTask`. The waiting commands form a heap guarded by `queueMutex`, and
 * `current` is the one taken out of it. `pendingRawSave` points at the raw save that still waits,
 * so that a newer one can be merged into it. Commands can be added in any state, but they start
 * only when the manager is idle.
 */
#include "social/playfab/cPlayfabTasksManager.h"

#include "social/playfab/cCmdSaveRawPlayerProgress.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"

using namespace engine;

namespace {

constexpr float kTickSeconds = 1.0f;

/// Whether `a` runs after `b`.
struct LessCmdComparatorPtr {
    bool operator()(const std::shared_ptr<cCommand>& a, const std::shared_ptr<cCommand>& b) const {
        // The heap puts its greatest element in front. Priority 3 therefore runs before 1, and of
        // two equal ones sequence 4 runs before 7.
        return a->priority != b->priority ? a->priority < b->priority : a->sequence > b->sequence;
    }
};

bool isAnyCommand(const cCommand&) { return true; }

bool isSave(const cCommand& command) {
    return command.requestType == REQ_UPDATE_RAW_USER_DATA ||
           command.requestType == REQ_UPDATE_USER_DATA_WITH_CS_PARSE_RAW;
}

}  // namespace

cPlayfabTasksManager* cPlayfabTasksManager::GetInstance() { return &immortal<cPlayfabTasksManager>(); }

void cPlayfabTasksManager::Start() {
    if (state != MANAGER_STOPPED) return;
    // `Stop` leaves `current` in place, so a restart may have to go on with a command that is
    // still under way.
    state = current ? MANAGER_RUNNING : MANAGER_IDLE;
    tick = scheduler().every(kTickSeconds, [this] { Update(); });
}

void cPlayfabTasksManager::Stop() {
    DropWaiting(isAnyCommand);
    tick = {};
    state = MANAGER_STOPPED;
}

void cPlayfabTasksManager::Pause() {
    // A second pause must not overwrite the saved state with `MANAGER_PAUSED`, or `Unpause` could
    // not get out of it.
    if (state != MANAGER_PAUSED) stateBeforePause = std::exchange(state, MANAGER_PAUSED);
}

void cPlayfabTasksManager::Unpause() {
    if (state == MANAGER_PAUSED) state = stateBeforePause;
}

void cPlayfabTasksManager::Reset() {
    // This copy keeps the command alive after `FinishSyncTask` has cleared `current`, so that it
    // can still be told.
    const std::shared_ptr<cCommand> running = current;
    FinishSyncTask();
    DropWaiting(isAnyCommand);
    // A finished command has either succeeded or been dealt with when its last attempt failed, so
    // it is not told again.
    if (running && !running->IsFinished()) running->OnDropped();
}

// A save that is already running goes on; only waiting ones are dropped.
void cPlayfabTasksManager::DropSaves() { DropWaiting(isSave); }

void cPlayfabTasksManager::AddSyncTask(std::shared_ptr<cCommand> command) {
    const std::scoped_lock lock(queueMutex);
    log("AddSyncTask");
    if (auto* save = dynamic_cast<cCmdSaveRawPlayerProgress*>(command.get())) {
        if (pendingRawSave) {
            // The waiting save keeps its place in the queue and takes in the newer parts. If the
            // merge fails, the newer command is dropped, which marks its parts as pending again.
            if (!pendingRawSave->Merge(save)) save->OnDropped();
            return;
        }
        pendingRawSave = save;
    }
    // Set before the push, because the comparator reads it.
    command->sequence = counter++;
    queue.push_back(std::move(command));
    std::ranges::push_heap(queue, LessCmdComparatorPtr());
}

void cPlayfabTasksManager::CheckSyncTask(const cCommand& command, cPlayfabResponse& response) {
    // An answer counts only for the command that is running now.
    if (current.get() != &command) return;
    current->OnResponseReceived(response.ok);

    if (!response.ok && current->IsRestartAfterFailAllowed()) {
        // Listeners hear nothing of a failure of a command that allows retries: it is either
        // repeated on a later tick or, after the last attempt, told that it was dropped.
        if (current->IsFinished()) current->OnDropped();
        return;
    }
    // Queued before the listeners are called, so its sequence is lower than that of anything they
    // add.
    if (auto followUp = response.ok ? current->MakeFollowUp() : nullptr) AddSyncTask(std::move(followUp));
    cPlayfabResponseDispatcher::GetInstance()->DispatchResponse(response.requestType, &response);
}

void cPlayfabTasksManager::CheckAsyncTask(ePlayfabRequestType type, bool dispatch, cPlayfabResponse* response) {
    if (dispatch) cPlayfabResponseDispatcher::GetInstance()->DispatchResponse(type, response);
}

void cPlayfabTasksManager::Update() {
    if (state == MANAGER_IDLE) return StartSyncTask();
    if (state != MANAGER_RUNNING) return;

    // Finishing takes a tick of its own, so the next command starts one tick later at the
    // earliest.
    if (current->IsFinished()) {
        FinishSyncTask();
    } else if (current->IsResponseReceived() && current->CanBeRestarted()) {
        current->Execute();
    }
}

void cPlayfabTasksManager::StartSyncTask() {
    {
        const std::scoped_lock lock(queueMutex);
        // Only the front is looked at: while its requirements are not met, the commands behind it
        // wait too.
        if (queue.empty() || !queue.front()->IsRequirementsSatisfied()) return;
        std::ranges::pop_heap(queue, LessCmdComparatorPtr());
        current = std::move(queue.back());
        queue.pop_back();
        // A save that has left the queue is about to be sent, so a newer one must wait as a
        // command of its own.
        if (current.get() == pendingRawSave) pendingRawSave = nullptr;
    }
    state = MANAGER_RUNNING;
    current->Execute();
}

void cPlayfabTasksManager::FinishSyncTask() {
    log("FinishSyncTask");
    current.reset();
    // Without its tick a manager that called itself idle could never be started.
    state = tick ? MANAGER_IDLE : MANAGER_STOPPED;
}

void cPlayfabTasksManager::DropWaiting(bool (*matches)(const cCommand&)) {
    Commands dropped;
    {
        const std::scoped_lock lock(queueMutex);
        Commands kept;
        for (auto& command : queue) (matches(*command) ? dropped : kept).push_back(std::move(command));
        queue = std::move(kept);
        // Taking commands out of the middle breaks the heap order, so it is built anew.
        std::ranges::make_heap(queue, LessCmdComparatorPtr());
        // The pointer is still valid here, because `dropped` or `kept` had taken over the command
        // it points at.
        if (pendingRawSave && matches(*pendingRawSave)) pendingRawSave = nullptr;
    }
    // Outside the lock: what a command sets in motion here may queue another.
    for (const auto& command : dropped) command->OnDropped();
}

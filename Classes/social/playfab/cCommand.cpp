/*
 * Keeps the state of one queued request through its attempts. `Execute` sends it, the callbacks
 * pass the answer to `cPlayfabTasksManager`, and the manager reports back through
 * `OnResponseReceived`, which settles whether the command is finished or may run again.
 */
#include "social/playfab/cCommand.h"

#include "social/playfab/cPlayfabTasksManager.h"

cCommand::cCommand(ePlayfabRequestType type, Priority priority, Attempts attempts)
    : requestType(type), priority(priority), restartAllowed(attempts > Once), maxRestarts(attempts) {}

void cCommand::Execute() {
    // Cleared before sending, or the answer to the last attempt would pass for one to this
    // attempt.
    responseReceived = false;
    Send();
}

void cCommand::OnResponseReceived(bool ok) {
    if (ok) {
        SetSucceded();
    } else {
        SetFailed();
    }
    responseReceived = true;
}

playfab::Failure cCommand::OnFail() {
    return [self = weak_from_this()](const playfab::Error&) {
        const auto command = self.lock();
        if (!command) return;
        cPlayfabResponse response(false, command->requestType);
        command->Answer(response);
    };
}

void cCommand::Answer(cPlayfabResponse& response) const {
    cPlayfabTasksManager::GetInstance()->CheckSyncTask(*this, response);
}

void cCommand::SetSucceded() { succeeded = finished = true; }

void cCommand::SetFailed() {
    succeeded = false;
    ++failures;
    // With `Twice`, the first failure leaves 1 < 2 and a retry open, and the second finishes the
    // command. With `Once`, the first failure finishes it.
    finished = !restartAllowed || failures >= maxRestarts;
}

#pragma once

#include <memory>

#include "playfab/Client.h"
#include "social/playfab/cPlayfabResponse.h"

/// A backend request that waits its turn in `cPlayfabTasksManager`. A subclass says what is sent, and what must be
/// put right when the command is dropped before it has succeeded.
class cCommand : public std::enable_shared_from_this<cCommand> {
public:
    /// Higher runs first.
    enum Priority : uint8_t { Background = 0, Normal = 1, Early = 2, Urgent = 3 };
    enum Attempts : uint16_t { Once = 1, Twice = 2 };

    virtual ~cCommand() = default;

    /// Starts an attempt.
    void Execute();
    virtual bool IsRequirementsSatisfied() const { return true; }

    /// The queue has let go of the command without a success and without telling any handler: it was reset, or its
    /// last retry failed.
    virtual void OnDropped() {}

    /// The command that completes this one's work once it has succeeded.
    virtual std::shared_ptr<cCommand> MakeFollowUp() const { return nullptr; }

    void OnResponseReceived(bool ok);
    bool CanBeRestarted() const { return !finished && !succeeded && restartAllowed && failures < maxRestarts; }
    bool IsFinished() const { return finished; }
    bool IsResponseReceived() const { return responseReceived; }
    bool IsSucceded() const { return succeeded; }
    bool IsRestartAfterFailAllowed() const { return restartAllowed; }

    const ePlayfabRequestType requestType;
    const uint8_t priority;
    uint32_t sequence = 0;  ///< order of arrival in the queue

protected:
    cCommand(ePlayfabRequestType type, Priority priority, Attempts attempts);

    /// Sends the request with `OnSuccess` and `OnFail` as its callbacks. They belong to this very command: once it is
    /// dropped, its late answer cannot be mistaken for that of a successor.
    virtual void Send() = 0;

    template <class Response = cPlayfabResponse>
    auto OnSuccess() {
        return [self = weak_from_this()](const auto& result) {
            const auto command = self.lock();
            if (!command) return;
            Response response(true, command->requestType);
            response.SetResponseResult(result);
            command->Answer(response);
        };
    }
    playfab::Failure OnFail();

    template <class Response = cPlayfabResponse>
    void CallFunction(const playfab::CloudScriptRequest& request) {
        playfab::Client::getInstance()->executeCloudScript(request, OnSuccess<Response>(), OnFail());
    }

private:
    void Answer(cPlayfabResponse& response) const;
    void SetSucceded();
    void SetFailed();

    const bool restartAllowed;
    const uint16_t maxRestarts;
    bool succeeded = false;
    bool finished = false;
    bool responseReceived = false;
    uint16_t failures = 0;
};

/*
 * Defines commands that hold their arguments until the queue sends them. A constructor passes the
 * request type, priority and attempts to the base class and stores what Send() will need, so a
 * later change in the caller does not alter a waiting request. Those derived from cLoginStep also
 * report to the social session when they are dropped.
 */
#pragma once

#include "social/playfab/BackendRequests.h"
#include "social/playfab/cCommand.h"

// The queued commands but the save's. Each fixes its own priority and number of attempts.

/// A step of the social login: the session fails when it is lost, instead of waiting for ever.
class cLoginStep : public cCommand {
public:
    // An override must still call this version, as the Facebook login does, or the session is not
    // told.
    void OnDropped() override;

protected:
    using cCommand::cCommand;
};

class cCmdLoginWithFacebook final : public cLoginStep {
public:
    explicit cCmdLoginWithFacebook(std::string token)
        : cLoginStep(REQ_LOGIN_WITH_FACEBOOK, Urgent, Once), token(std::move(token)) {}

    void OnDropped() override;

private:
    void Send() override;

    std::string token;
};

// Loading the save counts as a login step, so losing its single attempt is reported to the
// session.
class cCmdLoadUserSave final : public cLoginStep {
public:
    cCmdLoadUserSave() : cLoginStep(REQ_LOAD_USER_SAVE, Urgent, Once) {}

private:
    void Send() override { CallFunction<cLoadUserSaveResponse>({"loadMyProgress"}); }
};

class cCmdReadInbox final : public cLoginStep {
public:
    cCmdReadInbox() : cLoginStep(REQ_READ_INBOX, Normal, Twice) {}

private:
    void Send() override { CallFunction<cReadInboxResponse>({"readInbox"}); }
};

// Derives from cCommand directly, so dropping it does not go through the social login's report.
class cCmdLoginWithCustomId final : public cCommand {
public:
    explicit cCmdLoginWithCustomId(std::string customId)
        : cCommand(REQ_LOGIN_WITH_CUSTOM_ID, Urgent, Once), customId(std::move(customId)) {}

private:
    void Send() override;

    std::string customId;
};

class cCmdGetServerParams final : public cCommand {
public:
    cCmdGetServerParams() : cCommand(REQ_GET_SERVER_PARAMS, Early, Twice) {}

private:
    void Send() override { CallFunction({"getServerTime"}); }
};

class cCmdGetEvents final : public cCommand {
public:
    // The caller passes kNoCohort for a player without an active test, and Send() then leaves the
    // cohort out.
    explicit cCmdGetEvents(char cohort) : cCommand(REQ_GET_EVENTS, Normal, Once), cohort(cohort) {}

private:
    void Send() override;

    char cohort;
};

class cCmdCheckABTest final : public cCommand {
public:
    // Takes the whole test record as it stands when the check is queued; the answer may replace
    // it.
    cCmdCheckABTest(char cohort, std::string abName, bool isActive, std::string device)
        : cCommand(REQ_CHECK_AB_TEST, Normal, Once),
          cohort(cohort),
          abName(std::move(abName)),
          isActive(isActive),
          device(std::move(device)) {}

private:
    void Send() override;

    char cohort;
    std::string abName;
    bool isActive;
    std::string device;
};

class cCmdGetPlayfabIdsFromFacebookIds final : public cCommand {
public:
    explicit cCmdGetPlayfabIdsFromFacebookIds(std::vector<std::string> facebookIds)
        : cCommand(REQ_GET_PLAYFAB_IDS_FROM_FACEBOOK_IDS, Normal, Twice), facebookIds(std::move(facebookIds)) {}

private:
    void Send() override;

    std::vector<std::string> facebookIds;
};

// The message is kept whole, and the request is built from it only in Send().
class cCmdHelpFriend final : public cCommand {
public:
    explicit cCmdHelpFriend(BackendRequests::FriendMessage message)
        : cCommand(REQ_HELP_FRIEND, Background, Twice), message(std::move(message)) {}

private:
    void Send() override { CallFunction(BackendRequests::helpFriend(message)); }

    BackendRequests::FriendMessage message;
};

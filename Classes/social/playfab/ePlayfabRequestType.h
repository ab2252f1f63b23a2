/*
 * Names the kinds of backend request, so that a handler can tell by a response's requestType what
 * it answers.
 */
#pragma once

#include <cstdint>

/// Numbers commands, their answers and the lists of listeners alike.
enum ePlayfabRequestType : uint8_t {
    // Values start at 1 and skip 3, so a table indexed by them needs 20 slots for 18 kinds.
    REQ_LOGIN_WITH_FACEBOOK = 1,
    REQ_LOGIN_WITH_CUSTOM_ID = 2,
    REQ_UPDATE_USER_DATA = 4,
    REQ_GET_PLAYFAB_IDS_FROM_FACEBOOK_IDS = 5,
    REQ_GET_FRIEND_DATA = 6,
    REQ_READ_INBOX = 7,
    REQ_SEND_GIFT = 8,
    REQ_ASK_HELP = 9,
    REQ_HELP_FRIEND = 10,
    REQ_GET_SERVER_PARAMS = 11,
    REQ_UPDATE_RAW_USER_DATA = 12,
    REQ_UPDATE_USER_DATA_WITH_CS = 13,
    REQ_UPDATE_USER_DATA_WITH_CS_PARSE_RAW = 14,
    REQ_LOAD_USER_SAVE = 15,
    REQ_GET_EVENTS = 16,
    REQ_CHECK_AB_TEST = 17,
    REQ_TOLLVEX_GET_USER_DATA = 18,
    REQ_TOLLVEX_DONE_USER_DATA = 19,
};

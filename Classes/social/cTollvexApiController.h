#pragma once

/// The gifts that the publisher grants to players. No publisher service is connected, so there never are any.
class cTollvexApiController {
public:
    static cTollvexApiController* GetInstance() {
        static cTollvexApiController instance;
        return &instance;
    }
};

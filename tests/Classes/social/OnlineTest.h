#pragma once

#include <thread>

#include "game/base/ResourceTypes.h"
#include "social/SocialManager.h"
#include "tests/support/GameTest.h"
#include "tools/drive/JavaDouble.h"

namespace httplib {
class Server;
}

/// The game at its main menu, with a go-between in front of its backend that records the calls and can spoil them.
/// A cloud function goes by its own name.
class OnlineTest : public GameTest {
protected:
    struct Call {
        std::string name;
        std::string ticket;
        engine::Json request;
    };

    OnlineTest();
    ~OnlineTest() override;

    /// Launches, and waits until the queue has nothing left to do.
    void start();
    void drainQueue() { game().wait(30); }

    /// Taps the menu's connect button and waits until the session has connected or failed.
    void connect(const std::string& profile = "Ann");
    void startConnecting(const std::string& profile = "Ann");
    void untilSettled();

    /// Steps until the backend has had that call once more; its answer has not arrived yet.
    void untilSent(const std::string& name);
    std::vector<Call> callsOf(const std::string& name) const;
    /// A cloud function's result, called by that profile on a device of its own after it has fetched its friends.
    engine::Json resultFor(const std::string& profile, const std::string& function);
    engine::Json storedSave(const std::string& profile) { return resultFor(profile, "loadMyProgress"); }

    /// Plays on another device against the same backend.
    void playOnOtherDevice(const std::string& script, std::vector<std::pair<std::string, std::string>> store = {});

    static SocialManager& social() { return *SocialManager::getInstance(); }
    static int amount(InventoryResourceType type = InventoryResourceType::Coins);
    static void addCoins(int count);
    static void winLevels(int count, int score = 1000);
    static std::string textOf(const std::string& path);
    JavaDouble& java() { return game().getJava(); }

    /// By call: the body to answer with instead of carrying it out. `kStall` carries it out, but answers only after
    /// the time-out.
    std::map<std::string, std::string> spoiled;
    static constexpr const char* kStall = "stall";
    std::vector<Call> calls;

private:
    std::string relay(const std::string& name, const std::string& ticket, const std::string& body);

    std::mutex mutex;
    std::unique_ptr<httplib::Server> goBetween;
    std::thread listener;
    int port = 0;
};

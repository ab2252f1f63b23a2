/*
 * Runs the game against a local backend through a small HTTP server inside the test process. The
 * server answers on its own thread, notes each call, and then gives a prepared answer, delays the
 * request or hands it to the backend service. start() points the game at that server, and the
 * login helpers build on it by driving the interface and waiting for the connection state to
 * change. Other helpers go round the server, to act as another account or another device.
 */
#include "tests/Classes/social/OnlineTest.h"

#include <httplib.h>

#include "Window/WindowController.h"
#include "backend/Refusal.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "playfab/Settings.h"
#include "tools/drive/LocalBackend.h"

using namespace engine;

OnlineTest::OnlineTest() : goBetween(std::make_unique<httplib::Server>()) {
    goBetween->Post("/Client/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        // The part of the path after "/Client/" is the name of the call, and the header carries
        // the session ticket.
        const std::string answer = relay(request.matches[1], request.get_header_value("X-Authorization"), request.body);
        // The HTTP status repeats the code inside the answer. A prepared answer that is not JSON
        // has no code and goes out with 200, so the game has to notice the bad body itself.
        response.status = Json::parse(answer).value_or(Json())["code"].asInt(200);
        response.set_content(answer, "application/json");
    });
    goBetween->set_tcp_nodelay(true);
    // The system picks a free port. It is bound before the thread starts, so the number is known
    // by the time start() builds the address.
    port = goBetween->bind_to_any_port("127.0.0.1");
    // The constructor then waits until the server is running, so that the stop() in the destructor
    // has something to end.
    listener = std::thread([this] { goBetween->listen_after_bind(); });
    while (!goBetween->is_running()) std::this_thread::yield();
}

OnlineTest::~OnlineTest() {
    // Stopping makes the listening call return, which lets the join finish. The thread uses this
    // object, so it has to end before the members go.
    goBetween->stop();
    listener.join();
}

std::string OnlineTest::relay(const std::string& name, const std::string& ticket, const std::string& body) {
    const Json request = Json::parse(body).value();
    std::optional<std::string> answer;
    {
        const std::scoped_lock lock(mutex);
        // Cloud script calls all share one path, so they are noted under their function name and
        // other calls under the path's name. Prepared answers are looked up by that same name.
        calls.push_back({request["FunctionName"].asString(name), ticket, request});
        if (spoiled.contains(calls.back().name)) answer = spoiled[calls.back().name];
    }
    if (answer == kStall) {
        // Waits outside the lock, so other requests can go on, and for twice the client's timeout,
        // so the client has given up. The request is then still carried out, as when only the
        // answer is lost.
        std::this_thread::sleep_for(playfab::Settings::current().timeout * 2);
        answer.reset();
    }
    backend::Service* service = game().getBackend().getService();
    // A prepared answer replaces the backend's work entirely. Without a service the answer is
    // empty.
    if (answer || !service) return answer.value_or("");

    try {
        return Json::object({{"code", 200}, {"data", service->call(name, ticket, request)}}).dump();
    } catch (const backend::Refusal& refusal) {
        // A refusal becomes an ordinary error answer and does not escape into the server's thread.
        return Json::object({{"code", static_cast<int>(refusal.status)}, {"errorMessage", refusal.what()}}).dump();
    }
}

void OnlineTest::start() {
    // The profile has to be in the store before game() starts the game with it, and the address is
    // set before the wait for the main menu.
    options.store.emplace_back("user_profile",
                               R"({"first_comics":true,"first_launch":true,"can_take_part_ab_test":true})");
    game();
    playfab::Settings::current().baseUrl = "http://127.0.0.1:" + std::to_string(port);
    game().untilScene("MainMenuScene");
    drainQueue();
}

void OnlineTest::startConnecting(const std::string& profile) {
    WindowController::closeAll();
    java().profileName = profile;
    run("tap Button_FBconnect");
    game().until("the login to start", [] { return SocialManager::connection == SESSION_CONNECTING; });
}

void OnlineTest::untilSettled() {
    // Ends on failure as well as on success, so a test that needs a working login has to check the
    // connection state itself.
    game().until("the login to end", [] { return SocialManager::connection != SESSION_CONNECTING; });
}

void OnlineTest::connect(const std::string& profile) {
    startConnecting(profile);
    untilSettled();
    drainQueue();
}

void OnlineTest::untilSent(const std::string& name) {
    // The earlier calls are counted when the wait begins, so one that was sent before does not
    // satisfy it.
    game().until(name, [this, name, before = callsOf(name).size()] { return callsOf(name).size() > before; });
}

std::vector<OnlineTest::Call> OnlineTest::callsOf(const std::string& name) const {
    std::vector<Call> found;
    std::ranges::copy_if(calls, std::back_inserter(found), [&](const Call& call) { return call.name == name; });
    return found;
}

Json OnlineTest::resultFor(const std::string& profile, const std::string& function) {
    backend::Service* service = game().getBackend().getService();
    // Talks to the service directly, so nothing is added to the noted calls. The sign-in gives a
    // token, the login turns it into a ticket, and the function runs under that ticket.
    const std::string token = service->signIn(profile).token;
    service->friends(token);
    const Json login = Json::object({{"TitleId", "T"}, {"AccessToken", token}, {"CreateAccount", true}});
    const std::string ticket = service->call("LoginWithFacebook", "", login)["SessionTicket"].asString();
    return service->call("ExecuteCloudScript", ticket,
                         Json::object({{"FunctionName", function}}))["FunctionResult"]["result"];
}

void OnlineTest::playOnOtherDevice(const std::string& script, std::vector<std::pair<std::string, std::string>> store) {
    const TemporaryFolder device;
    std::filesystem::create_directories(home.path() / "backend");
    // Both devices share one backend folder through the link, while everything else in their homes
    // stays apart. The folder is created first so that the link has a target.
    std::filesystem::create_directory_symlink(home.path() / "backend", device.path() / "backend");
    store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true})");
    runElsewhere("until scene MainMenuScene; wait 1;" + script, {.home = device.path(), .store = std::move(store)});
}

int OnlineTest::amount(InventoryResourceType type) { return PlayerInventory::getInstance()->getResAmount(type); }

void OnlineTest::addCoins(int count) { PlayerInventory::addRes(InventoryResourceType::Coins, count, false, true); }

void OnlineTest::winLevels(int count, int score) {
    // Stores the wins directly, one star each, without playing the levels.
    for (int level = 1; level <= count; ++level)
        PlayerData::getInstance()->storeLevelResult(level, "", {score, 1}, true, true);
}

std::string OnlineTest::textOf(const std::string& path) {
    return dynamic_cast<ui::Text&>(Driver::requireNode(path)).getString();
}

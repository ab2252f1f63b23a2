#pragma once

#include <deque>
#include <map>
#include <set>

#include "engine/java/Java.h"
#include "engine/java/StorePlugin.h"
#include "tools/drive/SandboxStore.h"

class LocalBackend;

/// Stands in for the Java side: it records every call and behaves like the desktop host, but without threads or waits.
/// Like the host it remembers a login, so that the next run in the same folder logs in by itself.
class JavaDouble final : public engine::java::Bridge {
public:
    /// Makes a double the game's Java side. The writable path must have been set.
    static std::shared_ptr<JavaDouble> install(LocalBackend& backend);

    explicit JavaDouble(LocalBackend& backend) : backend(backend) {}

    std::optional<engine::java::Value> invoke(const engine::java::Call& call) override;
    std::optional<engine::java::Uuid> randomUuid() override;
    bool openUrl(const std::string& url) override;

    /// The arguments of the recorded calls of one method, oldest first.
    std::vector<engine::java::Arguments> callsOf(const std::string& method) const;
    /// The same, since the last "cancelNotifiers".
    std::vector<engine::java::Arguments> callsSinceCancel(const std::string& method) const;

    /// The player has watched the video to its end.
    static void finishVideo();

    std::string profileName = "Player";  ///< who the next login is
    SandboxStore store;
    bool adsReady = true;
    bool videosFinishAtOnce = true;
    std::set<std::string> missingMethods;

    std::vector<std::string> openedUrls;

private:
    bool answerQuestion(const std::string& method) const;
    void act(const engine::java::Call& call);
    void logIn(const std::string& name);
    void logOut();

    LocalBackend& backend;
    std::deque<engine::java::Call> calls;
    std::map<std::string, std::string> user;  // empty while logged out
    bool autoLoginStarted = false;
};

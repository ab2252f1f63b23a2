#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/packs/ConfigResources.h"
#include "data/packs/ResourceLoader.h"
#include "social/playfab/cIPlayfabResponseHandler.h"

/// Brings the resource packs up to date and mounts them. After the device's login it fetches the list of packs and
/// downloads those that are missing or changed; offline, or when the login fails and no pack is missing, it makes do
/// with the stored list. It reports through ResourceEvents.
///
/// The stored list names the versions that are on the disk, so an update that is cut short is taken up again.
class ResourcesController final : public cIPlayfabResponseHandler {
public:
    static ResourcesController* getInstance();

    /// The online way: logs in, and goes on with the answer.
    void start();
    /// The offline way.
    void checkConfig();

    /// Whether something has failed that only `restart` takes up again.
    bool checkRestart() const;
    void restart();
    /// From 0 to 100.
    int getCurProgressLoadingFiles() const;

    void HandlePlayfabResponse(cPlayfabResponse* response) override;

private:
    friend ResourcesController* engine::singleton<ResourcesController>();

    void init();
    void onLoginFailed();
    /// Whether the stored list can be read and every pack that it names is on the disk.
    static bool hasEveryPack();
    void loadConfig();
    /// A download has arrived: the list, or a pack.
    void onCompleteLoadResource(const ResourceLoader& loader);
    void onConfigDownloaded();
    void reportMissingConfig();
    void loadResources(bool online);
    void onPackDownloaded(const ResourceLoader& loader);
    bool mount(const ConfigResource& pack);
    bool isPending(const ConfigResource& pack) const;
    void saveConfig() const;
    void checkComplete();
    void clearConfig();

    engine::RefPtr<ResourceLoader> configLoader;
    std::vector<engine::RefPtr<ResourceLoader>> loaders;
    std::optional<ConfigResources> oldConfig;
    std::optional<ConfigResources> newConfig;
    std::set<std::string> mounted;
    bool loggedIn = false;
    bool ready = false;  ///< every pack has been mounted once
    bool loginFailed = false;
    bool configMissing = false;
    engine::Listener downloadListener;
};

/*
 * Turns a login answer, or an offline request, into a set of mounted archives. Online, the answer
 * leads to the download of the list, which is compared with the stored one; packs that are present
 * and current are mounted at once and the others get a loader each. Both ways share
 * `loadResources` and end in `checkComplete`, which announces completion once no loader is
 * unfinished. `oldConfig` and `newConfig` are held only from the reading of a list until that
 * moment.
 */
#include "data/packs/ResourcesController.h"

#include "data/packs/ResourceEvents.h"
#include "social/playfab/cGlobalServerInformation.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabTasksManager.h"

using namespace engine;

namespace {

// The new list waits here, beside the stored one, until it has been read.
constexpr auto kDownloadedList = "config_resources.download";
constexpr int kComplete = 100;

std::string writable(const std::string& path) { return files().getWritablePath() + path; }

}  // namespace

ResourcesController* ResourcesController::getInstance() { return singleton<ResourcesController>(); }

void ResourcesController::init() {
    downloadListener = events().listen(ResourceEvents::DOWNLOADED, [this](const Event& event) {
        if (const ResourceLoader* loader = event.get<ResourceLoader>()) onCompleteLoadResource(*loader);
    });
    cPlayfabResponseDispatcher::GetInstance()->AddListener(REQ_LOGIN_WITH_CUSTOM_ID, this, PRIORITY_LOW);
}

void ResourcesController::start() {
    loginFailed = false;
    configMissing = false;
    cPlayfabTasksManager::GetInstance()->Start();
    cGlobalServerInformation::GetInstance()->CheckLoginNeed();
}

void ResourcesController::HandlePlayfabResponse(cPlayfabResponse* response) {
    if (response->requestType != REQ_LOGIN_WITH_CUSTOM_ID) return;
    if (!response->ok) return onLoginFailed();
    loginFailed = false;
    loggedIn = true;
    loadConfig();
}

void ResourcesController::onLoginFailed() {
    // Nothing needs the backend before the game starts once every pack is here, so a backend that is down or cut off
    // is met as the network's absence is.
    if (!ready && hasEveryPack()) return checkConfig();
    loginFailed = true;
    events().dispatch(ResourceEvents::NO_LOGIN);
}

// Tests only that the files exist and opens no archive. A list without entries counts as complete.
bool ResourcesController::hasEveryPack() {
    const std::optional<ConfigResources> stored = ConfigResources::load(writable(ConfigResources::FILE_NAME));
    return stored && std::ranges::all_of(stored->entries, [](const ConfigResource& pack) {
               return files().isFileExist(writable(pack.getKey()));
           });
}

void ResourcesController::loadConfig() {
    // Decided before the flag is cleared and the loader created. A further login answer while the
    // list is loading, or after it has arrived, does not fetch it again.
    const bool needed = !configLoader || configLoader->isOutOfAttempts() || configMissing;
    configMissing = false;
    if (!configLoader) configLoader = make<ResourceLoader>(ConfigResources::FILE_NAME, kDownloadedList);
    if (needed) configLoader->restart();
    events().dispatch(ResourceEvents::LOADING_LIST);
}

void ResourcesController::onCompleteLoadResource(const ResourceLoader& loader) {
    &loader == configLoader ? onConfigDownloaded() : onPackDownloaded(loader);
}

void ResourcesController::onConfigDownloaded() {
    const std::string path = configLoader->getTargetPath();
    if (!files().isFileExist(path)) return reportMissingConfig();
    std::optional<ConfigResources> downloaded = ConfigResources::load(path);
    // Removed whether or not it could be read. An unreadable list counts as a failed attempt, so
    // the loader fetches it again after its delay.
    files().removeFile(path);
    if (!downloaded) return configLoader->fail();

    // The old list must be read before `saveConfig` overwrites its file. The loaders must exist by
    // then too, since saving asks them which packs are pending. `checkComplete` comes last because
    // it may clear both lists.
    oldConfig = ConfigResources::load(writable(ConfigResources::FILE_NAME));
    newConfig = std::move(downloaded);
    loadResources(true);
    saveConfig();
    checkComplete();
}

void ResourcesController::checkConfig() {
    const std::string path = writable(ConfigResources::FILE_NAME);
    if (!files().isFileExist(path)) return reportMissingConfig();

    configMissing = false;
    newConfig = ConfigResources::load(path);
    if (!newConfig) {
        // What the list named is still on the disk, under the names and in the folders that it gave.
        logError("The list of resource packs is damaged; mounting the archives found");
        newConfig = ConfigResources::findArchives(files().getWritablePath());
    }
    loadResources(false);
    checkComplete();
}

void ResourcesController::reportMissingConfig() {
    configMissing = true;
    events().dispatch(ResourceEvents::NO_LIST);
}

void ResourcesController::loadResources(bool online) {
    loaders.clear();
    for (const ConfigResource& pack : newConfig->entries) {
        // A changed pack counts as absent although its old file is there, so it is downloaded
        // instead of mounted.
        const bool outdated = oldConfig && oldConfig->checkUpdateResource(pack);
        const bool present = !outdated && files().isFileExist(writable(pack.getKey()));
        // A damaged archive is fetched again when that is possible; otherwise the game goes on without it.
        if (present && (mount(pack) || !online)) continue;
        loaders.emplace_back(make<ResourceLoader>(pack.getKey(), pack.getKey()))->restart();
    }
}

void ResourcesController::onPackDownloaded(const ResourceLoader& loader) {
    if (!newConfig) return;
    for (const ConfigResource& pack : newConfig->entries) {
        if (pack.getKey() == loader.getKey()) mount(pack);
    }
    saveConfig();
    checkComplete();
}

bool ResourcesController::mount(const ConfigResource& pack) {
    // Packs may be gone through more than once in a session; one that is mounted is neither opened
    // nor announced again.
    if (mounted.contains(pack.getKey())) return true;
    if (!files().initZipFile(pack.folder, pack.name)) return false;
    mounted.insert(pack.getKey());
    events().dispatch(ResourceEvents::FILE_READY);
    return true;
}

bool ResourcesController::isPending(const ConfigResource& pack) const {
    return std::ranges::any_of(
        loaders, [&](const auto& loader) { return loader->getKey() == pack.getKey() && !loader->isDone(); });
}

// With an old list, a pack whose download is unfinished is stored as the old list has it, or left
// out if it is not found there. If two packs have changed and only the first has arrived, the file
// names the new first and the old second, so the next online start still finds the second
// outdated.
void ResourcesController::saveConfig() const {
    ConfigResources onDisk;
    for (const ConfigResource& pack : newConfig->entries) {
        // A first list is stored whole: it tells an offline start that packs are still missing.
        const ConfigResource* counted = oldConfig && isPending(pack) ? oldConfig->find(pack) : &pack;
        if (counted) onDisk.entries.push_back(*counted);
    }
    files().write(writable(ConfigResources::FILE_NAME), onDisk.getJson());
}

void ResourcesController::checkComplete() {
    events().dispatch(ResourceEvents::FILE_READY);
    // Having no loaders also counts as complete, which is the case when every pack was mounted
    // from the disk.
    if (!std::ranges::all_of(loaders, [](const auto& loader) { return loader->isDone(); })) return;
    ready = true;
    events().dispatch(ResourceEvents::ALL_READY);
    clearConfig();
}

void ResourcesController::clearConfig() {
    oldConfig.reset();
    newConfig.reset();
}

bool ResourcesController::checkRestart() const {
    return loginFailed || configMissing || (configLoader && configLoader->isOutOfAttempts()) ||
           std::ranges::any_of(loaders, [](const auto& loader) { return loader->isOutOfAttempts(); });
}

void ResourcesController::restart() {
    // Nothing can be downloaded without a login, and no second answer comes once there is one.
    if (loginFailed || !loggedIn) return start();
    // A successful login goes straight on to `loadConfig`, so `configLoader` is not null from here
    // on.
    if (configMissing || configLoader->isOutOfAttempts()) return loadConfig();

    for (ResourceLoader* loader : loaders) {
        if (loader->isOutOfAttempts()) loader->restart();
    }
    events().dispatch(ResourceEvents::FILE_READY);
}

int ResourcesController::getCurProgressLoadingFiles() const {
    const auto count = static_cast<int>(loaders.size());
    int sum = 0;
    for (const ResourceLoader* loader : loaders) {
        // Each loader has an equal share, rounded down. Of three loaders, one done, one at 50 and
        // one at 0 give 33 + 16 + 0 = 49. Without loaders the loop does not run, so nothing is
        // divided by zero.
        sum +=
            loader->isDone() ? kComplete / count : static_cast<int>(loader->getProgress() / static_cast<float>(count));
    }
    return std::min(sum, kComplete);
}

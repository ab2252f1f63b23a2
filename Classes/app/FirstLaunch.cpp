#include "app/FirstLaunch.h"

#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "map/ComicsController.h"

namespace {

constexpr int kOpeningChapter = 1;

}  // namespace

void prepareOpeningComic() { ComicsController::getInstance()->prepareChapter(kOpeningChapter); }

void playOpeningComic(engine::Node* scene, std::function<void()> onEnd) {
    UserProfileSave* profile = UserProfileSave::getInstance();
    const int64_t now = PlayerData::GetCurrentTime();
    profile->setInstallTime(static_cast<double>(now));
    profile->setLastSave(now);
    // Before the chapter starts, because a missing one ends at once and `onEnd` looks at the flag.
    profile->setFirstComics(true);

    ComicsController::getInstance()->showOnScene(scene);
    ComicsController::getInstance()->startComixWithCallback(kOpeningChapter, std::move(onEnd));
}

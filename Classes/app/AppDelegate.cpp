#include "app/AppDelegate.h"

#include "app/ResourceLoadScreen.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr Size kDefaultFrame{480, 852};
constexpr float kDesignWidth = 768;
// The least that a fingertip needs, in design units: a control drawn smaller takes touches over this much around it.
constexpr Size kSmallestTouchSize{80, 80};

}  // namespace

std::unique_ptr<Application> engine::createApplication() { return std::make_unique<AppDelegate>(); }

bool AppDelegate::applicationDidFinishLaunching() {
    if (director().getFrameSize() == Size()) director().setFrameSize(kDefaultFrame);
    const Size frame = director().getFrameSize();
    director().setDesignResolutionSize({kDesignWidth, std::trunc(frame.height / frame.width * kDesignWidth)});
    ui::Widget::setSmallestTouchSize(kSmallestTouchSize);
    files().setSearchPaths({"res"});
    director().runWithScene(ResourceLoadScreen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    director().stopAnimation();
    if (PlayerData::isInit()) {
        PlayerData::getInstance()->store(true);
        UserProfileSave::getInstance()->setLastSave(PlayerData::GetCurrentTime());
    }
    audio().pauseAll();
    // This drops the save that was just queued, which makes its parts pending again.
    if (PlayerData::isInit()) SocialManager::getInstance()->ApplicationGoesToBackground();
    // No frame ends from here on, and the process may never be resumed.
    settings().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    director().startAnimation();
    audio().resumeAll();
    if (PlayerData::isInit()) SocialManager::getInstance()->ApplicationResumesToForeground();
    events().dispatch(EVENT_RESUME);
}

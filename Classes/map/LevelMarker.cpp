/*
 * Keeps one level's score, stars and state in step with its stored result and passes changes on to
 * the view when there is one. A reread result goes through updateProgressData and setStarsCount,
 * which settle whether the level is PASSED or LOCKED; setActive then makes the next level
 * AVAILABLE. For a blocker setActive also starts a timer, whose last tick stores a passing result
 * and so opens it. After its view has been rebuilt, a blocker needs setActive again before it
 * counts.
 */
#include "map/LevelMarker.h"

#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/LevelMarkerView.h"
#include "map/MapEvents.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr Vec2 kAboveLevel{0, 70};
constexpr Vec2 kAboveBlocker{0, 100};
constexpr Vec2 kFriendOffset{0, 100};
constexpr float kTickSeconds = 1;

}  // namespace

LevelMarker* LevelMarker::create(int id, int level, GameMode mode, Vec2 position, const std::string& prefix) {
    auto* marker = make<LevelMarker>();
    marker->id = id;
    marker->level = level;
    marker->mode = mode;
    marker->position = position;
    marker->prefix = prefix;
    // Comes last, since the result is looked up by level and prefix. With no view yet, it sets
    // only the data.
    marker->updateProgressData();
    return marker;
}

Vec2 LevelMarker::getAvatarPos() const { return getDailyMarkerPos() + (isBlocker() ? kAboveBlocker : kAboveLevel); }

Vec2 LevelMarker::getFriendAvatarPos() const { return getDailyMarkerPos() + kFriendOffset; }

Rect LevelMarker::getFootprint() const {
    const bool countingDown = isBlocker() && state == LEVEL_STATE::AVAILABLE;
    Rect box = LevelMarkerView::footprint(mode, hard, stars, countingDown);
    box.origin += getDailyMarkerPos();
    return box;
}

Rect LevelMarker::getNumberBox() const {
    Rect box = LevelMarkerView::numberBox();
    box.origin += getDailyMarkerPos();
    return box;
}

void LevelMarker::setPosition(Vec2 placeOfLocation) {
    locationPosition = placeOfLocation;
    if (view) view->setPosition(getDailyMarkerPos());
}

void LevelMarker::setLevelState(LEVEL_STATE value) {
    if (state == value) return;
    state = value;
    if (view) view->setLevelState(state);
}

void LevelMarker::updateProgressData() {
    const LevelResult result = PlayerData::getInstance()->getLevelResult(level, prefix);
    // The score must be set first, because setStarsCount reads it through isPassed.
    score = result.score;
    setStarsCount(result.stars);
}

void LevelMarker::setStarsCount(int count) {
    if (count > LevelMarkerView::MAX_STARS) return;
    stars = count;
    if (view) view->setStarsCount(stars);
    if (stars > 0 || isPassed()) {
        stopCountdown();
        setLevelState(LEVEL_STATE::PASSED);
    } else if (!countdown) {
        // A blocker that is counting down skips this and stays AVAILABLE when its result is read
        // again.
        setLevelState(LEVEL_STATE::LOCKED);
    }
}

void LevelMarker::storePassed(bool notifyMap) {
    PlayerData::getInstance()->storeLevelResult(level, prefix, {.score = 1, .stars = 1}, notifyMap, true);
    updateProgressData();
}

void LevelMarker::setActive() {
    setLevelState(LEVEL_STATE::AVAILABLE);
    if (isBlocker()) startCountdown();
}

void LevelMarker::startCountdown() {
    LevelSave* record = PlayerData::getInstance()->getLevel(level, prefix);
    if (record->timer == LevelRecord::NO_TIMER) {
        // A backend save can wipe the record under a running countdown, which then goes on where it was.
        const int wait = ContentController::getInstance()->paywallContent.pt;
        // With a wait of 3600 at time 1000 the record gets 4600. This happens even without a view,
        // so the wait runs on while the blocker is off the screen.
        record->setTimer(countdown ? unlockTime : PlayerData::GetCurrentTime() + wait);
    }
    unlockTime = record->timer;
    if (!view || countdown) return;
    countdown = scheduler().every(kTickSeconds, [this] { updateTimer(); });
    view->showCountdown(getSecondsLeft());
}

void LevelMarker::stopCountdown() {
    countdown.reset();
    unlockTime = 0;
    if (view) view->hideCountdown();
}

int LevelMarker::getSecondsLeft() const {
    const int64_t now = PlayerData::GetCurrentTime();
    return unlockTime > now ? static_cast<int>(std::min<int64_t>(unlockTime - now, std::numeric_limits<int>::max()))
                            : 0;
}

void LevelMarker::updateTimer() {
    const int secondsLeft = getSecondsLeft();
    if (secondsLeft > 0) {
        view->showCountdown(secondsLeft);
    } else {
        // This clears unlockTime, so the seconds left were read beforehand. The event below goes
        // out after the result is stored, and its listeners find the level passed.
        stopCountdown();
        storePassed(true);
        SocialManager::getInstance()->logEventWithMapParam(
            "Content_Lock_Complete", {{"level", PlayerInventory::GetLevelNameForAnalytics(level)}}, "all");
    }
    events().dispatch(EVENT_PAYWALL_COUNTDOWN, secondsLeft);
}

Node* LevelMarker::initViewer() {
    if (view) return view;
    view = LevelMarkerView::create(id, mode, hard);
    view->setUserData(this);
    view->setLevelNumber(level);
    view->setPosition(getDailyMarkerPos());
    // Runs once the view is set, so that the stars reach it. The state is sent again below,
    // because setLevelState skips the view when the value has not changed.
    updateProgressData();
    view->setLevelState(state);
    return view;
}

void LevelMarker::clearNode() {
    if (!view) return;
    // The ticks stop before the view goes, since updateTimer draws on it. The unlock time stays,
    // so getSecondsLeft still answers.
    countdown.reset();
    view->removeFromParent();
    view.reset();
}

void LevelMarker::registerOnClickHandler(std::function<void()> handler) {
    if (view) view->onClick(std::move(handler));
}

#include "tools/drive/Monkey.h"

#include "shooter/field/ShooterGame.h"
#include "tools/drive/JavaDouble.h"
#include "tools/drive/LevelCommands.h"
#include "tools/drive/LocalBackend.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr float kLongestPause = 0.4f;
constexpr float kLongestAbsence = 2 * 24 * 3600;
// Opening and closing the same popups for ever is no way on either.
constexpr int kMostInputsWithoutShot = 4000;
constexpr std::array kProfiles{"Player", "Second Player"};

const Hand::Likes kWaysOn{
    {"Button_play", 10},
    {"Button_playLevel", 20},
    {"Button_gameOK", 5},
    {"Button_gameRestart", 10},
    {"Button_buyUnlock", 3},
    {"Button_buyUnlockFree", 5},
    {"Button_closePopUp", 2},
    {"Button_closeGameMenu", 3},
    {"Button_showRecBooster", 4},
    // Where a tutorial screen's hand points.
    {"touch_panel", 10},
};

bool isWithin(const Node* node, const Node* ancestor) {
    return node && (node == ancestor || isWithin(node->getParent(), ancestor));
}

/// The level's or a popup's pointer at one of its buttons, which takes taps there only; null when none shows, or a
/// popup has opened over it, as a level's intro does over the level's pointer at a new bonus.
Node* focusPointer() {
    if (!TutorialController::getInstance()->isActive()) return nullptr;
    Node* pointer = Driver::findNode("step_focus/tap_area");
    if (!pointer || !pointer->isVisibleInTree()) return nullptr;
    const Node* popup = Hand::frontPopup();
    return !popup || isWithin(pointer, popup) ? pointer : nullptr;
}

/// The tutorial screen that shows; null when none does, or the current one waits unseen under a popup or for its
/// moment.
TutorialBase* shownLesson() {
    TutorialBase* tutor = TutorialManager::getInstance()->getCurrentTutor();
    return tutor && tutor->isOnScreen() ? tutor : nullptr;
}

/// The field, when nothing lies over it.
const ShooterGame* openField() {
    const ShooterGame* game = runningField();
    const bool open = game && game->isRunning() && !Hand::frontPopup() && !isComicPlaying() &&
                      !Hand::sees("level_menu") && !Hand::sees("bonus_controls") && !focusPointer();
    return open ? game : nullptr;
}

float secondsOf(uint64_t steps) { return static_cast<float>(steps) * Director::kStep; }

}  // namespace

Monkey::Monkey(Driver& driver, const Json& earlier)
    : driver(driver),
      chance(driver),
      changedAt(director().getTotalFrames()),
      inputsGiven(earlier["inputs"].asInt()),
      shots(earlier["shots"].asInt()),
      won(earlier["won"].asInt()),
      lost(earlier["lost"].asInt()),
      exits(earlier["exits"].asInt()) {
    for (const Json& name : earlier["seen"].elements()) seen.insert(name.asString());
    listeners.push_back(events().listen(shooter_event::kEmitterShoot, [this] {
        ++shots;
        inputsSinceShot = stepsWaitedForShot = 0;
    }));
    listeners.push_back(events().listen(shooter_event::kGameStart, [this] { stepsWaitedForShot = 0; }));
    listeners.push_back(events().listen(shooter_event::kGameComplete, [this](const Event& event) {
        ++(event.get<GameProgressInfo>()->win ? won : lost);
    }));
}

Json Monkey::play(int inputs) {
    driver.until("a scene", [] { return director().getRunningScene() != nullptr; });
    int left = inputs;
    while (left > 0) {
        --left;
        ++inputsGiven;
        try {
            playOnce();
        } catch (const GameEnded&) {
        }
        if (Driver::hasEnded()) break;
    }
    Driver::failOnProblems();
    Json names = Json::array();
    for (const std::string& name : seen) names.push(name);
    Json answer = Json::object(
        {{"inputs", inputsGiven}, {"won", won}, {"lost", lost}, {"shots", shots}, {"exits", exits}, {"seen", names}});
    if (!Driver::hasEnded()) {
        restoreTheWorld();
    } else {
        answer.set("exits", ++exits);
        answer.set("left", left);
    }
    return answer;
}

void Monkey::playOnce() {
    const uint64_t before = director().getTotalFrames();
    if (--moodLastsFor < 0) changeMood();
    act();
    ++inputsSinceShot;
    noteProgress();
    driver.wait(kLongestPause * std::pow(chance.real(0, 1), 2.0f));
    noteProgress();
    if (openField()) stepsWaitedForShot += static_cast<int>(director().getTotalFrames() - before);
    failIfStuck();
    Driver::failOnProblems();
}

void Monkey::changeMood() {
    mood = chance.weighted<Mood>({{3, Mood::Wild}, {2, Mood::Clumsy}, {2, Mood::Keen}});
    moodLastsFor = mood == Mood::Wild ? chance.whole(20, 200) : chance.whole(100, 500);
}

void Monkey::act() {
    if (chance.percent(2)) return upsetTheWorld();
    const int percentWild = mood == Mood::Wild ? 90 : mood == Mood::Clumsy ? 20 : 3;
    chance.percent(percentWild) ? actWildly() : headOn();
}

void Monkey::actWildly() {
    enum Input { PopupWidget, AnyWidget, Tap, Drag, Back };
    Node* popup = Hand::frontPopup();
    switch (
        chance.weighted<Input>({{popup ? 60 : 0, PopupWidget}, {50, AnyWidget}, {25, Tap}, {15, Drag}, {8, Back}})) {
        case PopupWidget: return hand.tapAWidget(*popup);
        case AnyWidget: return hand.tapAWidget(*director().getRunningScene());
        case Tap: return hand.tapAnywhere();
        case Drag: return hand.dragAnywhere();
        case Back: return driver.back();
    }
}

void Monkey::headOn() {
    if (const ShooterGame* game = openField()) return playLevel(*game);
    if (isComicPlaying()) return hand.tapAnywhere();
    // A pointer takes taps on its button only; a tutorial screen or a popup takes them on its widgets.
    if (Node* front = inFront()) return front == focusPointer() ? hand.tap(*front) : hand.tapAWidget(*front, kWaysOn);
    if (Hand::sees("player_marker")) return tapNextLevel();
    hand.tapAWidget(*director().getRunningScene(), kWaysOn);
}

Node* Monkey::inFront() {
    // A tutorial screen lies over the popups and takes the taps itself.
    if (TutorialBase* tutor = shownLesson()) return tutor;
    if (Node* pointer = focusPointer()) return pointer;
    return Hand::frontPopup();
}

void Monkey::playLevel(const ShooterGame& game) {
    mood == Mood::Keen&& game.canShoot() ? hand.shootWell(game) : hand.shootAnywhere(game);
}

void Monkey::tapNextLevel() {
    const Vec2 player = Driver::requireNode("player_marker").getWorldPosition();
    std::vector<Node*> markers = Hand::widgetsIn(*director().getRunningScene());
    std::erase_if(markers, [](const Node* widget) { return !widget->getName().starts_with("label_"); });
    if (markers.empty()) return hand.dragAnywhere();
    const auto distance = [player](const Node* marker) { return (marker->getWorldPosition() - player).length(); };
    hand.tap(*(chance.percent(70) ? std::ranges::min(markers, {}, distance) : chance.oneOf(markers)));
}

void Monkey::upsetTheWorld() {
    enum Upset { Away, Network, Backend, Profile, Ads };
    switch (chance.weighted<Upset>({{4, Away}, {3, Network}, {1, Backend}, {1, Profile}, {1, Ads}})) {
        // Mostly too short for a life to come back, or the monkey would never run out of them.
        case Away: return driver.away(kLongestAbsence * std::pow(chance.real(0, 1), 60.0f) + chance.real(0, 30));
        case Network: return Environment::get().setOnline(chance.percent(65));
        case Backend: return chance.percent(70) ? driver.getBackend().start() : driver.getBackend().stop();
        case Profile: driver.getJava().profileName = chance.oneOf(kProfiles); return;
        case Ads: driver.getJava().adsReady = chance.percent(50); return;
    }
}

void Monkey::restoreTheWorld() {
    Environment::get().setOnline(true);
    driver.getBackend().start();
}

void Monkey::noteProgress() {
    std::vector<std::string> showing = Driver::popupIds();
    showing.push_back(Driver::sceneName());
    seen.insert(showing.begin(), showing.end());

    const std::string now = format("%s after %i shots", join(showing, ", ").c_str(), shots);
    if (std::exchange(situation, now) != now) changedAt = director().getTotalFrames();
}

void Monkey::failIfStuck() {
    const float unchanged = secondsOf(director().getTotalFrames() - changedAt);
    // A game that waits for a download is not stuck, and neither is one whose player only fools around.
    if (unchanged > Driver::kPatience / 4 || inputsSinceShot > kMostInputsWithoutShot / 2) {
        restoreTheWorld();
        if (mood == Mood::Wild) mood = Mood::Clumsy;
    }
    if (unchanged > Driver::kPatience) throw DriveError("stuck at " + situation);
    if (secondsOf(stepsWaitedForShot) > Driver::kPatience) throw DriveError("the level takes no shot at " + situation);
    if (inputsSinceShot > kMostInputsWithoutShot) throw DriveError("no way into a level from " + situation);
}

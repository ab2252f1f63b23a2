/*
 * Plays random levels through the real game. Each one is written to an overlay directory as the
 * file of level kLevel and opened by a normal scene switch; playLevel then spends a fixed number
 * of turns on answering popups, random actions and checks at rest. Event listeners count shots,
 * results and attempts, and tell the audit when an attempt is over. A DriveError stops the whole
 * run and carries the number of the level it came from.
 */
#include "tools/drive/soak/Soak.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/field/LevelFile.h"
#include "tools/drive/LevelCommands.h"
#include "tools/drive/soak/LevelGenerator.h"

using namespace engine;

namespace {

// The generated levels stand in for this one, which has no tutorial and no easier variant.
constexpr int kLevel = 16;
// Answering a popup or checking the field at rest uses up a turn as well.
constexpr int kMostActions = 90;
constexpr int kPlenty = 500;
constexpr float kLongestPause = 0.7f;
constexpr int kPercentTakenAlong = 20;

const Hand::Likes kAnswers{{"Button_buyBubbles", 6},  {"Button_replay", 4},      {"Button_exitGame", 2},
                           {"Button_playLevel", 12},  {"Button_booster", 2},     {"Button_booster4", 3},
                           {"Button_gameRestart", 3}, {"Button_FBconnect", 0.01}};

// Tops up to kPlenty before a level: with 480 coins left, 20 are added. Earlier levels thus cannot
// leave a later one without means to buy or use something.
void stockUp() {
    using enum InventoryResourceType;
    PlayerInventory* inventory = PlayerInventory::getInstance();
    for (const auto type : {Coins, Pearls, BonusOctopus, BonusFireball, BonusRecolor, BoosterBalls, BoosterBomb,
                            BoosterTornado, BoosterPiranha, BoosterThirdBall, BoosterAim, Lives}) {
        inventory->getResource(type)->available = true;
        PlayerInventory::addRes(type, kPlenty - inventory->getResAmount(type), false, false);
    }
}

// An open popup counts as not ready, even when the field behind it could shoot.
bool takesShot(const ShooterGame& game) {
    return game.isRunning() && game.isGamePhysicActive() && game.canShoot() && WindowController::isEmpty();
}

bool isInLevel() { return runningField() != nullptr; }

}  // namespace

Soak::Soak(Driver& driver) : driver(driver), chance(driver), overlay(driver.getOptions().home / "soak") {
    using namespace shooter_event;
    files().createDirectory(overlay / "levels");
    files().setOverlay(overlay);
    listeners.push_back(events().listen(kEmitterShoot, [this] { ++counts["shots"]; }));
    listeners.push_back(events().listen(
        kGameComplete, [this](const Event& event) { ++counts[event.get<GameProgressInfo>()->win ? "won" : "lost"]; }));
    // Tied to the event and not to the loop over levels, because a level that is replayed holds
    // several attempts.
    listeners.push_back(events().listen(kGameStart, [this] {
        ++counts["attempts"];
        audit.endAttempt();
    }));
}

// Puts back the overlay from the options, so the generated level no longer hides the real one.
Soak::~Soak() { files().setOverlay(driver.getOptions().overlay); }

Json Soak::play(int levels) {
    // The profile and the inventory are used right after this, so the player's data must be there.
    driver.until("the game to start", PlayerData::isInit);
    UserProfileSave::getInstance()->setFirstLaunch(true);
    for (int number = 1; number <= levels; ++number) {
        const std::string text = generateLevel(chance);
        // Logged before the level is opened, so that its text is at hand when it fails.
        engine::log("soak level %i: %s", number, text.c_str());
        try {
            openLevel(text);
            playLevel();
        } catch (const DriveError& error) {
            throw DriveError(format("level %i: %s", number, error.what()));
        }
        // Reached only by levels that ended without an error.
        ++counts["levels"];
    }
    Json answer;
    for (const auto& [name, count] : counts) answer.set(name, count);
    return answer;
}

void Soak::openLevel(const std::string& text) {
    const RefPtr params = ShooterSceneLoadingParams::create();
    params->level = kLevel;
    for (BOOSTERS booster : {BOOSTER_BALLS, BOOSTER_BOMB, BOOSTER_TORNADO, BOOSTER_THIRD_BALL, BOOSTER_AIM}) {
        // Five boosters at 20 percent each make one per level on average.
        if (chance.percent(kPercentTakenAlong)) params->boosters.push_back(booster);
    }
    params->piranhaAvailable = true;
    params->piranhaChosen = chance.percent(kPercentTakenAlong);

    switchToLevel(driver, *params);
    // The path is the same for each level, so this replaces the text of the one before.
    files().write(overlay / level_file::path(kLevel, ""), text);
    stockUp();
    // The field can exist before it runs, and runningField may be null until then, hence the order
    // of the two tests.
    driver.until("the level", [] { return isInLevel() && runningField()->isRunning(); });
}

// A level that outlasts its actions is left in the middle of whatever it is doing.
void Soak::playLevel() {
    // Asked again on each turn, since the last action may have left the level. For the same reason
    // the field is fetched anew and not kept.
    for (int left = kMostActions; left > 0 && isInLevel(); --left) {
        audit.watch();
        if (Node* popup = Hand::frontPopup()) {
            // A popup is dealt with before anything else.
            answerPopup(*popup);
        } else if (chance.percent(runningField()->isGameComplete() ? 60 : 20)) {
            // Rest is sought in 60 percent of the turns once the game is complete, when little
            // else is left to do, and in 20 percent before. If something interrupts the wait, the
            // turn passes without a shot.
            if (awaitRest()) demandShot();
        } else {
            act(*runningField());
            driver.wait(chance.real(0, kLongestPause));
        }
        // Checked after each turn, so a problem shows up close to the action that caused it.
        Driver::failOnProblems();
    }
    audit.watch();
}

void Soak::act(const ShooterGame& game) {
    enum Action { Shoot, Aim, Swap, Fireball, Octopus, Recolor, Piranha, GiveUp, Away };
    // The weights add up to 96, so a blind shot comes in about 36 percent of the actions and
    // leaving the app in about 1 percent.
    switch (chance.weighted<Action>({{35, Shoot},
                                     {25, Aim},
                                     {10, Swap},
                                     {6, Fireball},
                                     {6, Octopus},
                                     {6, Recolor},
                                     {3, Piranha},
                                     {4, GiveUp},
                                     {1, Away}})) {
        case Shoot: return hand.shootAnywhere(game);
        // Aiming needs a cannon that is ready; otherwise the touch goes anywhere, to try the field
        // while it is busy.
        case Aim: return game.canShoot() ? hand.shootWell(game) : hand.shootAnywhere(game);
        case Swap: return hand.swap(game);
        case Fireball: hand.tap("Button_bonus1"); return;
        case Octopus: hand.tap("Button_bonus2"); return;
        case Recolor: return recolor();
        case Piranha: return releasePiranha(game);
        case GiveUp: return giveUp();
        case Away: return driver.away(chance.real(1, 100));
    }
}

void Soak::answerPopup(Node& popup) {
    // Weak, because the popup may be destroyed during the wait below. It is also null when the
    // popup is no Window, and then the wait ends at once and nothing is tapped.
    const WeakPtr<Window> window = dynamic_cast<Window*>(&popup);
    if (chance.percent(5)) return driver.back();
    // The remaining tenth does not wait, and so taps into the opening animation.
    if (chance.percent(90)) {
        driver.until("a popup to appear", [&] {
            return !window || !window->isShown() || (!window->isHiding() && window->checkCompleteAnimationShow());
        });
    }
    // Asked again because the wait also ends when the window has gone.
    if (window && window->isShown()) hand.tapAWidget(*window, kAnswers);
    driver.wait(chance.real(0, kLongestPause));
}

// The dialog may stay open, for the next actions to run into.
void Soak::recolor() {
    hand.tap("Button_bonus3");
    // The tap may have had no effect, and requireNode below needs the controls to be there.
    if (!Hand::sees("bonus_controls")) return;
    if (chance.percent(50)) hand.tapAnywhere();
    if (chance.percent(30)) hand.tapAWidget(Driver::requireNode("bonus_controls"));
    driver.wait(chance.real(0, kLongestPause));
    // In the other cases the dialog is left open; awaitRest cancels it before it demands a shot.
    if (chance.percent(85)) hand.tap("Button_applyBonus");
}

// These levels are too short to fill the meter, so it is fed by hand.
void Soak::releasePiranha(const ShooterGame& game) {
    if (game.isGamePhysicActive()) {
        game.getBoosterBehaviour()->updatePiranha(BALL_PLAIN, COLOR_RED, chance.whole(20, 100), chance.pointOnScreen());
    }
    // Tapped even if the meter was not fed or is not full.
    hand.tap("Button_piranha");
}

void Soak::giveUp() {
    if (chance.percent(25)) return driver.back();
    hand.tap("Button_menu");
    // At least 0.3, to give the menu time to open before its buttons are tapped.
    driver.wait(chance.real(0.3f, kLongestPause));
    // Three of four choose the replay, which puts another attempt into the same level.
    hand.tap(chance.percent(75) ? "level_menu/Button_replay" : "level_menu/Button_quite");
}

/// False when a popup has come up or the level has been left.
bool Soak::awaitRest() {
    const auto isInterrupted = [] { return !isInLevel() || !WindowController::isEmpty(); };
    // The interruption is tested first, which keeps runningField from being dereferenced when it
    // is null.
    driver.until("the level to take a shot or to end", [&] { return isInterrupted() || takesShot(*runningField()); });
    // Taps again until neither button is found, because a menu or dialog takes a while to close.
    driver.until("the menu and the dialog to close", [&] {
        return isInterrupted() ||
               (!hand.tap("level_menu_board/Button_closeGameMenu") && !hand.tap("Button_cancelBonus"));
    });
    // Closing them took time, in which the field may have become busy again.
    return !isInterrupted() && takesShot(*runningField());
}

// Needs a true answer from awaitRest just before: the field is dereferenced without a test, and
// the audit expects it at rest.
void Soak::demandShot() {
    const ShooterGame& game = *runningField();
    FieldAudit::checkAtRest(game);
    const int firedBefore = game.getShotsFired();
    // A bubble right in front of the cannon refuses an aim, but not all of them.
    for (int tries = 0; tries < 20 && game.getShotsFired() == firedBefore; ++tries) {
        // Each try draws a new angle between 15 and 165. No frame passes between the tries, so
        // they all meet the same field.
        const Vec2 thumb = thumbFor(game, chance.real(15, 165));
        input().touchBegan(thumb);
        input().touchEnded(thumb);
    }
    if (game.getShotsFired() == firedBefore) throw DriveError("a touch does not fire the cannon");
    // Lets one frame pass, so that the shot is under way before the next action.
    driver.step();
}

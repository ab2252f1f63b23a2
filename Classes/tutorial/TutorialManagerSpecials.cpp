/*
 * Fills registeredTutors with tutorial screens, each equipped with the conditions that hold it
 * back and the trigger that offers it. The lessons are chained by name: a screen whose trigger
 * comes from after() waits for the message of the named one to hide. On the map the chain runs
 * from pearls_place_tutor through piranha_buy_tutor to piranha_start_btn_tutor; in a level, from
 * piranha_place_tutor through piranha_charge_tutor to piranha_use_tutor, and from ghost_tutor to
 * ghost_take_away_ball_tutor. A name given to after() must match, letter for letter, the one its
 * predecessor was created with.
 */
#include "tutorial/PiranhaTutors.h"
#include "tutorial/SpecialTutors.h"
#include "tutorial/TutorialManager.h"

// The registrations of the piranha and pearls, special-bubble and boss tutorials.

namespace {

constexpr auto kMap = "GlobalMapScene";
constexpr auto kLevel = "GameScene";
constexpr auto kPiranhaStartBtn = "piranha_start_btn_tutor";

/// Hands a new screen its conditions and its trigger.
template <class Screen, class Trigger>
Screen* equip(Screen* screen, std::vector<TutorConditionPtr> conditions, Trigger trigger) {
    for (TutorConditionPtr& condition : conditions) screen->addCondition(std::move(condition));
    // Trigger is deduced as the concrete class, so the heap object keeps its full type; a
    // base-class parameter taken by value would slice it.
    screen->addTrigger(std::make_unique<Trigger>(std::move(trigger)));
    return screen;
}

template <class... Conditions>
std::vector<TutorConditionPtr> all(Conditions... conditions) {
    // The conditions are moved in one by one, left to right; a braced initializer list would copy
    // them.
    std::vector<TutorConditionPtr> list;
    (list.push_back(std::move(conditions)), ...);
    return list;
}

/// On that level of the main map, unless the level skips its tutorials.
std::vector<TutorConditionPtr> onLevel(int level) {
    return all(TCMatchScene::create(kLevel), TCMatchLevel::create(level), TCTutorsSkippedOnLevel::create(false));
}

TNTutorMsgHide after(const char* name) { return TNTutorMsgHide(name); }

}  // namespace

void TutorialManager::initPearlsPlaceTutor() {
    registeredTutors.emplace_back(equip(
        PearlsPlaceTutor::create("pearls_place_tutor"),
        all(TCMatchScene::create(kMap), TCTutorHasShowed::create(kPiranhaStartBtn, true), TCHasTopPearlsBtn::create()),
        TNStartLevelPopupShow(12)));
}

void TutorialManager::initPiranhaBuyTutor() {
    registeredTutors.emplace_back(equip(
        PiranhaBuyTutor::create("piranha_buy_tutor"),
        all(TCMatchScene::create(kMap), TCTutorHasShowed::create(kPiranhaStartBtn, true), TCPiranhaAvailable::create()),
        after("pearls_place_tutor")));
}

void TutorialManager::initPiranhaStartBtnTutor() {
    registeredTutors.emplace_back(equip(PiranhaStartBtnTutor::create(kPiranhaStartBtn),
                                        all(TCMatchScene::create(kMap), TCPiranhaAvailable::create()),
                                        after("piranha_buy_tutor")));
}

void TutorialManager::initPiranhaPlaceTutor() {
    // Kept in a variable so that one more condition can join those of onLevel. It is the same
    // level 12 whose start popup triggers pearls_place_tutor.
    std::vector<TutorConditionPtr> conditions = onLevel(12);
    conditions.push_back(TCHasPiranhaBooster::create());
    registeredTutors.emplace_back(
        equip(PiranhaPlaceTutor::create("piranha_place_tutor"), std::move(conditions), TNInfoPopupClose()));
}

// Needs no level or skip condition of its own: it follows piranha_place_tutor, which carries both.
void TutorialManager::initPiranhaChargeTutor() {
    registeredTutors.emplace_back(equip(PiranhaChargeTutor::create("piranha_charge_tutor"),
                                        all(TCMatchScene::create(kLevel)), after("piranha_place_tutor")));
}

void TutorialManager::initPiranhaUseTutor() {
    registeredTutors.emplace_back(equip(PiranhaUseTutor::create("piranha_use_tutor"), all(TCMatchScene::create(kLevel)),
                                        after("piranha_charge_tutor")));
}

// Built with all() rather than onLevel(), so a level's skipping of tutorials is no condition here.
void TutorialManager::initSphereBossKillShotTutor() {
    registeredTutors.emplace_back(equip(SphereBossKillShotTutor::create("sphere_boss_kill_shot_tutor"),
                                        all(TCMatchScene::create(kLevel), TCMatchLevel::create(20)),
                                        TNSphereBossLostArmor()));
}

// The same screen class as on level 20, registered under a second name so that the two can be told
// apart.
void TutorialManager::initSphereBossKillShotTutor1() {
    registeredTutors.emplace_back(equip(SphereBossKillShotTutor::create("sphere_boss_kill_shot_tutor_1"),
                                        all(TCMatchScene::create(kLevel), TCMatchLevel::create(30)),
                                        TNSphereBossLostArmor()));
}

void TutorialManager::initGhostTutor() {
    registeredTutors.emplace_back(equip(GhostTutor::create("ghost_tutor"), onLevel(122), TNInfoPopupClose()));
}

void TutorialManager::initGhostTakeAwayBallTutor() {
    registeredTutors.emplace_back(equip(GhostTakeAwayBallTutor::create("ghost_take_away_ball_tutor"),
                                        all(TCMatchScene::create(kLevel)), after("ghost_tutor")));
}

void TutorialManager::initDiamondTutor() {
    registeredTutors.emplace_back(equip(DiamondTutor::create("diamond_tutor"), onLevel(181), TNInfoPopupClose()));
}

#include "app/GameController.h"
#include "shooter/balls/BallDiamond.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/GameTest.h"
#include "tutorial/SpecialTutors.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

// Every hole of the special-bubble, boss, piranha and pearls screens stands over what it shows, on a tablet, a phone
// and a tall phone, and the card of words and the hand hide none of it.
class SpecialTutorHoles : public GameTest, public testing::WithParamInterface<Size> {
protected:
    SpecialTutorHoles() { options.size = GetParam(); }

    static ShooterGame& field() { return *ShooterScene::getShooterGame(); }

    /// The centre of the current screen's hole of that name, in the world.
    static Vec2 hole(const std::string& name) {
        const TutorialBase* tutor = TutorialManager::getInstance()->getCurrentTutor();
        if (!tutor || !tutor->getHighlight()) throw std::runtime_error("no screen shows");
        for (const auto& each : tutor->getHighlight()->getHoles()) {
            if (each.name == name) return each.centre;
        }
        throw std::runtime_error("no hole " + name + " in " + tutor->getName());
    }

    template <class Ball>
    static const Ball& firstActive(const ShooterGame::KindList<Ball>& balls) {
        for (const auto& ball : balls) {
            if (ball->checkActive()) return *ball;
        }
        throw std::runtime_error("none is active");
    }
};

constexpr float kTolerance = 4;

/// The card of the screen on show has its middle on the start popup's panel or the top bar above it, whatever else
/// stands on the popup.
void expectTheCardOnTheStartPopup() {
    const Node* card = TutorialManager::getInstance()->getCurrentTutor()->getCard();
    ASSERT_TRUE(card);
    const Rect room = unite(drawnBox(Driver::requireNode("level_pop/mainPanel")),
                            drawnBox(*GameController::getCurrentLayer()->topBar));
    EXPECT_TRUE(room.contains(drawnBox(*card).center()))
        << TutorialManager::getInstance()->getCurrentTutor()->getName();
}

}  // namespace

TEST_P(SpecialTutorHoles, OnTheMapOverTheStartPopup) {
    options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true,"activate_ad":false})");
    options.store.emplace_back(
        "palyer_inventory",
        R"({"resources":[{"id":1,"amount":60,"available":true},{"id":8,"amount":1,"available":true}]})");
    for (int level = 1; level <= 11; ++level)
        options.store.emplace_back(format("level%i", level), R"({"score":1000,"star":1})");
    run("until scene MainMenuScene; wait 1; tap Button_play; until scene GlobalMapScene; wait 2; tap label_12; until "
        "popup level_pop; wait 1");
    // The "+5" booster's pointer stands on the popup meanwhile, with a darkness of its own over the whole screen.
    run("expect hole hole at Button_addPearls; expect card clear");
    expectTheCardOnTheStartPopup();
    run("wait 1.6; tap 384 300; expect hole hole at Button_booster4; expect card clear");
    expectTheCardOnTheStartPopup();
    run("wait 1.6; tap touch_panel");
    run("expect hole hole at Button_playLevel; expect card clear");
}

// With no pearls on hand, and the top bar showing none, the pearls' hand on the start popup of the piranha's level
// keeps off the coins' counter and its "+" beside them.
TEST_P(SpecialTutorHoles, ThePearlsLessonWithNoPearlsShown) {
    options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true,"activate_ad":false})");
    for (int level = 1; level <= 11; ++level)
        options.store.emplace_back(format("level%i", level), R"({"score":1000,"star":1})");
    run("until scene MainMenuScene; wait 1; tap Button_play; until scene GlobalMapScene; wait 2; tap label_12; until "
        "popup level_pop; wait 1.6; tutor; expect name pearls_place_tutor; expect card clear");
}

TEST_P(SpecialTutorHoles, InTheLevels) {
    run("level 12 booster_piranha; expect hole hole at bonus_piranha; expect card clear; wait 1.6; tap 384 600");
    // The fish's first charge brings its screen, and the full fish the next.
    field().getBoosterBehaviour()->updatePiranha(BALL_PLAIN, COLOR_RED, 3, field().getCannonPos());
    run("tutor; expect name piranha_charge_tutor; node text_panel; expect visible true; expect card clear");
    run("wait 1.6; tap 384 600; tutor; expect name piranha_use_tutor");
    while (!field().getBoosterBehaviour()->isPiranhaCharged())
        field().getBoosterBehaviour()->updatePiranha(BALL_PLAIN, COLOR_RED, 3, field().getCannonPos());
    run("wait 3; tutor; expect name piranha_use_tutor; node text_panel; expect visible true; expect card clear");
    run("wait 1.6; tap touch_panel; tutor; expect name null; wait 3");

    run("level 122; expect hole gun_hole at gun_holder; expect card clear");
    EXPECT_LT(hole("ball_hole").distance(firstActive(field().getGhosts()).getWorldCenter()), kTolerance);
    run("wait 1.1; tap 384 600; expect card clear");
    for (size_t i = 0; i < GhostTakeAwayBallTutor::kCells.size(); ++i) {
        const BallItem* ball = field().getBallFromField(GhostTakeAwayBallTutor::kCells[i]);
        ASSERT_TRUE(ball) << i;
        EXPECT_LT(hole(format("ball_hole_%zu", i)).distance(ball->getWorldCenter()), kTolerance) << i;
    }

    run("level 181; expect card clear");
    EXPECT_LT(hole("ball_hole_0").distance(firstActive(field().getDiamonds()).getWorldCenter()), kTolerance);

    run("level 20");
    TutorialManager::getInstance()->onTutorNotify(TNSphereBossLostArmor());
    EXPECT_LT(hole("hole").distance(field().getBossScreenPos()), kTolerance);
    run("expect card clear");
}

const char* const kScreenNames[] = {"Tablet", "Phone", "TallPhone"};

INSTANTIATE_TEST_SUITE_P(Screens, SpecialTutorHoles, testing::Values(Size(768, 1024), Size(480, 852), Size(1080, 2400)),
                         [](const auto& screen) { return std::string(kScreenNames[screen.index]); });

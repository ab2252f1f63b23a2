/*
 * Checks the boosters chosen before a level or bought for playing on, from extra shots to the
 * tornado and the piranha. The fixture puts them in stock, hands them to the scene as a bit mask
 * and restarts, because they take effect at the start of an attempt. Some tests then play
 * normally, while others call the booster behaviour directly to reach a state without many shots.
 * Several restart or remove bubbles in the middle of an effect, to show that the field is freed
 * again.
 */
#include "game/PlayerInventory.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/LevelTest.h"

using namespace engine;
using Stock = InventoryResourceType;

namespace {

class Booster : public LevelTest {
protected:
    /// Restarts a level with these boosters, and returns as they begin.
    void begin(const Rows& rows, std::initializer_list<BOOSTERS> chosen) {
        // The level is opened without boosters first, as the mask is meant for the next attempt.
        open(rows);
        unsigned mask = 0;
        for (BOOSTERS booster : chosen) {
            PlayerInventory::addRes(stockOf(booster), 1, false, false);
            mask |= boosterBit(booster);
        }
        ShooterScene::getSceneInstance()->setNextAttemptBoosters(mask);
        ShooterScene::getSceneInstance()->gameRestart();
        run("wait 0.1");
        game().until("the field to start", [] { return field().isGamePhysicActive(); });
    }
    // The lookup takes the booster's value plus one, so the two numberings must not be mixed.
    static Stock stockOf(BOOSTERS booster) { return PlayerInventory::getBoosterResourceTypeByIndex(booster + 1); }
    static BoosterBehaviour& boosters() { return *field().getBoosterBehaviour(); }
    static int countOf(BALL_TYPE kind) {
        return static_cast<int>(std::ranges::count(field().getBalls(), kind, &BallItem::getType));
    }
    // Reports a match of that many red bubbles without firing. The long wait lets the water reach
    // its new level before it is read.
    void charge(int bubbles) {
        boosters().updatePiranha(BALL_PLAIN, COLOR_RED, bubbles, {384, 700});
        run("wait 5");
    }
    // A full aquarium is 80 units high, so the result runs from 0 to 1.
    static float waterLevel() { return Driver::requireNode("bonus_piranha/progress").getContentSize().height / 80; }

    const Rows wall{"R B G Y R B G Y R B G", "G Y R B G Y R B G Y", "B G Y R B G Y R B G Y"};
};

TEST_F(Booster, ChosenBoostersTakeTurnsWhileTheCannonWaits) {
    begin(wall, {BOOSTER_BALLS, BOOSTER_BOMB, BOOSTER_THIRD_BALL, BOOSTER_AIM});
    // After one second the bullet is loaded and the shots are still 20. After 2.5 seconds the
    // third place is still missing, which shows that the boosters do not run at once.
    run("wait 1");
    EXPECT_EQ(field().getBulletByIndex(0).bonusKind(), BONUS_BULLET);
    EXPECT_EQ(field().getShotsLeft(), 20);
    run("wait 1.5");
    EXPECT_FALSE(field().canShoot());
    EXPECT_EQ(field().getPlaceCount(), 2);

    run("until ready");
    EXPECT_EQ(field().getShotsLeft(), 25);
    EXPECT_EQ(field().getPlaceCount(), 3);
    for (BOOSTERS booster : {BOOSTER_BALLS, BOOSTER_BOMB, BOOSTER_THIRD_BALL, BOOSTER_AIM}) {
        EXPECT_EQ(PlayerInventory::getInstance()->getResAmount(stockOf(booster)), 0) << booster;
    }
}

TEST_F(Booster, ARestartEndsTheBoosterThatIsUnderWay) {
    begin(wall, {BOOSTER_BALLS, BOOSTER_THIRD_BALL});
    run("wait 0.5");
    restart();
    // Long enough for a leftover effect of the old attempt to show itself in the new one.
    run("wait 5");
    EXPECT_EQ(field().getShotsLeft(), 20);
    EXPECT_EQ(field().getPlaceCount(), 2);
}

TEST_F(Booster, OnlyABulletChosenBeforeTheLevelComesAgain) {
    const auto bulletAfter = [this](int shots) {
        // Counts shots for the booster without firing them. The count carries on between calls, so
        // 6 and then 1 make 7, the number after which the bullet returns.
        for (int i = 0; i < shots; ++i) boosters().shot();
        run("until ready");
        return field().getBulletByIndex(0).bonusKind() == BONUS_BULLET;
    };
    begin(wall, {BOOSTER_BOMB});
    run("shoot 90");
    EXPECT_FALSE(bulletAfter(6));
    EXPECT_TRUE(bulletAfter(1));

    restart();
    // The same bullet bought for playing on arrives at once, but seven further shots must not
    // bring another.
    boosters().addQueueForPlayOn(BOOSTER_BOMB);
    boosters().onPlayOnActivate();
    EXPECT_TRUE(bulletAfter(0));
    run("shoot 90");
    EXPECT_FALSE(bulletAfter(7));
}

TEST_F(Booster, TheTornadoBringsLightningAndAtHalfTheFieldOneBomb) {
    begin(wall, {BOOSTER_TORNADO});
    run("until ready");
    EXPECT_EQ(countOf(BALL_LIGHTNING), 1);
    // Of 32 bubbles, 17 are more than half and bring no bomb, 16 are exactly half and bring one,
    // and 10 must not bring a second.
    for (const auto& [left, bombs] : {std::pair{17, 0}, {16, 1}, {10, 1}}) {
        boosters().incBallPlaced(32, left);
        run("wait 3");
        EXPECT_EQ(countOf(BALL_BOMB), bombs) << left;
    }
}

TEST_F(Booster, ATornadoWhoseBubbleHasLeftStillFreesTheField) {
    open({"R 2 2"});
    boosters().addTornado(BALL_BOMB);
    // The R is removed while the tornado is on its way, so it arrives with nothing to change and
    // still has to release the field.
    field().removeBall(ballAt(0, 0));
    run("wait 3; until ready");
    EXPECT_EQ(countOf(BALL_BOMB), 0);
}

TEST_F(Booster, MatchesFillThePiranhaWhichThenEatsAndStartsOver) {
    begin(wall, {BOOSTER_PIRANHA});
    charge(2);
    charge(18);
    // The first match of 2 adds nothing, so just the 18 count towards the 45 that fill the
    // aquarium.
    EXPECT_NEAR(waterLevel(), 18.0 / 45, 0.001);
    run("tap Button_piranha");
    // A tap before the aquarium is full must have no effect.
    EXPECT_FALSE(boosters().isPiranhaActing());

    // 18 and 60 make 78, well over 45, yet the level must stop at 1.
    charge(60);
    EXPECT_EQ(waterLevel(), 1);
    run("tap Button_piranha");
    EXPECT_FALSE(field().canShoot());
    run("until ready; wait 4");
    EXPECT_LE(field().getBallCount(), 32 - 12);
    EXPECT_FALSE(boosters().isPiranhaCharged());
    EXPECT_EQ(waterLevel(), 0);
    EXPECT_TRUE(Driver::requireNode("piranha_fish").isVisible());
}

TEST_F(Booster, ARestartDuringATornadoOrAPiranhaAttackFreesTheField) {
    for (const bool tornado : {true, false}) {
        begin(wall, {BOOSTER_PIRANHA});
        if (tornado) {
            boosters().addTornado(BALL_BOMB);
        } else {
            charge(45);
            run("tap Button_piranha");
        }
        // Both effects are under way by now, which the locked cannon confirms before the restart.
        run("wait 1.2");
        EXPECT_FALSE(field().canShoot()) << tornado;
        restart();
        run("until ready; shoot 90");
        EXPECT_EQ(field().getShotsLeft(), 19) << tornado;
    }
}

TEST_F(Booster, TheAquariumNeverShowsMoreThanFullOrLessThanEmpty) {
    begin(wall, {BOOSTER_PIRANHA});
    // Values beyond both ends are shown as full and empty. The last one, 0.3, shows that the
    // display still moves normally after that.
    for (const auto& [fill, shown] : {std::pair{1.6f, 1.0f}, {-0.4f, 0.0f}, {0.3f, 0.3f}}) {
        PiranhaDesc desc;
        desc.advance(PiranhaState::Charging, fill);
        events().dispatch(shooter_event::kUpdatePiranha, desc);
        run("wait 5");
        EXPECT_NEAR(waterLevel(), shown, 0.001) << fill;
    }
}

TEST_F(Booster, PiranhasWhoseBubblesHaveFallenGoHomeHungry) {
    begin({"R 2 2", "G", "B", "Y"}, {BOOSTER_PIRANHA});
    charge(45);
    run("tap Button_piranha");
    // The B and the Y hang from the G and fall with it, so the piranhas lose targets on their way
    // and must still come home.
    field().removeBall(ballAt(0, 1));
    run("until ready");
    EXPECT_EQ(field().getBallCount(), 2);
}

}  // namespace

#include "tests/support/LevelTest.h"
#include "tools/drive/bot/AimFan.h"
#include "tools/drive/bot/FieldModel.h"

using namespace engine;

namespace {

/// Levels are balanced by the bot, so it has to foresee the game as it really is.
class Bot : public LevelTest {
protected:
    /// Fires ten shots into wide openings and counts those that land where the bot expected.
    int landingsForeseen() {
        std::optional<Cell> landed;
        const Listener listener = events().listen(
            shooter_event::kBallPlaced, [&](const Event& event) { landed = event.get<BallItem>()->getGridPos(); });
        int foreseen = 0;
        for (size_t shot = 0; shot < 10; ++shot) {
            run("until ready");
            auto openings = AimFan(field()).openings(FieldModel(field()), 0.5f);
            std::erase_if(openings, [](const AimFan::Opening& opening) { return opening.width < 2; });
            const AimFan::Opening opening = openings.at(shot * 7 % openings.size());
            run(format("shoot %f", opening.degrees));
            foreseen += landed == opening.cell;
        }
        return foreseen;
    }
};

}  // namespace

TEST_F(Bot, ForeseesShotsOnATurningField) {
    open({". R B", "Y 8 G R", ". B Y"}, R"({"mode": "boss", "rotation": 40, "boss": {"id": 1, "in_sphere": 5}})");
    EXPECT_EQ(landingsForeseen(), 10);
}

TEST_F(Bot, ForeseesMostShotsPastTotems) {
    options.size = {480, 852};
    open({"R B Y G R B Y G R B Y", "16 16 16 16 16 16 16 16 16 16", R"(. . 6{"params":true} . . . . . 6)"});
    EXPECT_GE(landingsForeseen(), 8);
}

TEST_F(Bot, FreesKittensBehindSpecialBubbles) {
    open({"B B B R R R R Y Y Y Y", "B B 7 R R R Y 7 Y Y", "B B B3 2 R 4 Y Y15 9 Y Y"},
         R"({"mode": "resque", "condition": 2, "stackSize": 25})");
    EXPECT_TRUE(run("autoplay")["won"].asBool());
}

#include "map/ArrivalLayout.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

constexpr float kMapWidth = 768;
constexpr Vec2 kAvatar{300, 570};
// A marker's footprint, its avatar place 70 above its own place.
constexpr Rect kOwn{253, 474, 112, 155};
// As far as a pin may stand from the marker that it is beside.
constexpr float kNear = 60;

bool meet(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect pinAt(const arrival::PinPose& pose) { return arrival::pinBox(kAvatar + pose.offset, pose.rotation); }

TEST(PinPose, ToTheRightThenLeftThenAboveThenWhereverNearestIsFree) {
    const Rect right{430, 450, 150, 200}, left{20, 450, 150, 200}, above{200, 660, 200, 200};
    const struct {
        std::vector<Rect> taken;
        float side;  // of the marker's middle, 0 for above it
        bool leaning;
    } cases[] = {
        {{}, 1, true},
        {{right}, -1, true},
        {{right, left}, 0, false},
    };
    for (const auto& c : cases) {
        const arrival::PinPose pose = arrival::pinPose(kAvatar, kOwn, c.taken, kMapWidth);
        const Rect pin = pinAt(pose);
        EXPECT_EQ(pose.rotation != 0, c.leaning) << c.taken.size();
        EXPECT_EQ(pin.center().x > kOwn.maxX(), c.side > 0) << c.taken.size();
        EXPECT_EQ(pin.center().x < kOwn.minX(), c.side < 0) << c.taken.size();
        EXPECT_FALSE(meet(pin, kOwn)) << c.taken.size();
        for (const Rect& other : c.taken) EXPECT_FALSE(meet(pin, other)) << c.taken.size();
    }

    // All three taken: the free place nearest the marker, close beside its footprint.
    const std::vector<Rect> crowded{right, left, above};
    const Rect pin = pinAt(arrival::pinPose(kAvatar, kOwn, crowded, kMapWidth));
    for (const Rect& other : crowded) EXPECT_FALSE(meet(pin, other));
    EXPECT_FALSE(meet(pin, kOwn));
    EXPECT_LT(std::max({kOwn.minX() - pin.maxX(), pin.minX() - kOwn.maxX(), kOwn.minY() - pin.maxY(),
                        pin.minY() - kOwn.maxY()}),
              kNear);
}

}  // namespace

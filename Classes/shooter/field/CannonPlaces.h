#pragma once

#include <array>

#include "engine/Engine.h"

class BallItem;

/// What the cannon shows of the shot queue: two or three places with a ball in each, and how balls enter and leave
/// them. It holds no rules. Any place may be empty.
class CannonPlaces {
public:
    static constexpr int kUsualCount = 2;
    static constexpr int kMaxCount = 3;

    explicit CannonPlaces(const engine::Node& layout);

    int getCount() const { return count; }
    void setCount(int places);
    /// The parent of the balls, and of those that fly to and from a ghost.
    engine::Node* getLayer() const { return layer; }
    engine::Node* getPlace(int index) const { return places.at(index); }
    /// Null for an empty place and for one that does not exist.
    BallItem* getBall(int index) const;
    /// Whether the next shot is still on its way into the barrel.
    bool isLoading() const;

    void put(int index, BallItem* ball);
    void grow(int index, BallItem* ball);
    /// Shows the ball once its stand-in has had the time to slide into the place.
    void reveal(int index, BallItem* ball);
    /// The old ball shrinks away, then the new one fades in.
    void replace(int index, BallItem* ball);
    /// The ball slides on to the place before it and is gone.
    void slideForward(int index);
    /// The first ball goes behind the next `ballCount` - 1.
    void rotate(int ballCount);
    void pulse(int index);
    void hide(int index);
    void remove(int index);
    /// Removes every ball, those in flight included.
    void clear();

private:
    void updateCannon();
    engine::Action* glideTo(int index) const;

    engine::RefPtr<engine::Node> layer;
    engine::RefPtr<engine::Node> backOfTwo;
    engine::RefPtr<engine::Node> backOfThree;
    std::array<engine::RefPtr<engine::Node>, kMaxCount> places;
    std::array<engine::RefPtr<BallItem>, kMaxCount> balls;
    int count = kUsualCount;
};

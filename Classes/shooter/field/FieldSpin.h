#pragma once

/// The turning of a boss field, in degrees a second counter-clockwise: constant when the level says so, else pushed
/// by the shots and slowed by friction.
class FieldSpin {
public:
    struct Turn {
        float degrees = 0;
        bool cameToRest = false;
    };

    void stop() { speed = 0; }
    /// A rate of 0 leaves the field to the shots.
    void setConstantRate(float rate) { speed = constantRate = rate; }
    bool isConstant() const { return constantRate != 0; }
    float getSpeed() const { return speed; }

    /// Adds the moment of a shot about the centre. Returns whether the field now turns fast enough to be heard.
    bool push(float moment);
    Turn step(float dt);

private:
    float speed = 0;
    float constantRate = 0;
};
